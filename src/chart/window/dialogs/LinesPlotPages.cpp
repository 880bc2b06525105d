// The pages of the lines dialog. The text, line and trend pages show one item at a time, chosen
// by its number; every control writes the working copy of that item when it changes or is left.

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "ColorComboBox.h"
#include "Dates.h"
#include "DocumentTextFields.h"
#include "EntryFields.h"
#include "LineLabel.h"
#include "LinesPlotDialog.h"
#include "NumberEdits.h"
#include "Numbers.h"
#include "PageEntries.h"
#include "QtText.h"

namespace {

// The order is part of the stored data: a row's index plus one is the number kept in a trend
// line's Period, so "3 months" at index 2 is stored as 3. Moving or inserting entries changes what
// existing records mean.
const char* const TrendPeriods[] = {"1 week  ", "1 month ", "3 months", "6 months",
                                    "1 year  ", "2 years ", "5 years ", "10 years"};
// Must equal the number of captions above. The box is filled from the array itself, while
// FillTrendPage and TrendPeriodChange check their range against this count.
constexpr int TrendPeriodCount = 8;

QString DateText(double day) {
    return ToQString(DayToText(day));
}

// Callers ask DateReads first, so an unreadable text never reaches the records through here. An
// empty field does pass that test and is stored as whatever TextToDay returns for empty text.
double DayOf(const QLineEdit* edit) {
    return TextToDay(FromQString(edit->text().trimmed()));
}

// Why a date field of the dialog cannot take the text: an empty field is no date, any other
// text must read as a date.
std::string DateFault(const std::string& typed) {
    // An empty result means the text is accepted. Blanks are trimmed first, so a field holding
    // only spaces counts as empty, and TextToDay must give more than 0 for anything else.
    const std::string text = TrimBlanks(typed);
    if (text.empty() || TextToDay(text) > 0) return {};
    return text + " is not a date.\r\rType a date such as 06Apr98, or leave the field empty "
                  "for no date.";
}

// A date that does not read is not stored: the field keeps it, for OK or Apply to say so.
bool DateReads(const QLineEdit* edit) {
    return DateFault(FromQString(edit->text())).empty();
}

// Adds one new row below those the page has, filling columns from the left. A null widget is
// skipped without leaving a gap. The cast is unchecked, so the page's layout must be a
// QGridLayout.
void PlaceRow(QWidget* page, QWidget* first, QWidget* second = nullptr, QWidget* third = nullptr) {
    auto* grid = static_cast<QGridLayout*>(page->layout());
    const int row = grid->rowCount();
    int column = 0;
    for (QWidget* w : {first, second, third})
        if (w) grid->addWidget(w, row, column++);
}

} // namespace

// ---- Building ----

TNumberEdit* TAskPlotLinesDlg::ItemEdit(QWidget* page, const char* name, int maximum, int& shown,
                                        std::function<void()> show) {
    // The handler below keeps `shown` by reference and uses it long after this method returns.
    // Callers must therefore pass a member that lives as long as the dialog, such as text_, line_
    // or trend_, not a local variable.
    TNumberEdit* edit = WholeEdit(page, name, 1, maximum);
    edit->SetSpinVisible(true);
    AddRow(page, QStringLiteral("&Number"), edit);
    // The page is filled again for another item, which would drop what its fields hold unread:
    // they are asked first, and a field that refuses keeps the item shown.
    WhenNumberTaken(edit, this, [edit, page, maximum, &shown, show = std::move(show)](double n) {
        // Pulls the number into range, because the pages use `shown` minus one as an index into
        // the working copies: 0 becomes 1 and so index 0, and a number above `maximum` becomes the
        // last item.
        const int chosen = std::clamp(static_cast<int>(n), 1, maximum);
        if (chosen == shown) return;
        // The number shown stays until the page is left: a field named meanwhile takes the focus
        // from this one, which must not choose again.
        edit->SetIntAmount(shown);
        // The fields are asked while `shown` still names the old item, because their handlers
        // store into the item it names at that moment. Changing it earlier would write the old
        // item's text, price or dates into the new one.
        if (RefuseLeavingPage(page)) return;
        // Must come before show(), whose fill reads this number to find the record and to put the
        // new number in the field.
        shown = chosen;
        show();
    });
    return edit;
}

QCheckBox* TAskPlotLinesDlg::ShowBox(QWidget* page, const char* name, const QString& hint,
                                     std::function<void(bool)> store) {
    auto* box = new QCheckBox(QStringLiteral("&Show"), page);
    box->setObjectName(QString::fromLatin1(name));
    box->setToolTip(hint);
    static_cast<QGridLayout*>(page->layout())->addWidget(box, 0, 2);
    // toggled also fires when a fill calls setChecked, hence the filling_ test: merely looking at
    // another item must neither store anything nor enable Apply.
    connect(box, &QCheckBox::toggled, this, [this, store = std::move(store)](bool on) {
        if (filling_) return;
        store(on);
        EnableApply(true);
    });
    return box;
}

QLineEdit* TAskPlotLinesDlg::DateEdit(QWidget* page, const char* name) {
    auto* edit = new QLineEdit(page);
    edit->setObjectName(QString::fromLatin1(name));
    // Seven characters are just enough for a date in the form 06Apr98.
    edit->setMaxLength(7);
    ReadsEntry(edit, "Invalid Date", DateFault);
    return edit;
}

// Shared by the text and line pages: three decimals, from 0 to 999999999, so a negative price
// cannot be entered.
TNumberEdit* TAskPlotLinesDlg::PriceEdit(QWidget* page, const char* name) {
    auto* edit = new TNumberEdit(page);
    edit->setObjectName(QString::fromLatin1(name));
    edit->SetDecimals(3);
    edit->SetMinValue(0);
    edit->SetMaxValue(999999999);
    return edit;
}

void TAskPlotLinesDlg::CreateTextPage() {
    QWidget* page = NewPage("TextPage");
    // The callback uses textEdit_, which is created only further down. That works because it reads
    // the member when another number is chosen, not while the page is being built.
    textItemEdit_ = ItemEdit(page, "TextItemEdit", TextSlots, text_, [this] {
        FillTextPage();
        textEdit_->setFocus();
    });
    showTextBox_ = ShowBox(page, "ShowTextBox", QStringLiteral("Check to show text"),
                           [this](bool on) { Texts[static_cast<size_t>(text_ - 1)].Drawn = on; });
    textEdit_ = new QLineEdit(page);
    textEdit_->setObjectName(QStringLiteral("TextEdit"));
    textEdit_->setMaxLength(MaxCaptionChars + 20);
    HoldsDocumentText(textEdit_);
    textPriceEdit_ = PriceEdit(page, "TextPriceEdit");
    textDateEdit_ = DateEdit(page, "TextDateEdit");
    textColorBox_ = ColourBox(page, "TextColorBox");
    textBackBox_ = Box(page, "TextBackBox", {"Solid", "Clear"});
    AddRow(page, QStringLiteral("&Text"), textEdit_);
    AddRow(page, QStringLiteral("&Price"), textPriceEdit_);
    AddRow(page, QStringLiteral("&Date"), textDateEdit_);
    AddRow(page, QStringLiteral("&Colour"), textColorBox_);
    AddRow(page, QStringLiteral("&Background"), textBackBox_);
    // Looks the record up at each call, so the handlers below follow text_ as it changes. A
    // reference taken once here would go on writing to the first text, and would dangle if the
    // vector were replaced.
    const auto text = [this]() -> TTextData& { return Texts[static_cast<size_t>(text_ - 1)]; };
    // textEdited comes only from the user's typing, not from setText. Typing ticks Show and
    // enables Apply at once, but the caption itself is stored only when the field is finished.
    connect(textEdit_, &QLineEdit::textEdited, this, [this] { ShowText(); });
    connect(textEdit_, &QLineEdit::editingFinished, this, [this, text] {
        // A text the document cannot hold is not stored: the record keeps its former caption while
        // the field keeps what was typed.
        if (DocumentHolds(textEdit_->text())) text().SetText(FromQString(textEdit_->text()));
    });
    connect(textEdit_, &QLineEdit::returnPressed, this, [this] {
        if (QWidget* ok = findChild<QPushButton*>(QStringLiteral("OKBtn"))) ok->setFocus();
    });
    connect(textPriceEdit_, &TNumberEdit::OnChange, this, [this] {
        if (!filling_) ShowText();
    });
    // The price is stored only once the number is taken, whereas the OnChange handler above
    // already marks the text as shown during typing.
    WhenNumberTaken(textPriceEdit_, this, [text](double price) { text().Price = price; });
    connect(textDateEdit_, &QLineEdit::textEdited, this, [this] { ShowText(); });
    connect(textDateEdit_, &QLineEdit::editingFinished, this, [this, text] {
        if (DateReads(textDateEdit_)) text().Date = DayOf(textDateEdit_);
    });
    // activated fires only on a choice by the user, so setting the colour from FillTextPage does
    // not come back here.
    connect(textColorBox_, &QComboBox::activated, this, [this, text](int index) {
        text().Colour = OfferedColour(index);
        ShowText();
    });
    connect(textBackBox_, &QComboBox::activated, this, [this, text](int index) {
        // Row 0, "Solid", means boxed and row 1, "Clear", means not. FillTextPage applies the same
        // mapping in reverse, so both must change together.
        text().Boxed = index == 0;
        ShowText();
    });
}

void TAskPlotLinesDlg::CreateLinesPage() {
    QWidget* page = NewPage("LinesPage");
    lineItemEdit_ = ItemEdit(page, "LineItemEdit", LineSlots, line_, [this] {
        FillLinePage();
        linePriceEdits_[0]->setFocus();
    });
    showLineBox_ =
        ShowBox(page, "ShowLineBox", QStringLiteral("Check to show line; uncheck to delete"),
                [this](bool on) { Lines[static_cast<size_t>(line_ - 1)].Shown = on; });
    const auto line = [this]() -> TLineData& { return Lines[static_cast<size_t>(line_ - 1)]; };
    // End 0 is the record's first price and date, end 1 its last. Object names and labels count
    // from 1, so end 0 gets LinePrice1Edit and LineDate1Edit.
    for (int end = 0; end < 2; ++end) {
        const QString n = QString::number(end + 1);
        TNumberEdit* price = PriceEdit(page, "");
        price->setObjectName(QStringLiteral("LinePrice") + n + QStringLiteral("Edit"));
        QLineEdit* date = DateEdit(page, "");
        date->setObjectName(QStringLiteral("LineDate") + n + QStringLiteral("Edit"));
        date->setAccessibleName(QStringLiteral("End ") + n + QStringLiteral(" date"));
        linePriceEdits_[static_cast<size_t>(end)] = price;
        lineDateEdits_[static_cast<size_t>(end)] = date;
        auto* label = new QLabel(QStringLiteral("End ") + n, page);
        PlaceRow(page, label, price, date);
        connect(price, &TNumberEdit::OnChange, this, [this] {
            if (!filling_) ShowLine();
        });
        WhenNumberTaken(price, this, [line, end](double value) {
            (end == 0 ? line().FirstPrice : line().LastPrice) = value;
        });
        connect(date, &QLineEdit::textEdited, this, [this] { ShowLine(); });
        connect(date, &QLineEdit::editingFinished, this, [line, date, end] {
            if (DateReads(date)) (end == 0 ? line().FirstDate : line().LastDate) = DayOf(date);
        });
    }
    lineColorView_ = AddLineRow(
        page, "LineColorBtn", QStringLiteral("&Colour..."), [this, line](QWidget* button) {
            TLineData& l = line();
            // Only a confirmed choice refreshes the sample and marks the line as shown.
            if (PickLine(button, l.Colour, l.Style, StylesSolidOrDotted, false)) {
                FillLinePage();
                ShowLine();
            }
            FormActivate();
        });
}

void TAskPlotLinesDlg::CreateTrendPage() {
    // Unlike the text and line pages, changes here enable Apply without ticking Show: a hidden
    // trend line stays hidden until the user ticks it.
    QWidget* page = NewPage("TrendPage");
    trendItemEdit_ = ItemEdit(page, "TrendItemEdit", TrendsPerName, trend_, [this] {
        FillTrendPage();
        trendModeBtns_[0]->setFocus();
    });
    const auto trend = [this]() -> TTrendData& { return Trends[static_cast<size_t>(trend_ - 1)]; };
    showTrendBox_ = ShowBox(page, "ShowTrendBox", QStringLiteral("Check to show trend line"),
                            [trend](bool on) { trend().Shown = on; });
    const char* const modes[] = {"&All dates", "&Choose date range", "&Period"};
    const char* const names[] = {"TrendAllDatesBtn", "TrendDateRangeBtn", "TrendPeriodBtn"};
    // The loop index is what TrendModeClick stores in Mode and what FillTrendPage compares with,
    // so the order of the buttons must agree with TrendWholeRange, TrendOwnDates and TrendPeriod.
    for (int mode = 0; mode < 3; ++mode) {
        auto* button = new QRadioButton(QString::fromLatin1(modes[mode]), page);
        button->setObjectName(QString::fromLatin1(names[mode]));
        trendModeBtns_[static_cast<size_t>(mode)] = button;
        // clicked, unlike toggled, is not emitted by setChecked, so FillTrendPage can set the
        // buttons without starting a mode change.
        connect(button, &QRadioButton::clicked, this, [this, mode] { TrendModeClick(mode); });
    }
    PlaceRow(page, trendModeBtns_[0], trendModeBtns_[1], trendModeBtns_[2]);
    trendDateFrom_ = DateEdit(page, "TrendDateFrom");
    trendDateTo_ = DateEdit(page, "TrendDateTo");
    trendDateFrom_->setAccessibleName(QStringLiteral("From"));
    trendDateTo_->setAccessibleName(QStringLiteral("To"));
    // These labels take turns with the two date fields: FillTrendPage shows the fields when the
    // user chooses the dates and the labels when the dates follow from the mode.
    trendDateFromText_ = new QLabel(page);
    trendDateFromText_->setObjectName(QStringLiteral("TrendDateFromText"));
    trendDateToText_ = new QLabel(page);
    trendDateToText_->setObjectName(QStringLiteral("TrendDateToText"));
    PlaceRow(page, new QLabel(QStringLiteral("From"), page), trendDateFrom_, trendDateFromText_);
    PlaceRow(page, new QLabel(QStringLiteral("To"), page), trendDateTo_, trendDateToText_);
    QStringList periods;
    for (const char* p : TrendPeriods)
        periods << QString::fromLatin1(p);
    trendPeriodBox_ = Box(page, "TrendPeriodBox", periods);
    AddRow(page, QStringLiteral("Pe&riod"), trendPeriodBox_);
    trendHiLoEdit_ = WholeEdit(page, "TrendHiLoEdit", 0, 999);
    AddRow(page, QStringLiteral("&High/Low lines [%]"), trendHiLoEdit_);
    extendTrendBox_ = new QCheckBox(QStringLiteral("Extend lines"), page);
    extendTrendBox_->setObjectName(QStringLiteral("ExtendTrendLinesBox"));
    PlaceRow(page, extendTrendBox_);
    trendColorView_ = AddLineRow(
        page, "TrendColorBtn", QStringLiteral("C&olour..."), [this, trend](QWidget* button) {
            TTrendData& t = trend();
            // The style lives only as long as this handler; just the colour goes into the trend
            // line's record, and the page's sample is drawn solid.
            uint8_t style = psSolid;
            if (PickLine(button, t.Colour, style, StylesSolidOrDotted, false)) {
                FillTrendPage();
                EnableApply(true);
            }
            FormActivate();
        });
    connect(trendDateFrom_, &QLineEdit::editingFinished, this, [this, trend] {
        // Returning before the fill matters: FillTrendPage would replace the unreadable text with
        // the stored date and the user would lose what was typed.
        if (!DateReads(trendDateFrom_)) return;
        trend().FirstDate = DayOf(trendDateFrom_);
        FillTrendPage();
        EnableApply(true);
    });
    connect(trendDateTo_, &QLineEdit::editingFinished, this, [this, trend] {
        if (!DateReads(trendDateTo_)) return;
        trend().LastDate = DayOf(trendDateTo_);
        FillTrendPage();
        EnableApply(true);
    });
    connect(trendPeriodBox_, &QComboBox::activated, this, &TAskPlotLinesDlg::TrendPeriodChange);
    // Every change on this page is one to apply, typing too.
    BindNumber(
        trendHiLoEdit_,
        [this, trend](double offset) {
            // The field takes whole numbers from 0 to 999, so the conversion to an integer loses
            // nothing.
            trend().ChannelOffset = static_cast<int32_t>(offset);
            EnableApply(true);
        },
        [] { return true; });
    connect(extendTrendBox_, &QCheckBox::clicked, this, [this, trend](bool on) {
        trend().Extend = on;
        EnableApply(true);
    });
}

void TAskPlotLinesDlg::CreateBuySellPage() {
    // There is no item number here: one record holds the look of all buy and sell lines, so the
    // handlers write BuySellLook directly.
    QWidget* page = NewPage("BuySellPage");
    buyTextEdit_ = new QLineEdit(page);
    buyTextEdit_->setObjectName(QStringLiteral("BuyTextEdit"));
    sellTextEdit_ = new QLineEdit(page);
    sellTextEdit_->setObjectName(QStringLiteral("SellTextEdit"));
    AddRow(page, QStringLiteral("&Buy text"), buyTextEdit_);
    AddRow(page, QStringLiteral("Se&ll text"), sellTextEdit_);
    for (QLineEdit* edit : {buyTextEdit_, sellTextEdit_}) {
        const bool sell = edit == sellTextEdit_;
        HoldsDocumentText(edit);
        connect(edit, &QLineEdit::editingFinished, this, [this, edit, sell] {
            // Left as typed, for OK to refuse.
            if (!DocumentHolds(edit->text())) return;
            (sell ? BuySellLook.SellText : BuySellLook.BuyText) =
                TidyCaption(FromQString(edit->text()));
            // Shows the caption as TidyCaption left it, which may differ from what was typed.
            FillBuySellPage();
        });
        connect(edit, &QLineEdit::returnPressed, this, [this] {
            if (QWidget* ok = findChild<QPushButton*>(QStringLiteral("OKBtn"))) ok->setFocus();
        });
    }
    for (bool sell : {false, true}) {
        TLineLabel* view =
            AddLineRow(page, sell ? "SellLineBtn" : "BuyLineBtn",
                       sell ? QStringLiteral("&Sell line...") : QStringLiteral("B&uy line..."),
                       [this, sell](QWidget* button) {
                           TBuySellData& b = BuySellLook;
                           if (PickLine(button, sell ? b.SellColour : b.BuyColour,
                                        sell ? b.SellStyle : b.BuyStyle, StylesSolidDottedDashed))
                               FillBuySellPage();
                           FormActivate();
                       });
        (sell ? sellLineView_ : buyLineView_) = view;
    }
}

// ---- Filling ----

void TAskPlotLinesDlg::FillTextPage() {
    const TTextData& t = Texts[static_cast<size_t>(text_ - 1)];
    // Setting the tick and the price can set off the same handlers as a user's change. Without
    // this flag, just displaying a hidden text could mark it as shown.
    filling_ = true;
    textItemEdit_->SetIntAmount(text_);
    showTextBox_->setChecked(t.Drawn);
    textEdit_->setText(ToQString(t.Caption));
    textPriceEdit_->SetAmount(t.Price);
    textDateEdit_->setText(DateText(t.Date));
    textColorBox_->SetCurrentColor(t.Colour);
    textBackBox_->setCurrentIndex(t.Boxed ? 0 : 1);
    filling_ = false;
}

void TAskPlotLinesDlg::FillLinePage() {
    const TLineData& l = Lines[static_cast<size_t>(line_ - 1)];
    filling_ = true;
    lineItemEdit_->SetIntAmount(line_);
    showLineBox_->setChecked(l.Shown);
    linePriceEdits_[0]->SetAmount(l.FirstPrice);
    linePriceEdits_[1]->SetAmount(l.LastPrice);
    lineDateEdits_[0]->setText(DateText(l.FirstDate));
    lineDateEdits_[1]->setText(DateText(l.LastDate));
    lineColorView_->SetLineColor(l.Colour);
    lineColorView_->SetLineStyle(psSolid);
    filling_ = false;
}

void TAskPlotLinesDlg::FillTrendPage() {
    const TTrendData& t = Trends[static_cast<size_t>(trend_ - 1)];
    filling_ = true;
    trendItemEdit_->SetIntAmount(trend_);
    showTrendBox_->setChecked(t.Shown);
    // Qt ignores unchecking the checked button of an exclusive group. Going from mode 0 to 1, the
    // first call does nothing and checking button 1 then clears button 0.
    for (int mode = 0; mode < 3; ++mode)
        trendModeBtns_[static_cast<size_t>(mode)]->setChecked(t.Mode == mode);
    trendDateFrom_->setText(DateText(t.FirstDate));
    trendDateTo_->setText(DateText(t.LastDate));
    trendDateFromText_->setText(DateText(t.FirstDate));
    trendDateToText_->setText(DateText(t.LastDate));
    // Fields and labels were both filled above from the same record, so switching modes changes
    // only whether the dates can be edited.
    trendDateFrom_->setVisible(t.Mode == TrendOwnDates);
    trendDateTo_->setVisible(t.Mode == TrendOwnDates);
    trendDateFromText_->setVisible(t.Mode != TrendOwnDates);
    trendDateToText_->setVisible(t.Mode != TrendOwnDates);
    trendPeriodBox_->setVisible(t.Mode == TrendPeriod);
    // Period counts from 1 and rows from 0: 3 selects row 2, "3 months". A value outside 1 to 8
    // gives -1, which leaves the box with no choice.
    trendPeriodBox_->setCurrentIndex(t.Period >= 1 && t.Period <= TrendPeriodCount ? t.Period - 1
                                                                                   : -1);
    trendHiLoEdit_->SetIntAmount(t.ChannelOffset);
    extendTrendBox_->setChecked(t.Extend);
    trendColorView_->SetLineColor(t.Colour);
    trendColorView_->SetLineStyle(psSolid);
    filling_ = false;
}

void TAskPlotLinesDlg::FillBuySellPage() {
    buyTextEdit_->setText(ToQString(BuySellLook.BuyText));
    sellTextEdit_->setText(ToQString(BuySellLook.SellText));
    buyLineView_->SetLineColor(BuySellLook.BuyColour);
    buyLineView_->SetLineStyle(static_cast<TPenStyle>(BuySellLook.BuyStyle));
    sellLineView_->SetLineColor(BuySellLook.SellColour);
    sellLineView_->SetLineStyle(static_cast<TPenStyle>(BuySellLook.SellStyle));
    // This fill deals with Apply itself, so the handlers of this page do not call EnableApply
    // after it.
    EnableApplyWhenShown(BuySellShown);
}

// ---- Changes ----

void TAskPlotLinesDlg::ShowText() {
    if (filling_) return;
    // Whatever is typed for a text makes it shown.
    showTextBox_->setChecked(true);
    // setChecked reaches the store in ShowBox only when the tick really changes; writing the
    // record here makes it right in either case.
    Texts[static_cast<size_t>(text_ - 1)].Drawn = true;
    EnableApply(true);
}

void TAskPlotLinesDlg::ShowLine() {
    if (filling_) return;
    showLineBox_->setChecked(true);
    Lines[static_cast<size_t>(line_ - 1)].Shown = true;
    EnableApply(true);
}

void TAskPlotLinesDlg::TrendModeClick(int mode) {
    TTrendData& t = Trends[static_cast<size_t>(trend_ - 1)];
    t.Mode = static_cast<uint8_t>(mode);
    // Only this mode sets the dates at once. Choosing own dates keeps the present ones as a
    // starting point for editing.
    if (mode == TrendWholeRange) {
        t.FirstDate = FirstDataDate;
        t.LastDate = LastDataDate;
    }
    FillTrendPage();
    // The row follows from the stored Period. With Period 3 it is 2 and the dates are worked out
    // afresh; with no valid Period it is -1, and the dates stay until the user picks one.
    if (mode == TrendPeriod) TrendPeriodChange(trendPeriodBox_->currentIndex());
    EnableApply(true);
}

void TAskPlotLinesDlg::TrendPeriodChange(int index) {
    if (index < 0 || index >= TrendPeriodCount) return;
    TTrendData& t = Trends[static_cast<size_t>(trend_ - 1)];
    t.Period = index + 1;
    // Set before FirstDate, which is counted back from it. Index 2 stores Period 3, so the line
    // runs from three months before the last price date up to that date.
    t.LastDate = LastDataDate;
    t.FirstDate = DateMinusPeriod(t.Period, t.LastDate);
    FillTrendPage();
    EnableApply(true);
}
