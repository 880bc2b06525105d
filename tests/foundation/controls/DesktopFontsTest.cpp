#include "DesktopFonts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QImage>

#include "Globals.h"
#include "ReportDraw.h"

// A face named in a settings file that is not installed here is shown and used as the desktop's
// font, wherever the program draws with it; an installed face is used as it stands.
TEST(DesktopFonts, AFaceNotInstalledIsTheDesktopsFont) {
    // Named as the face the desktop's font resolves to, not an alias.
    const QString desktop = QFontInfo(QApplication::font()).family();
    EXPECT_NE(desktop, "Sans Serif");
    EXPECT_TRUE(FontInstalled("DejaVu Sans"));
    EXPECT_FALSE(FontInstalled("No Such Font Here"));
    EXPECT_FALSE(FontInstalled(""));
    EXPECT_EQ(InstalledFamily("DejaVu Sans"), "DejaVu Sans");
    EXPECT_EQ(InstalledFamily("No Such Font Here"), desktop);

    TFontSpec spec{"No Such Font Here", 0, 12};
    spec.Bold = true;
    const QFont font = ToQFont(spec);
    EXPECT_EQ(font.family(), desktop);
    EXPECT_EQ(font.pointSize(), 12);
    EXPECT_TRUE(font.bold());

    TMyReport report;
    report.ChangeNormalFont({"No Such Font Here", 0, 10});
    const QImage device(10, 10, QImage::Format_RGB32);
    const TReportMetrics metrics = ScreenReportMetrics(report, &device);
    EXPECT_EQ(metrics.NormalFont.family(), desktop);
    EXPECT_EQ(metrics.TitleFont.family(), desktop);
}
