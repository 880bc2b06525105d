/*
 * Checks the number entry functions from the keystroke to the stored value: which keys a text
 * accepts, how a finished text is read or refused, when a limit replaces the typed number, how a
 * value is written back and how spin steps move it. Nearly every test builds its rules, runs a
 * table of cases through one or two functions and prints the failing text or value. The only
 * shared state is four constant rule sets, so the tests can run in any order.
 */
#include "NumberEntry.h"

#include <string>

#include <gtest/gtest.h>

namespace {

// Starts from the default rules and lets the setter change a few, so each test names just what
// differs from a plain field. The parameter is a plain function pointer: a lambda passed here
// converts to it only while it captures nothing.
TNumberEntryRules Rules(void (*set)(TNumberEntryRules&)) {
    TNumberEntryRules rules;
    set(rules);
    return rules;
}

// The defaults are the baseline for the other sets: the tests below expect no typed minus, no
// fraction, two decimals, 0 written as an empty text and no limit that holds a value.
const TNumberEntryRules Plain;
const TNumberEntryRules Whole = Rules([](TNumberEntryRules& r) { r.IntegerOnly = true; });
const TNumberEntryRules Signed = Rules([](TNumberEntryRules& r) { r.MinusOK = true; });
const TNumberEntryRules Fraction = Rules([](TNumberEntryRules& r) { r.FractOK = true; });

TEST(NumberEntry, KeysTheFieldTakes) {
    struct TCase {
        // A reference, not a copy: the rules named in a table must outlive it, so they are either
        // the constants above or locals declared before the table.
        const TNumberEntryRules& Rules;
        std::string Text;
        bool WholeSelected;
        // The single key offered to Text. With WholeSelected the key would replace all of Text, so
        // what is already there no longer counts against it.
        char Key;
        bool Accepted;
    };
    const TCase cases[] = {
        {Plain, "12", false, '5', true},
        {Plain, "12", false, 'a', false},
        {Plain, "12", false, ' ', false},
        {Plain, "12", false, '+', false},
        {Plain, "12", false, '\b', true},
        {Plain, "12", false, '.', true},
        {Plain, "1.2", false, '.', false},
        {Plain, "1.2", true, '.', true}, // the key replaces the text
        {Whole, "12", false, '.', false},
        {Plain, "12", false, '-', false},
        {Signed, "12", false, '-', true},
        {Signed, "-12", false, '-', false},
        {Signed, "-12", true, '-', true},
        {Plain, "3.1", false, '/', false},
        {Fraction, "3", false, '/', false},
        {Fraction, "3.", false, '/', false},
        {Fraction, "3.1", false, '/', true},
        {Fraction, "3.1/", false, '/', false},
    };
    // A slash needs a digit after the point and no slash before it: "3" and "3." refuse it, "3.1"
    // takes it, and "3.1/" refuses a second one.
    for (const TCase& c : cases)
        EXPECT_EQ(AcceptNumberEntryKey(c.Rules, c.Text, c.WholeSelected, c.Key), c.Accepted)
            << '"' << c.Text << "\" key '" << c.Key << "' whole " << c.WholeSelected;
}

TEST(NumberEntry, ReadsTypedText) {
    // Both limits are above 0, so typed values are held to them: 1200 becomes 999 and 5 becomes
    // 10.
    const auto limited = Rules([](TNumberEntryRules& r) {
        r.MaxValue = 999;
        r.MinValue = 10;
    });
    const auto negativeLimits = Rules([](TNumberEntryRules& r) {
        r.MaxValue = -5;
        r.MinValue = -10;
    });
    struct TCase {
        const TNumberEntryRules& Rules;
        std::string Text;
        double Value;
        bool Ok;
    };
    // A fraction follows the point: "3.1/2" is 3 + 1/2 = 3.5. When the fraction cannot be used, as
    // in 3/2 or 1/0, the whole part alone is kept and the read still succeeds, while an unfinished
    // "3.1/" fails. Failed reads give 0, so a caller has to look at ok to tell them from a typed
    // 0.
    const TCase cases[] = {
        {Plain, "", 0, true},
        {Plain, "   ", 0, true},
        {Plain, "  12.5  ", 12.5, true},
        {Plain, "12.5-", -12.5, true},
        {Plain, "1.2.3", 0, false},
        {Plain, "12 3", 0, false},
        {Fraction, "3.1/2", 3.5, true},
        {Fraction, "3.3/2", 3, true}, // numerator not below the denominator
        {Fraction, "3.1/0", 3, true},
        {Fraction, "3.1/", 0, false},
        {limited, "1200", 999, true},
        {limited, "5", 10, true},
        {Plain, "1200", 1200, true},
        {negativeLimits, "-20", -20, true}, // limits of 0 or less do not hold typed values
        {negativeLimits, "7", 7, true},
    };
    for (const TCase& c : cases) {
        // Starts as the opposite of the expected answer, so a read that leaves ok untouched fails
        // the check.
        bool ok = !c.Ok;
        EXPECT_DOUBLE_EQ(ReadNumberEntry(c.Rules, c.Text, ok), c.Value) << '"' << c.Text << '"';
        EXPECT_EQ(ok, c.Ok) << '"' << c.Text << '"';
    }
}

// What a message says after the field's name for a text it cannot take, and whether a limit
// keeps a value other than the one typed.
TEST(NumberEntry, WhyATypedNumberIsNotTakenAsTyped) {
    const auto percent = Rules([](TNumberEntryRules& r) { r.MaxValue = 100; });
    const auto oneTo99 = Rules([](TNumberEntryRules& r) {
        r.MinValue = 1;
        r.MaxValue = 99;
    });
    // The message quotes the text without its leading space.
    EXPECT_EQ(TypedNumberFault(Fraction, " 3.1/"), "3.1/ is not a number.");
    EXPECT_EQ(TypedNumberFault(Plain, "12abc"), "12abc is not a number.");
    EXPECT_EQ(TypedNumberFault(Signed, "1-2"), "1-2 is not a number.");
    // "150" is over the limit of 100 but is no fault: the text reads as a number, and holding it
    // to the limit is reported by the separate function below.
    for (const char* taken : {"", "  12.50", "12.5-", "150"})
        EXPECT_EQ(TypedNumberFault(percent, taken), "") << taken;

    EXPECT_TRUE(NumberEntryHeldToLimit(percent, "150"));
    // 0.5 lies below the minimum of 1, so the lower limit counts as holding it just as the upper
    // one does with 150.
    EXPECT_TRUE(NumberEntryHeldToLimit(oneTo99, "0.5"));
    EXPECT_TRUE(NumberEntryHeldToLimit(oneTo99, "150"));
    // A value equal to the limit is not changed by it, and a text that is no number has no value
    // to hold, so neither counts as held.
    for (const char* kept : {"100", "  100.0", "", "abc"})
        EXPECT_FALSE(NumberEntryHeldToLimit(percent, kept)) << kept;
    EXPECT_FALSE(NumberEntryHeldToLimit(Plain, "150"));

    // A field that holds typed values to both limits, whatever their sign (a trigger).
    const auto trigger = Rules([](TNumberEntryRules& r) {
        r.MinValue = -100;
        r.MaxValue = 100;
        // HoldsBothLimits makes the negative minimum count: -150 becomes -100, whereas the -10 to
        // -5 limits in the reading test leave -20 alone.
        r.MinusOK = r.HoldsBothLimits = true;
    });
    bool ok = false;
    EXPECT_DOUBLE_EQ(ReadNumberEntry(trigger, "-150", ok), -100);
    EXPECT_TRUE(NumberEntryHeldToLimit(trigger, "-150"));
    EXPECT_TRUE(NumberEntryHeldToLimit(trigger, "150"));
    for (const char* kept : {"-100", "-45", "0", "100"})
        EXPECT_FALSE(NumberEntryHeldToLimit(trigger, kept)) << kept;
}

// A text without a digit is no number: where the field shows 0 as nothing and keeps 0, an empty
// text is that 0; anywhere else it cannot be left empty. "0" is taken where 0 is allowed.
TEST(NumberEntry, AnEmptyFieldIsRefusedWhereNothingIsNotItsZero) {
    // This field writes 0 as visible digits, so an empty text is not how its 0 looks and must be
    // refused.
    const auto zeroShown = Rules([](TNumberEntryRules& r) { r.ShowZeroValue = true; });
    // With limits of 1 to 99 the field cannot keep 0, so an empty text is refused rather than
    // quietly becoming 1.
    const auto fromOne = Rules([](TNumberEntryRules& r) {
        r.MinValue = 1;
        r.MaxValue = 99;
    });
    const auto trigger = Rules([](TNumberEntryRules& r) {
        r.MinValue = 10;
        r.MaxValue = 100;
        r.HoldsBothLimits = true;
    });
    const std::string empty = "The field cannot be left empty: type a number.";
    struct TCase {
        const TNumberEntryRules& Rules;
        std::string Text;
        std::string Fault;
    };
    // Blanks, a lone sign and a lone point all count as empty where empty is refused. Plain
    // accepts an empty text as 0, so there a lone "-" or "." gets the other message, which quotes
    // it.
    const TCase cases[] = {
        {zeroShown, "", empty},
        {zeroShown, "   ", empty},
        {zeroShown, "-", empty},
        {zeroShown, ".", empty},
        {zeroShown, " -. ", empty},
        {zeroShown, "0", ""},
        {fromOne, "", empty},
        {fromOne, " . ", empty},
        {fromOne, "0", ""}, // read, and brought up to 1 in sight
        {trigger, "", empty},
        {Plain, "", ""},
        {Plain, "  ", ""},
        {Plain, "-", "- is not a number."},
        {Plain, ".", ". is not a number."},
        {Plain, "0", ""},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TypedNumberFault(c.Rules, c.Text), c.Fault) << '"' << c.Text << '"';
    // The typed 0 has no fault, yet it is raised to 1, so the limit does count as having changed
    // it.
    EXPECT_TRUE(NumberEntryHeldToLimit(fromOne, "0"));
}

// A field takes as many digits before the point as it keeps room for (10 unless set), or as its
// limit has when that has more; the decimals are not counted.
TEST(NumberEntry, AFieldTakesAtMostItsDigitsBeforeThePoint) {
    const auto four = Rules([](TNumberEntryRules& r) { r.Digits = 4; });
    // The limit of 500 has three digits, more than the two set, so three are allowed: "500" fits
    // and "5000" does not.
    const auto twoUpTo500 = Rules([](TNumberEntryRules& r) {
        r.Digits = 2;
        r.MaxValue = 500;
    });
    struct TCase {
        const TNumberEntryRules& Rules;
        std::string Text;
        bool Fits;
    };
    const TCase cases[] = {
        {Plain, "1234567890", true},
        {Plain, "12345678901", false},
        {Plain, "-1234567890.125", true},
        {Plain, "1234567890123456789", false},
        {four, "9999", true},
        {four, "10000", false},
        {four, "1234.5678", true},
        {Fraction, "1234567890.1/2", true},
        {twoUpTo500, "500", true},
        {twoUpTo500, "5000", false},
    };
    // The digit check and the reader must agree: a text with too many digits is refused by the
    // read as well. The value read is not looked at here.
    for (const TCase& c : cases) {
        EXPECT_EQ(NumberEntryDigitsFit(c.Rules, c.Text), c.Fits) << c.Text;
        bool ok = false;
        ReadNumberEntry(c.Rules, c.Text, ok);
        EXPECT_EQ(ok, c.Fits) << c.Text;
    }
    EXPECT_EQ(TypedNumberFault(Plain, "123456789012345678"),
              "123456789012345678 has more than 10 digits before the decimal point.");
    // 450 has more digits than the two set but is below 500, so it is kept as typed.
    EXPECT_FALSE(NumberEntryHeldToLimit(twoUpTo500, "450"));
}

TEST(NumberEntry, WritesTheValue) {
    const auto zero = Rules([](TNumberEntryRules& r) { r.ShowZeroValue = true; });
    const auto trimmed = Rules([](TNumberEntryRules& r) { r.ShowDecmlZero = false; });
    // With a trailing minus the text holds the digits alone, and NumberEntryTrailsMinus tells
    // whether a minus belongs after them. That is why each case below checks both functions.
    const auto trailing = Rules([](TNumberEntryRules& r) { r.TrailMinus = r.MinusOK = true; });
    const auto three = Rules([](TNumberEntryRules& r) { r.Decimals = 3; });
    struct TCase {
        const TNumberEntryRules& Rules;
        double Value;
        std::string Text;
        bool TrailsMinus;
    };
    // Halves round away from zero: 1234567.125 is exact in binary, so it is a true tie and gives
    // .13. No thousands separators are written.
    const TCase cases[] = {
        {Plain, 1.5, "1.50", false},
        {Plain, 1234567.125, "1234567.13", false},
        {Plain, 0, "", false},
        {zero, 0, "0.00", false},
        {trimmed, 12.5, "12.5", false},
        {trimmed, 12, "12", false},
        {Whole, 2.7, "3", false},
        {Plain, -12.5, "12.50", false}, // negatives are not kept here
        {Signed, -12.5, "-12.50", false},
        {trailing, -12.5, "12.50", true},
        {trailing, 12.5, "12.50", false},
        {three, 0.5, "0.500", false},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(NumberEntryText(c.Rules, c.Value), c.Text) << c.Value;
        EXPECT_EQ(NumberEntryTrailsMinus(c.Rules, c.Value), c.TrailsMinus) << c.Value;
    }
}

TEST(NumberEntry, SpinStepsWithinTheLimits) {
    // The minimum is -10 but no minus is allowed, so the lowest value a spin can reach is 0.
    const auto window = Rules([](TNumberEntryRules& r) {
        r.MinValue = -10;
        r.MaxValue = 10;
    });
    const auto signedWindow = Rules([](TNumberEntryRules& r) {
        r.MinValue = -10;
        r.MaxValue = 10;
        r.MinusOK = true;
    });
    EXPECT_EQ(SpinNumberEntry(window, 0, 1, false), 0); // never below 0 without a minus
    // 9.5 + 1 = 10.5 stops at the limit of 10 instead of being refused; likewise -9.5 - 1 stops at
    // -10 below.
    EXPECT_EQ(SpinNumberEntry(window, 9.5, 1, true), 10);
    EXPECT_EQ(SpinNumberEntry(signedWindow, -9.5, 1, false), -10);
    EXPECT_EQ(SpinNumberEntry(signedWindow, 3, 2.5, false), 0.5);
    EXPECT_EQ(SpinNumberEntry(Plain, 5000, 2, true), 5002); // equal limits hold nothing
    EXPECT_EQ(SpinNumberEntry(Plain, 0.5, 1, false), 0);
}

TEST(NumberEntry, SpinStepAndWholeValue) {
    // A step has to be above 0, or the spin would stand still or run backwards; anything else
    // becomes 1. The flag asks for a whole step, rounded before that test.
    EXPECT_EQ(NormaliseSpinStep(0, false), 1);
    EXPECT_EQ(NormaliseSpinStep(-3, false), 1);
    EXPECT_EQ(NormaliseSpinStep(0.25, false), 0.25);
    EXPECT_EQ(NormaliseSpinStep(2.6, true), 3);
    EXPECT_EQ(NormaliseSpinStep(0.4, true), 1); // rounds to 0, which is no step

    EXPECT_EQ(WholeOfAmount(2.7, 0), 3);
    // Halves round away from zero for negative amounts too.
    EXPECT_EQ(WholeOfAmount(-2.5, 0), -3);
    EXPECT_EQ(WholeOfAmount(2147483647.0, 0), 2147483647);
    // The second argument is the answer for an amount that does not fit a 32-bit int; 2147483647
    // is the largest that does.
    EXPECT_EQ(WholeOfAmount(3e9, 42), 42);
    EXPECT_EQ(WholeOfAmount(-3e9, 42), 42);
}

} // namespace
