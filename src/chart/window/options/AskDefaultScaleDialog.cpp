/*
 * Builds the dialog for the background, logo, scales, grid, text and the drawn lines, one page for
 * each item code. Most controls are bound to Defaults through the base class; the buy and sell
 * texts have no such helper and are wired here by hand. The background and logo pages each carry a
 * sample label, collected in previews_, and a fill step repaints both whenever the controls are
 * filled. Some choices are stored counting from 1 and others from 0, and ScaleRow reads the same
 * numbers, so the two must change together.
 */
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include "AskDefaultDialogs.h"
#include "ChartColors.h"
#include "DocumentTextFields.h"
#include "Numbers.h"
#include "QtText.h"
#include "ReportDraw.h"

TAskDefaultScaleDlg::TAskDefaultScaleDlg(QWidget* owner)
    : TAskDefaultDlg(owner, "TAskDefaultScaleDlg", "Set Scale Defaults", 7036) {
    CreateBackgroundGroups();
    CreateLineGroups();
}

void TAskDefaultScaleDlg::CreateBackgroundGroups() {
    using D = TOptChartDefaults;
    // The page shows its group and a preview of background and logo.
    auto preview = [this](QWidget* page) {
        QGridLayout* g = NewGroup(page, " Preview ");
        auto* sample = new QLabel(QStringLiteral("ABC"), this);
        // The number is the count of samples before this one is added, which gives PreviewLabel0
        // and PreviewLabel1.
        sample->setObjectName(QStringLiteral("PreviewLabel") + QString::number(previews_.size()));
        sample->setAlignment(Qt::AlignCenter);
        // A label does not normally paint its own background; without this the Window colour set
        // in ShowPreview would not show.
        sample->setAutoFillBackground(true);
        // Measured before the font is enlarged, so the height is three lines of the normal font,
        // which leaves room around text of twice the size.
        sample->setMinimumHeight(sample->fontMetrics().height() * 3);
        QFont font = sample->font();
        font.setBold(true);
        font.setPointSize(font.pointSize() * 2);
        sample->setFont(font);
        g->addWidget(sample, 0, 0);
        previews_.push_back(sample);
    };
    QWidget* page = NewPage("BackgroundPage", {"BAC"});
    QGridLayout* g = NewGroup(page, " Background ");
    AddColour(g, "BackColorBox", "&Colour", Get(&D::BackColor), Set(&D::BackColor));
    // The final true stores the strength on every change and not just on leaving, so the preview
    // follows while the number is being edited.
    AddWhole(g, "BackPercentEdit", "&Strength [%]", 1, 100, Get(&D::BackStrength),
             Set(&D::BackStrength), true);
    preview(page);

    page = NewPage("LogoPage", {"LGO"});
    g = NewGroup(page, " Logo ");
    AddColour(g, "LogoColorBox", "&Colour", Get(&D::LogoColor), Set(&D::LogoColor));
    AddWhole(g, "LogoPercentEdit", "&Strength [%]", 1, 100, Get(&D::LogoStrength),
             Set(&D::LogoStrength), true);
    AddCheck(g, "LogoAlwaysBox", "Show &logo", Get(&D::LogoAlways), Set(&D::LogoAlways));
    preview(page);
    // One step is enough for both pages, since ShowPreview goes through all the samples. It runs
    // after each stored change, so a new background colour also reaches the sample on the logo
    // page.
    AddFill([this] { ShowPreview(); });

    page = NewPage("ScalesPage", {"SCA"});
    g = NewGroup(page, " Scales ");
    // Stored 1 to 3; the preset 0 shows no item.
    AddChoice(
        g, "ScalePosBox", "&Price scale position",
        {QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Left + Right")},
        [](const D& d) { return d.ScalePos - 1; }, [](D& d, int index) { d.ScalePos = index + 1; });
    // Also stored from 1: picking "01Jan15", index 1, stores 2, the number ScaleRow tests for. A
    // stored 0 gives index -1, which selects nothing.
    AddChoice(
        g, "DateStyleBox", "&Date scale style",
        {QStringLiteral("Jan | 2015"), QStringLiteral("01Jan15")},
        [](const D& d) { return d.DateStyle - 1; },
        [](D& d, int index) { d.DateStyle = index + 1; });
    AddColour(g, "ScaleColorBox", "&Colour", Get(&D::ScaleColor), Set(&D::ScaleColor));
    AddCheck(g, "DateAlwaysBox", "&Show date scale for each sub-chart", Get(&D::DateAlways),
             Set(&D::DateAlways));

    page = NewPage("GridPage", {"GRD"});
    g = NewGroup(page, " Grid ");
    AddColour(g, "GridColorBox", "&Colour", Get(&D::GridColor), Set(&D::GridColor));
    // Unlike the scale choices, this index is stored unchanged, so 0 is dotted and 1 dashed.
    AddChoice(g, "GridTypeBox", "&Style", {QStringLiteral("Dotted"), QStringLiteral("Dashed")},
              Get(&D::GridStyle), Set(&D::GridStyle));
    AddCheck(g, "GridAlwaysBox", "&Always show grid", Get(&D::GridAlways), Set(&D::GridAlways));

    page = NewPage("TextPage", {"TXT"});
    g = NewGroup(page, " Text ");
    AddColour(g, "TextColorBox", "&Colour", Get(&D::TextColor), Set(&D::TextColor));
    // Stored unchanged as well; ScaleRow relies on 1 meaning "Clear".
    AddChoice(g, "TextBackBox", "&Background", {QStringLiteral("Solid"), QStringLiteral("Clear")},
              Get(&D::TextStyle), Set(&D::TextStyle));
    AddCheck(g, "TextSameColorBox", "&Same colour as line", Get(&D::TextSameColor),
             Set(&D::TextSameColor));
}

void TAskDefaultScaleDlg::CreateLineGroups() {
    using D = TOptChartDefaults;
    QWidget* page = NewPage("LinePage", {"LNE"});
    QGridLayout* g = NewGroup(page, " Line ");
    AddColour(g, "LineColorBox", "&Colour", Get(&D::LineColor), Set(&D::LineColor));

    page = NewPage("TrendPage", {"TRE"});
    g = NewGroup(page, " Trend ");
    AddColour(g, "TrendColorBox", "&Colour", Get(&D::TrendColor), Set(&D::TrendColor));

    page = NewPage("BuySellPage", {"BS_"});
    // The texts are stored as they are typed.
    auto addText = [this](QGridLayout* grid, const char* name, const char* caption,
                          std::string D::*field) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        auto* label = new QLabel(QString::fromLatin1(caption), this);
        // The buddy makes the caption's shortcut letter move the focus to the edit. Buy and sell
        // groups share a page, so their captions use different letters.
        label->setBuddy(edit);
        const int row = grid->rowCount();
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        HoldsDocumentText(edit);
        // A text a file cannot hold stays as typed, for OK to refuse.
        connect(edit, &QLineEdit::textEdited, this, [this, field](const QString& text) {
            if (DocumentHolds(text)) Defaults.*field = FromQString(text);
        });
        // Setting a text moves the cursor to the end, so an edit that already shows the stored
        // text is left alone. setText does not raise textEdited, so filling never stores back.
        AddFill([this, edit, field] {
            if (edit->text() != ToQString(Defaults.*field))
                edit->setText(ToQString(Defaults.*field));
        });
    };
    g = NewGroup(page, " Buy lines ");
    addText(g, "BuyTextEdit", "&Text", &D::BuyLineText);
    // The final true offers dashed as a third style, for buy and sell lines alike.
    AddLine(g, "BuyLineBtn", "&Line", Get(&D::BuyLineColor), Set(&D::BuyLineColor),
            Get(&D::BuyLineStyle), Set(&D::BuyLineStyle), true);
    g = NewGroup(page, " Sell lines ");
    addText(g, "SellTextEdit", "T&ext", &D::SellLineText);
    AddLine(g, "SellLineBtn", "L&ine", Get(&D::SellLineColor), Set(&D::SellLineColor),
            Get(&D::SellLineStyle), Set(&D::SellLineStyle), true);
}

// Reads only Defaults, so it can run at any time after the samples exist. Both colours are worked
// out once and given to every sample.
void TAskDefaultScaleDlg::ShowPreview() {
    const QColor back = ToQColor(TintColor(ChartColor(Defaults.BackColor), Defaults.BackStrength));
    const QColor logo = ToQColor(TintColor(ChartColor(Defaults.LogoColor), Defaults.LogoStrength));
    for (QLabel* sample : previews_) {
        // Works on a copy of the label's palette, so its other colours stay; the change takes
        // effect only with setPalette.
        QPalette palette = sample->palette();
        palette.setColor(QPalette::Window, back);
        // A logo not shown leaves the text in the background's colour.
        palette.setColor(QPalette::WindowText, Defaults.LogoAlways ? logo : back);
        sample->setPalette(palette);
    }
}
