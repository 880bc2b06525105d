/*
 * Collects a cut-off date and a set of weekdays and, once the user confirms, has the matching
 * dates deleted from the prices of the open companies file. The check boxes are linked: ticking a
 * shortcut sets the seven weekdays, and a weekday change that contradicts a shortcut clears it.
 * Delete reads the boxes, insists on a date and at least one tick, asks, and keeps the count of
 * deleted dates until the dialog is next shown.
 */
#include "DeletePricesDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Companies.h"
#include "DailyPriceDeletion.h"
#include "DateTimeEdits.h"
#include "DesktopFonts.h"
#include "DialogParts.h"
#include "Globals.h"
#include "MessageBox.h"
#include "WindowPlace.h"

namespace {

// Day numbers double as indexes into days_. The weekdays take 1 to 7, which leaves 0 and 8 for the
// shortcuts.
constexpr int EveryDay = 0;
constexpr int Friday = 6;
constexpr int ExceptFriday = 8;

struct TDayBox {
    int Day;
    const char* Name;
    const char* Caption;
};

// In the order they are shown.
const TDayBox DayBoxes[] = {{2, "Day2Box", "&Monday"},
                            {3, "Day3Box", "&Tuesday"},
                            {4, "Day4Box", "&Wednesday"},
                            {5, "Day5Box", "Thu&rsday"},
                            {6, "Day6Box", "Fr&iday"},
                            {7, "Day7Box", "&Saturday"},
                            {1, "Day1Box", "Su&nday"},
                            {0, "Day0Box", "&Every day"},
                            {8, "DayFridayBox", "E&xcept Friday"}};

} // namespace

TDeletePricesDlg::TDeletePricesDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("TDeletePricesDlg");
    setWindowTitle("Delete daily prices");
    setModal(true);
    setProperty("HelpContext", 3217);
    auto* before = new QGroupBox(" Entered before ");
    auto* beforeRow = new QHBoxLayout(before);
    dateEdit_ = new TDateEdit;
    dateEdit_->setObjectName("DateEdit");
    dateEdit_->setToolTip("Delete prices for days with dates before this date");
    auto* dateLabel = new QLabel("&Date");
    dateLabel->setBuddy(dateEdit_);
    beforeRow->addWidget(dateLabel);
    beforeRow->addWidget(dateEdit_);

    auto* every = new QGroupBox(" Delete prices for every ");
    auto* grid = new QGridLayout(every);
    // Counts boxes in the order shown: places 0 to 6 fill rows 0 to 6 of column 0, and places 7
    // and 8 go to rows 0 and 1 of column 1.
    int place = 0;
    for (const TDayBox& d : DayBoxes) {
        auto* box = new QCheckBox(d.Caption);
        box->setObjectName(d.Name);
        days_[static_cast<size_t>(d.Day)] = box;
        // Weekdays in the first column, the two shortcuts beside them.
        grid->addWidget(box, place < 7 ? place : place - 7, place < 7 ? 0 : 1);
        ++place;
        const int day = d.Day;
        // The clicked signal comes from the user only. The setChecked calls in DayClicked do not
        // raise it, so one click cannot set off a chain of handlers.
        connect(box, &QCheckBox::clicked, this, [this, day](bool on) { DayClicked(day, on); });
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(before);
    layout->addWidget(every);
    QPushButton* ok = AddDialogButtons(this, layout, [this] { return DeleteBtnClick(); });
    ok->setText("Delete");
}

void TDeletePricesDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreDialog(*this);
    ApplyClassicFont(*this);
    // The file's first date: Delete without changing it deletes nothing.
    dateEdit_->SetDateNow(Companies.Prices.DateCount > 0 ? Companies.Prices.GetDateText(1) : "");
    // Without this reset, a cancelled dialog would still report the count of an earlier deletion.
    deleted_ = 0;
}

// Ticking "Except Friday" sets 1 to 5 and 7, and clears 6 and "Every day". Unticking Monday after
// that clears both shortcuts, while ticking Friday clears only "Except Friday". Unticking a
// shortcut leaves the weekdays as they are, and ticking the seventh weekday by hand does not tick
// "Every day".
void TDeletePricesDlg::DayClicked(int day, bool checked) {
    auto set = [this](int box, bool on) { days_[static_cast<size_t>(box)]->setChecked(on); };
    if (day == ExceptFriday && checked) {
        set(EveryDay, false);
        for (int d = 1; d <= 7; ++d)
            set(d, d != Friday);
    } else if (day == EveryDay && checked) {
        set(ExceptFriday, false);
        for (int d = 1; d <= 7; ++d)
            set(d, true);
    } else if (day >= 1 && day <= 7 && !checked) {
        set(EveryDay, false);
        set(ExceptFriday, false);
    } else if (day == Friday) {
        set(ExceptFriday, false);
    }
}

// Returns true only after the deletion has run; a missing entry or an answer other than Yes
// returns false with the prices untouched.
bool TDeletePricesDlg::DeleteBtnClick() {
    TWeekdayChoice chosen{};
    bool any = false;
    // Box 8 is not read, because "Except Friday" acts through the weekdays it ticked.
    for (int d = 0; d <= 7; ++d) {
        chosen[static_cast<size_t>(d)] = days_[static_cast<size_t>(d)]->isChecked();
        any = any || chosen[static_cast<size_t>(d)];
    }
    // The date is asked for before the weekdays; with no box ticked, the focus goes to Monday, the
    // first one shown.
    QWidget* missing = nullptr;
    if (dateEdit_->DateNow().empty())
        missing = dateEdit_;
    else if (!any)
        missing = days_[2];
    if (missing) {
        missing->setFocus();
        ShowStandardMessage(2);
        return false;
    }
    const std::string date = dateEdit_->DateNow();
    if (ShowTaskMessage("Delete Dates / Prices",
                        "This will delete all the prices for all the companies for every " +
                            WeekdayListText(chosen) + " entered before " + date + ".\r\r" +
                            "Are you sure you want to do this?",
                        true, mbYesNo, mtConfirmation) != mrYes)
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    deleted_ = DeleteDailyPrices(Companies.Prices, date, chosen);
    QApplication::restoreOverrideCursor();
    return true;
}
