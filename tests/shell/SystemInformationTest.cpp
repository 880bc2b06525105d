/*
 * Checks how a processor's speed and identity are worked out and shown, and the notice and width
 * of the about box. Text in the form of Linux's /proc/cpuinfo goes through ParseCpuInfo, which
 * yields a raw and a nominal speed; NominalMHz and SpeedText are also tried directly on a table of
 * speeds. The parser gets its text as an argument, so the results do not depend on the machine
 * running the tests.
 */
#include "SystemInformation.h"

#include <gtest/gtest.h>

#include <QLabel>

#include "AboutBox.h"
#include "Globals.h"

// Nominal speeds are not evenly spaced: 2394 goes to 2390 but 2397 to 2400, and 1733 stays as it
// is. 2010, as far from 2000 as from 2020, goes up.
TEST(SystemInformationTest, SpeedsMoveToTheNearestNominalSpeed) {
    const struct {
        int measured;
        int nominal;
        const char* shown;
    } cases[] = {
        {2394, 2390, "2.390 GHz"}, {2397, 2400, "2.400 GHz"}, {1733, 1733, "1.733 GHz"},
        {2008, 2000, "2.000 GHz"}, {2010, 2020, "2.020 GHz"}, {1664, 1666, "1.666 GHz"},
        {0, 0, "0.000 GHz"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NominalMHz(c.measured), c.nominal) << c.measured;
        EXPECT_EQ(SpeedText(NominalMHz(c.measured)), c.shown) << c.measured;
    }
}

TEST(SystemInformationTest, FirstProcessorOfTheSystemsTable) {
    const std::string cpuinfo = "processor\t: 0\n"
                                "vendor_id\t: GenuineIntel\n"
                                "cpu family\t: 6\n"
                                "model\t\t: 158\n"
                                "model name\t: Example CPU @ 2.40GHz\n"
                                "stepping\t: 10\n"
                                "cpu MHz\t\t: 2396.512\n"
                                "flags\t\t: fpu vme tsc msr mmx sse\n"
                                "\n"
                                "processor\t: 1\n"
                                "model name\t: Second CPU\n";
    // The second argument is a frequency in kHz, and 0 means that none is known. The speed then
    // comes from the "cpu MHz" line: 2396.512 is rounded to 2397 and moved to 2400. Reading stops
    // mattering at the blank line, so the second processor's name must not replace the first.
    TProcessorInfo info = ParseCpuInfo(cpuinfo, 0);
    EXPECT_EQ(info.Vendor, "GenuineIntel");
    EXPECT_EQ(info.Family, 6);
    EXPECT_EQ(info.Model, 158);
    EXPECT_EQ(info.Stepping, 10);
    EXPECT_EQ(info.ModelName, "Example CPU @ 2.40GHz");
    EXPECT_TRUE(info.HasMMX);
    EXPECT_EQ(info.RawMHz, 2397);
    EXPECT_EQ(info.NominalMHz, 2400);
    // The system's frequency table wins over the current speed.
    EXPECT_EQ(ParseCpuInfo(cpuinfo, 3100000).NominalMHz, 3100);
    // Without a time-stamp counter no speed is known.
    const std::string noTsc = "model name\t: Old CPU\ncpu MHz\t\t: 1000\nflags\t\t: fpu\n";
    EXPECT_EQ(ParseCpuInfo(noTsc, 0).NominalMHz, 0);
}

TEST(AboutBoxTest, TheNoticeShowsTheCopyrightSignAndTheCaptionHasItsRoom) {
    VarGloStartUp();
    TAboutDlg about;
    const QString notice = about.findChild<QLabel*>("NoticeLabel1")->text();
    EXPECT_EQ(notice, QStringLiteral("\u00A9 1996-%1 Corvanta Software").arg(ProgramYear));
    EXPECT_GE(about.minimumWidth(), about.fontMetrics().horizontalAdvance(about.windowTitle()));
}
