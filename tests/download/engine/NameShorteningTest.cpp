#include "NameShortening.h"

#include <gtest/gtest.h>

namespace {

std::string Shortened(std::string name) {
    ShortenName(name, 255);
    return name;
}

TEST(NameShorteningTest, LongNamesAreShortenedStepByStepUntilTheyFit) {
    const struct {
        const char* Full;
        const char* Short;
    } cases[] = {
        // Abbreviations stop as soon as the name fits.
        {"Ashcombe Capital Growth Trust plc", "Ashcombe Cap Gth Tst plc"},
        // Inner vowels, then the blanks, go while it is still too long; none come back.
        {"Greenfield Mortgage Investment Trust PLC", "GrnfldMrtggeInvTstPLC"},
        // " and " is shortened before "foreign and colonial" is looked for.
        {"Foreign and Colonial Investment Trust", "Frgn & Clnl Inv Tst"},
        {"Invesco Perpetual Select Trust Balanced", "Inv Per Sel Tst Balanced"},
        {"MERCHANTS TRUST PLC ORDINARY SHARES", "MR Tst PLC ORDNRY SHRS"},
        {"Northern \"\"Beta\"\" Company Limited", "Northern \"Beta\" Comp Ltd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Full);
        EXPECT_EQ(Shortened(c.Full), c.Short);
    }
    EXPECT_EQ(Shortened("Ashcombe Capital Growth Trust plc").size(), 24u);
}

TEST(NameShorteningTest, ShortNamesOnlyTakeCapitalsSpacingAndExpansions) {
    const struct {
        const char* Name;
        const char* Result;
    } cases[] = {
        {"Capital Trust", "Capital Trust"},
        {"ABC Hldgs", "ABC Holdings"},
        {"abc uk growth", "abc UK growth"},
        {"bp", "BP"},
        {"tv shops", "TV shops"},
        {"Dukes", "Dukes"},
        {"Smith Co.", "Smith Co"},
        {"Smith(Holdings)Plc", "Smith (Holdings) Plc"},
        {"ftse tracker", "FTSE tracker"},
        {"Abdn Grp", "Aberdeen Group"},
        // The expansion counts the searched text: the caller cuts the one extra character.
        {"Long Name Twelve hld", "Long Name Twelve Holdings"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Shortened(c.Name), c.Result);
    }
}

TEST(NameShorteningTest, ABracketGainsABlankOnlyWhileThereIsRoom) {
    EXPECT_EQ(Shortened("Twenty Three Charact(A)"), "Twenty Three Charact (A)");
    EXPECT_EQ(Shortened("TwentyFourCharacterss(A)"), "TwentyFourCharacterss(A)");
    std::string bounded = "Abcdefghij";
    ShortenName(bounded, 4);
    EXPECT_EQ(bounded, "Abcd");
}

} // namespace
