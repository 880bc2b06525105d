#pragma once

// The rules of the number field (TNumberEdit): which keys it takes, how it reads what was typed,
// how it writes its value and how its spin steps. Pixel layout stays with the control.

#include <string>

struct TNumberEntryRules {
    int Decimals = 2;
    // Digits before the decimal point the field takes (and keeps room for).
    int Digits = 10;
    bool IntegerOnly = false;
    bool FractOK = false;
    bool MinusOK = false;
    bool TrailMinus = false;
    // A limit of 0 or less does not hold typed values; the spin applies both whenever they
    // differ.
    int MaxValue = 0;
    int MinValue = 0;
    // Typed values are held within both limits whenever they differ, whatever their sign, as
    // the chart dialogs' fields hold them (a trigger from -100 to 100).
    bool HoldsBothLimits = false;
    bool ShowZeroValue = false;
    bool ShowDecmlZero = true;

    int ShownDecimals() const { return IntegerOnly ? 0 : Decimals; }
};

// Whether a typed character reaches the field holding text. With the whole text selected the
// key replaces it, so its "-" and "." do not count.
bool AcceptNumberEntryKey(const TNumberEntryRules& rules, const std::string& text,
                          bool wholeSelected, char key);

// The digits before the decimal point the field takes: its Digits, or the digits of a limit when
// that has more.
int NumberEntryDigitRoom(const TNumberEntryRules& rules);
// Whether the text's whole part holds no more digits than that; a text that holds more does not
// read.
bool NumberEntryDigitsFit(const TNumberEntryRules& rules, const std::string& text);

// The value of a typed text, pulled back to a positive limit (to either limit with
// HoldsBothLimits); ok false (and 0) when it does not
// read. An empty text is 0 and reads; "3.1/2" is 3.5; a trailing minus counts as a leading one.
double ReadNumberEntry(const TNumberEntryRules& rules, const std::string& text, bool& ok);

// Whether the field shows 0 as nothing and keeps 0 within its limits: only there is an empty
// field a value (0).
bool NumberEntryEmptyIsZero(const TNumberEntryRules& rules);
// Why the field cannot take the typed text (the text after the field's name in a message);
// empty when it reads. A text without a digit (nothing, blanks, a lone sign or point) is no
// number, and an empty one is refused where it is not the field's way of showing 0.
std::string TypedNumberFault(const TNumberEntryRules& rules, const std::string& text);
// True when the typed text reads but a limit pulls its value back: the field keeps a value
// other than the one typed.
bool NumberEntryHeldToLimit(const TNumberEntryRules& rules, const std::string& text);

// The value as the field writes it, before the padding that lines up the decimal points: fixed
// decimals, no sign when negatives are not kept or the minus trails, empty for 0 unless zero is
// shown, trailing decimal zeros dropped unless shown. The trailing minus is not included.
std::string NumberEntryText(const TNumberEntryRules& rules, double value);
// True when the written value is followed by "-".
bool NumberEntryTrailsMinus(const TNumberEntryRules& rules, double value);

// One spin step up or down from the value, held to the limits when they differ and to 0 when
// negatives are not kept.
double SpinNumberEntry(const TNumberEntryRules& rules, double value, double step, bool up);

// The spin step as SpinIncrement stores it: whole on an integer field, and 1 in place of a
// step below 0.000001.
double NormaliseSpinStep(double step, bool integerOnly);

// The integer kept beside a double value: the value rounded when it lies within the 32-bit
// range, else the previous integer.
int WholeOfAmount(double value, int previous);
