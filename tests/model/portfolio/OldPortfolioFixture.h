/*
 * Builds the text lines of a small portfolio file in the layout of a chosen version, so that a
 * test can write them to disk and let the real reader load them. The version and its sub-letter
 * decide which groups of lines are appended, and the order of the appends is the order of the
 * file. The values are fixed, except for the bank data and one line after the business sectors,
 * which a test sets before it asks for the lines.
 */
#pragma once

// A portfolio file of an older version, written line by line from the layouts, for the tests
// of the reader and of the copies from other files.

#include <string>
#include <tuple>
#include <utility>
#include <vector>

struct TOldBankLine {
    int Account;
    std::string Date;
    std::string Text;
    std::string Amount;
};

// A portfolio file of an older version written line by line from the layouts: two securities,
// a purchase and a rights sale of the first, one dividend of it, and for versions from 5 one
// type, one business sector, the currency and empty associated-files lists. Version 4 files
// end with their bank data.
struct TOldFixture {
    // Version is the index into the tags in Lines, so it must stay within 0 to 7. With the
    // defaults, 6 and "D", both helpers below hold for the letters A, B and C.
    int Version = 6;
    std::string Sub = "D";
    std::vector<TOldBankLine> BankEntries;
    std::vector<std::pair<std::string, std::string>> BankAccounts; // name, balance
    std::string SectorGap = "";                                    // the second line after
                                                                   // the business sectors

    bool SixAbove(const char* letter) const {
        // Version 7 passes whatever its Sub; version 6 needs a later letter, so 6 with "A" fails
        // SixAbove("A") and 6 with "D" passes.
        return Version == 7 || (Version == 6 && Sub > letter);
    }
    // Here version 7 needs the later letter too: 7 with "A" passes SixAbove("A") but fails this.
    bool SubAbove(const char* letter) const { return Version >= 6 && Sub > letter; }

    std::vector<std::string> Lines() const {
        static const char* tags[] = {"", "acc", "ac2", "", "ac4", "ac5", "ac6", "ac7"};
        std::vector<std::string> l = {tags[Version]};
        auto add = [&](std::initializer_list<std::string> lines) { l.insert(l.end(), lines); };
        if (Version >= 5) add({Sub});
        add({"Old portfolio", "FALSE"});
        if (Version >= 6) add({"next6", "prev6"});
        add({"Sterling", "\xA3"});
        if (Version == 4) add({"#", "p", "100"});
        if (Version >= 5) add({"500.00", "900.00", "totals", ""});
        if (SubAbove("C")) add({"12"});

        add({"2"});
        for (const auto& [code, name, price] :
             {std::tuple<std::string, std::string, std::string>{"BARC", "Barclays", "250.000"},
              {"GLT", "Gilt", "101.500"}}) {
            if (Version >= 6) add({code});
            add({name, price});
            if (Version >= 6) add({"240.000"});
            if (Version >= 5) add({"100", "200.00", "100.000"});
            add({"8.500", "4.250", "0.000", "10.000", "300.000"});
            if (Version >= 6) add({"400.000", "310.000"});
            if (Version >= 5) add({"55.000", "1", "1", "0", "0"});
            add({"TRUE", ""});
        }
        add({"1", "2", "1", "2", "1", "2"});
        if (Version == 4) add({"2", "1"});
        add({"MMMNN", "MMMNN"});
        // Either branch gives two lines, so only the content differs between versions, not the
        // number of lines.
        add(Version >= 6 ? std::initializer_list<std::string>{"2", "15.000"}
                         : std::initializer_list<std::string>{"x", "y"});
        if (Version >= 6) add({"01Mar21", "22Feb21"});

        add({"2"});
        for (const auto& [type, date, shares, price, net] :
             {std::tuple<std::string, std::string, std::string, std::string, std::string>{
                  "B", "01Jan20", "100.000", "195.000", "197.50"},
              {"L", "01Feb20", "-50.000", "20.000", "-10.00"}}) {
            add({"1", type, date});
            if (Version >= 6) add({"", "930"});
            if (SixAbove("B")) add({"REF", "", ""});
            add({shares, price, net});
            add(Version >= 5 ? std::initializer_list<std::string>{"197.50", "3"}
                             : std::initializer_list<std::string>{"unused"});
            add({"-", ""});
            if (SixAbove("C")) add({"01Jan19", "0"});
            // Twenty more lines. With them an entry of this loop takes 39 lines in version 6 "D",
            // against 12 in 6 "A", 10 in version 5 and 9 in version 4.
            if (SixAbove("A")) {
                for (int i = 0; i < 14; ++i)
                    add({"0"});
                add({"0.50000000", "0", "0", "0", "0", "0.25000000"});
            }
            if (SubAbove("A")) add({"05Apr20"});
            if (SubAbove("B")) add({"1"});
        }
        if (Version >= 5) add({"DADNN"});
        add({"01Mar21"});

        if (Version >= 5) add({"01Jan15"});
        add({"1", "1", "15Mar20"});
        if (SixAbove("B")) add({"DIV1"});
        if (Version >= 5) add({"1.20", "0.30"});
        add({"5.00", "0.00"});
        if (Version == 7) add({"0.50", "01Jan20", "930"});
        add({"100.000", "O", "-", "", "DADNN"});

        if (Version >= 5) {
            add({"1", "Share", "1", "1", "1", "3", "1", "", "", "1", "AMANN", "", ""});
            add({"1", "Business sector", "Banks", "1", "MMMNN", "", SectorGap});
            if (SectorGap.empty()) add({"0"});
            add({"Regions", "AAANN", "", ""});
            add({"0", "Sterling", "", "\xA3", "p", "100", "1.000", "20.00", "10.00", "40.00"});
            if (Version >= 6) add({"1.00", "2.00"});
            add({"0.00", "17.50", "0.50", "0.00", "0.5", "", "", "0", "AAANN", "", ""});
        }
        // Both counts are written even for empty lists, so an unfilled fixture has two lines of 0
        // here. A bank entry takes six lines and an account five.
        if (Version == 4) {
            add({std::to_string(BankEntries.size())});
            for (const TOldBankLine& e : BankEntries)
                add({std::to_string(e.Account), e.Date, e.Text, e.Amount, "", ""});
            add({std::to_string(BankAccounts.size())});
            for (const auto& [name, balance] : BankAccounts)
                add({name, balance, "", "", ""});
        }
        add({"12.34", "4.70", "", ""});
        if (Version >= 5) add({"0", "AAANN", "", "", "0", "AAANN", "", ""});
        return l;
    }
};
