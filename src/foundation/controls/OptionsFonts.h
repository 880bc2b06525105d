#pragma once

// The report fonts page of the presentation options: the report font's name, the title's size,
// colour and underline, the size and colours of the report text, and the zoom on screen. Every
// edit goes straight into the settings in memory (ReportFont, ReportFonts).

#include "ReportOptionsPage.h"

class QCheckBox;
class QComboBox;
class QLabel;
class TColorComboBox;
class TFontSample;
class TNumberEdit;

class TOptionsFonts : public TReportOptionsPage {
    Q_OBJECT
public:
    explicit TOptionsFonts(QWidget* owner = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildFontGroup();
    QWidget* BuildTitleGroup();
    QWidget* BuildMainGroup();
    QWidget* BuildZoomGroup();
    TColorComboBox* MakeColourBox(const char* name, int& colour);
    TNumberEdit* MakeSizeEdit(const char* name);
    // Shows the settings in memory.
    void LoadPage();
    void ShowFontName();

    void FontNameSelect(int index);
    void TitleSizeTake();
    void MainSizeTake();
    void ZoomTake();
    void ResetBoxClick(bool ticked);
    // A value other than the zoom changed (Changed): the sample is redrawn.
    void ShowChange() override;

    QComboBox* fontName_;
    QLabel* fontNote_;
    TNumberEdit* titleSize_;
    TColorComboBox* titleColor_;
    QCheckBox* underline_;
    TNumberEdit* mainSize_;
    TColorComboBox* headingColor_;
    TColorComboBox* normalColor_;
    QComboBox* zoom_;
    TFontSample* sample_;
};
