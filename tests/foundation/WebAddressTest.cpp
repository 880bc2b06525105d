/*
 * Checks which typed addresses are turned into something a browser may open, and how the scheme is
 * taken off again. BrowserAddress answers with the address to open, or with an empty string to
 * refuse, so a caller has to test for empty before going on.
 */
#include "WebAddress.h"

#include <gtest/gtest.h>

TEST(WebAddress, OnlyWebPagesAreOpenedAndAnAddressWithoutSchemeIsOne) {
    const struct {
        const char* given;
        const char* opened; // empty: refused
    } cases[] = {
        {"www.corvanta.co.uk", "http://www.corvanta.co.uk"},
        {"https://www.corvanta.co.uk", "https://www.corvanta.co.uk"},
        {"HTTP://x.com", "HTTP://x.com"},
        {"x.com:8080/prices?a=b", "http://x.com:8080/prices?a=b"},
        {"localhost:8080", "http://localhost:8080"},
        {"  x.com/a b\r\n", "http://x.com/a b"},
        {"http://file:/etc/passwd", "http://file:/etc/passwd"},
        // Any other scheme, however it is written.
        {"file:/etc/passwd", ""},
        {"file:///etc/passwd", ""},
        {" FILE:///etc/passwd", ""},
        {"\tfile:/etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"JaVaScRiPt:alert(1)", ""},
        {"data:text/html,<script>alert(1)</script>", ""},
        {"ftp://files.example.com/a", ""},
        {"mailto:ann@example.com", ""},
        {"x-other+app.1:open", ""},
        // A web scheme without its "//", or without a host.
        {"http:x.com", ""},
        {"https:/x.com", ""},
        {"http:\\\\x.com", ""},
        {"", ""},
        {"http://", ""},
        {"//x.com", ""},
        // Nothing that a browser would read apart from what is checked here.
        {"java script:alert(1)", ""},
        {"\\\\server\\share", ""},
        {"x.com/a\tb", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BrowserAddress(c.given), c.opened) << c.given;
}

TEST(WebAddress, OnlyTheLowerCaseHttpPrefixIsStripped) {
    EXPECT_EQ(StripHttpPrefix("http://x.com/a"), "x.com/a");
    EXPECT_EQ(StripHttpPrefix("https://x.com"), "https://x.com");
    EXPECT_EQ(StripHttpPrefix("HTTP://x.com"), "HTTP://x.com");
}
