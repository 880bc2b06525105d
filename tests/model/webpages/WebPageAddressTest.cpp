/*
 * Checks how a security's code is put into a web address template and how the result becomes an
 * address for the browser.
 */
#include "WebPageAddress.h"

#include <gtest/gtest.h>

#include "WebAddress.h"

TEST(WebPageAddress, MarkersTakeTheCodeAndItsFirstCharacterInAnyCase) {
    // Characters such as "/", "&" and "#" in a code are percent-encoded, so they cannot split the
    // address. The byte C9 is read as the letter É and written as its UTF-8 bytes, C3 89. An empty
    // code leaves the marker standing.
    const struct {
        const char* url;
        const char* code;
        const char* resolved;
    } cases[] = {
        {"q?s=<Code>&t=<I>", "KLM", "q?s=KLM&t=K"},
        {"a/<code>/b/<i>", "KLMNOPQR", "a/KLMNOPQR/b/K"},
        {"<CODE><code>", "AB", "ABAB"},
        {"x.com/<code>", "", "x.com/<code>"},
        {"plain.com/page", "KLM", "plain.com/page"},
        // The code is one part of the address, whatever it holds.
        {"q?s=<code>&t=<i>", "<CODE>", "q?s=%3CCODE%3E&t=%3C"},
        {"a/<code>", "BT.A", "a/BT.A"},
        {"a/<code>?x=1", "../B&y=2#z", "a/..%2FB%26y%3D2%23z?x=1"},
        {"a/<code>", "\xC9T", "a/%C3%89T"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResolveWebAddress(c.url, c.code), c.resolved) << c.url << " " << c.code;
}

TEST(WebPageAddress, TheTemplateUsesTheCodeOnlyWithTheCodeMarker) {
    EXPECT_TRUE(TemplateUsesCode("x/<CoDe>"));
    EXPECT_FALSE(TemplateUsesCode("x/<i>/<cod>"));
}

TEST(WebPageAddress, ACodeCannotLendTheAddressASchemeOfItsOwn) {
    EXPECT_EQ(BrowserAddress(ResolveWebAddress("https://x.com/<code>", "AB")), "https://x.com/AB");
    EXPECT_EQ(BrowserAddress(ResolveWebAddress("x.com/<code>", "AB")), "http://x.com/AB");
    EXPECT_EQ(BrowserAddress(ResolveWebAddress("<code>", "javascript:alert(1)")),
              "http://javascript%3Aalert%281%29");
    EXPECT_EQ(BrowserAddress(ResolveWebAddress("<code>", "file:/etc/passwd")),
              "http://file%3A%2Fetc%2Fpasswd");
}
