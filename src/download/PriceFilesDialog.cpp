/*
 * Lets the user choose which of the offered price files to fetch and leaves their names in
 * FileList. The caller sets Files and Frequency first; each showing fills the list anew and
 * selects the files that Files.IsWanted() names. The tick box and the selection follow each other:
 * ticking calls SelectMissing(), and a change of selection makes DaysBoxClick() work out the tick
 * again. List signals are blocked while code changes the list, so that this does not run in
 * circles. OKBtnClick() collects the selected names.
 */
#include "PriceFilesDialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "HelpTopic.h"
#include "MessageBox.h"
#include "QtText.h"
#include "WindowPlace.h"

namespace {

constexpr int HelpContext = 3424;

QLabel* CountLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Room for four digits is kept from the start, so the layout does not shift as the counts
    // change.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("0000")));
    return label;
}

// The file an item offers; its text marks a refused day.
std::string NameOf(const QListWidgetItem& item) {
    return PathFromQString(item.data(Qt::UserRole).toString());
}

} // namespace

TLoadDaysDlg::TLoadDaysDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TLoadDaysDlg"));
    setWindowTitle(QStringLiteral("Download prices files"));
    auto* select = new QGroupBox(QStringLiteral(" Select days "), this);
    daysBox_ = new QListWidget(select);
    daysBox_->setObjectName(QStringLiteral("DaysBox"));
    daysBox_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    daysBox_->setToolTip(
        QStringLiteral("Highlight files to download (press Ctrl & click files to multi-select)"));
    FitEditToChars(*daysBox_, 16);
    allBox_ = new QCheckBox(QStringLiteral("Load &all days not already loaded"), select);
    allBox_->setObjectName(QStringLiteral("AllBox"));
    allBox_->setToolTip(QStringLiteral("Highlight all files not already downloaded"));
    auto* selectLayout = new QVBoxLayout(select);
    selectLayout->addWidget(daysBox_);
    selectLayout->addWidget(allBox_);

    auto* available = new QGroupBox(QStringLiteral(" Days available "), this);
    availableDays_ = CountLabel(available, "AvailableDays");
    alreadyDays_ = CountLabel(available, "AlreadyDays");
    theseDays_ = CountLabel(available, "TheseDays");
    auto* counts = new QFormLayout(available);
    counts->addRow(QStringLiteral("Total days"), availableDays_);
    counts->addRow(QStringLiteral("Already downloaded"), alreadyDays_);
    counts->addRow(QStringLiteral("This download"), theseDays_);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKBtn"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    auto* help = new QPushButton(QStringLiteral("&Help"), this);
    help->setObjectName(QStringLiteral("HelpBtn"));
    for (QPushButton* b : {ok, cancel, help})
        b->setAutoDefault(false);
    // Auto-default is off for the three buttons, so OK remains the default whichever of them has
    // the focus.
    ok->setDefault(true);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    buttons->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(available);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(select, 1);
    layout->addLayout(right);

    // QCheckBox::clicked is not emitted by setChecked(), so the ticks set in showEvent() and
    // DaysBoxClick() do not lead back to AllBoxClick().
    connect(allBox_, &QCheckBox::clicked, this, &TLoadDaysDlg::AllBoxClick);
    connect(daysBox_, &QListWidget::itemSelectionChanged, this, &TLoadDaysDlg::DaysBoxClick);
    connect(ok, &QPushButton::clicked, this, &TLoadDaysDlg::OKBtnClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [] { ShowHelpTopic(HelpContext); });
}

void TLoadDaysDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreDialog(*this);
    // Emptied at each showing, so after Cancel no names remain from an earlier one.
    FileList.clear();
    // Keeps DaysBoxClick() from working on a half-filled list.
    daysBox_->blockSignals(true);
    daysBox_->clear();
    for (const std::string& name : Files.OfferedFiles(Frequency)) {
        auto* item = new QListWidgetItem(PathToQString(Files.Label(name)), daysBox_);
        // The label is only for display; the file name travels with the item, and NameOf() reads
        // it back.
        item->setData(Qt::UserRole, PathToQString(name));
    }
    daysBox_->blockSignals(false);
    allBox_->setChecked(true);
    // Called directly, because ticking the box from code does not run AllBoxClick().
    SelectMissing();
    daysBox_->setFocus();
}

// Sets the state of each item, so files the user had added are deselected unless they are wanted.
// As the signals are blocked meanwhile, the counts must be brought up to date by hand at the end.
void TLoadDaysDlg::SelectMissing() {
    daysBox_->blockSignals(true);
    for (int i = 0; i < daysBox_->count(); ++i) {
        QListWidgetItem* item = daysBox_->item(i);
        item->setSelected(Files.IsWanted(NameOf(*item)));
    }
    daysBox_->blockSignals(false);
    ShowCounts();
}

void TLoadDaysDlg::ShowCounts() {
    const int listed = daysBox_->count();
    const int chosen = static_cast<int>(daysBox_->selectedItems().size());
    availableDays_->setText(QString::number(listed));
    theseDays_->setText(QString::number(chosen));
    alreadyDays_->setText(QString::number(listed - chosen));
}

void TLoadDaysDlg::AllBoxClick() {
    // Unticking leaves the selection as it stands, for the user to go on from.
    if (allBox_->isChecked()) SelectMissing();
}

// The box is ticked only while the selection is exactly the wanted files. If A and B are wanted,
// selecting A alone clears the tick, and so does selecting A, B and C. The loop stops at the first
// difference; an empty list has none and counts as a match.
void TLoadDaysDlg::DaysBoxClick() {
    bool missingChosen = true;
    for (int i = 0; i < daysBox_->count() && missingChosen; ++i) {
        const QListWidgetItem* item = daysBox_->item(i);
        missingChosen = item->isSelected() == Files.IsWanted(NameOf(*item));
    }
    allBox_->setChecked(missingChosen);
    ShowCounts();
}

void TLoadDaysDlg::OKBtnClick() {
    FileList.clear();
    // Goes by rows rather than selectedItems(), whose order is not promised, so that FileList
    // keeps the order of the list.
    for (int i = 0; i < daysBox_->count(); ++i)
        if (daysBox_->item(i)->isSelected()) FileList.push_back(NameOf(*daysBox_->item(i)));
    // With nothing selected the dialog stays open, so a caller that gets an accepted result has at
    // least one name.
    if (FileList.empty()) {
        ShowTaskMessage("Select Date", "No date has been selected", true, mbOK, mtWarning);
        daysBox_->setFocus();
        return;
    }
    accept();
}
