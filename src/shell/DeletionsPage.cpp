/*
 * Edits two deletion dates, one for portfolio dividends and one for bank transactions, each with a
 * box that applies it to all files. The row number, 0 or 1, picks the texts, the widgets and the
 * fields of the shared DelDates record. FillRow carries the record to the screen, while
 * DateEditExit and SameDateClick carry changes back and then flag them through RowChanged. The
 * open file's own date is read here but not written.
 */
#include "DeletionsPage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "BankAccount.h"
#include "DateTimeEdits.h"
#include "DesktopFonts.h"
#include "Dividends.h"
#include "FileKinds.h"
#include "Globals.h"
#include "OperationOptionsDialog.h"
#include "OperationSettings.h"
#include "OptionPage.h"
#include "Portfolio.h"

namespace {

// The fixed texts and object names of one row; Kind is the index into FileOpen that tells whether
// such a file is open.
struct TRow {
    const char* Group;
    const char* Caption;
    const char* DateName;
    const char* SameName;
    const char* SameCaption;
    int Kind;
};
constexpr std::array<TRow, 2> Rows = {{
    {" Portfolio file ", "OK to delete &dividends entered before", "DiviDateEdit", "SameDiviDate",
     "Apply to &all files", KindPortfolio},
    {" Bank file ", "OK to delete &transactions entered before", "BankDateEdit", "SameBankDate",
     "Apply to a&ll files", KindBank},
}};

// Returns a reference, so assigning to the result writes straight into DelDates.
std::string& RecordDate(int row) {
    return row == 0 ? DelDates.DividendsDate : DelDates.BankDate;
}

bool& SameFlag(int row) {
    return row == 0 ? DelDates.SameDividends : DelDates.SameBank;
}

// The open file's own deletion date.
std::string FileDate(int row) {
    // Follows pointers into the open file's data, so FillRow calls it only after FileOpen has
    // confirmed the file.
    return row == 0 ? CurrentPortfolio.Dividends->DeletionDate.Str()
                    : BankAccount.Transactions->DeletionDate.Str();
}

} // namespace

TOptionsDele::TOptionsDele(QWidget* owner) : TChildForm(owner) {
    setObjectName(QStringLiteral("TOptionsDele"));
    ApplyClassicFont(*this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageHeading("Deletion Dates:"));
    for (int row = 0; row < 2; ++row) {
        const TRow& r = Rows.at(size_t(row));
        QGridLayout* grid = nullptr;
        QGroupBox* group = TitledGroup(r.Group, grid);
        auto* date = new TDateEdit(group);
        date->setObjectName(QString::fromLatin1(r.DateName));
        date->setToolTip(
            QStringLiteral("Entries before this date may be deleted automatically if file full"));
        auto* same = new QCheckBox(QString::fromLatin1(r.SameCaption), group);
        same->setObjectName(QString::fromLatin1(r.SameName));
        same->setToolTip(QStringLiteral("Use this date for just current file / all files"));
        QLabel* label = BuddyLabel(r.Caption, date);
        grid->addWidget(label, 0, 0);
        grid->addWidget(date, 0, 1);
        grid->addWidget(same, 1, 0, 1, 2);
        grid->setColumnStretch(2, 1);
        labels_.at(size_t(row)) = label;
        dates_.at(size_t(row)) = date;
        sameBoxes_.at(size_t(row)) = same;
        connect(date, &TDateEdit::OnExit, this, [this, row] { DateEditExit(row); });
        connect(same, &QCheckBox::clicked, this, [this, row] { SameDateClick(row); });
        layout->addWidget(group);
        // Must follow the three array assignments above, since FillRow reaches the widgets through
        // them.
        FillRow(row);
    }
    layout->addStretch(1);
}

// With the flag on, the common date is kept and can be edited even with no file open. With it off
// and a file open, the file's date replaces the recorded one. With neither, the row is greyed and
// its date blank.
void TOptionsDele::FillRow(int row) {
    const bool open = FileOpen[size_t(Rows.at(size_t(row)).Kind)];
    const bool enabled = SameFlag(row) || open;
    if (!SameFlag(row) && open) RecordDate(row) = FileDate(row);
    labels_.at(size_t(row))->setEnabled(enabled);
    dates_.at(size_t(row))->setEnabled(enabled);
    dates_.at(size_t(row))->SetDateNow(enabled ? RecordDate(row) : std::string());
    sameBoxes_.at(size_t(row))->setChecked(SameFlag(row));
}

// Tells the options dialog, if there is one, which kind of file information changed.
void TOptionsDele::RowChanged(int row) {
    if (TOptOperDlg* dialog = OptOperDlg()) {
        if (row == 0)
            dialog->PortfolioInfoChanged = true;
        else
            dialog->BankInfoChanged = true;
    }
}

void TOptionsDele::DateEditExit(int row) {
    const std::string& date = dates_.at(size_t(row))->DateNow();
    // A greyed field shows a blank date, which would differ from the record; the enabled test
    // keeps that blank from being stored.
    if (!dates_.at(size_t(row))->isEnabled() || date == RecordDate(row)) return;
    RecordDate(row) = date;
    RowChanged(row);
}

void TOptionsDele::SameDateClick(int row) {
    // The flag is stored first because FillRow decides by it. Ticking keeps the date already
    // recorded, while unticking with a file open brings back that file's date.
    SameFlag(row) = sameBoxes_.at(size_t(row))->isChecked();
    FillRow(row);
    RowChanged(row);
}
