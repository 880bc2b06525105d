/*
 * Lets the user pick the base date of a chart, keeping the date field and the latest-date box in
 * agreement. Leaving the field moves its date to the nearest one in the prices and sets the box to
 * match, while ticking the box writes the latest date into the field. The result is read from the
 * field through BaseDate.
 */
#include "BaseDateDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "DateTimeEdits.h"
#include "DatePrices.h"
#include "DialogFields.h"
#include "QtText.h"

TBaseDateDlg::TBaseDateDlg(const TDatePrices& prices, const std::string& latestDate,
                           const std::string& baseDate, QWidget* parent)
    : QDialog(parent), prices_(prices), latestDate_(latestDate) {
    setObjectName(QStringLiteral("TBaseDateDlg"));
    setWindowTitle(QStringLiteral("Base date"));
    dateEdit_ = new TDateEdit(this);
    dateEdit_->setObjectName(QStringLiteral("DateEdit"));
    dateEdit_->setToolTip(QStringLiteral("Base date for chart"));
    dateEdit_->SetBaseYear(1950);
    dateEdit_->SetDateNow(baseDate);
    auto* dateLabel = MakeLabel(this, "DateLabel", QStringLiteral("Base &date:"), dateEdit_);
    auto* latestLabel = MakeLabel(this, "LatestLabel", QStringLiteral("Latest date"));
    auto* latest = MakeLabel(this, "LatestDateLabel", ToQString(latestDate));
    for (QLabel* label : {latestLabel, latest})
        label->setToolTip(QStringLiteral("Latest date entered in file"));
    latestCheck_ = new QCheckBox(QStringLiteral("Use &latest date"), this);
    latestCheck_->setObjectName(QStringLiteral("LatestCheck"));
    latestCheck_->setToolTip(QStringLiteral("Check to use latest date"));
    // Without the test for empty, two empty dates would compare equal and tick the box.
    latestCheck_->setChecked(!latestDate.empty() && baseDate == latestDate);
    auto* fields = new QGridLayout;
    fields->addWidget(dateLabel, 0, 0);
    fields->addWidget(dateEdit_, 0, 1);
    fields->addWidget(latestLabel, 1, 0);
    fields->addWidget(latest, 1, 1);
    fields->addWidget(latestCheck_, 2, 1);
    const TDialogButtons buttons = MakeDialogButtons(this, QStringLiteral("&OK"));
    connect(buttons.OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(buttons.Help, &QPushButton::clicked, this, [] { ShowHelpTopic(6113); });
    connect(dateEdit_, &TDateEdit::OnExit, this, &TBaseDateDlg::DateEditExit);
    // The clicked signal comes from the user's click, not from setChecked, so DateEditExit can set
    // the box without running LatestCheckClick.
    connect(latestCheck_, &QCheckBox::clicked, this, &TBaseDateDlg::LatestCheckClick);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons.Layout);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

TBaseDateDlg::~TBaseDateDlg() {
    // Runs while this object is still whole, before the base class deletes the child widgets.
    DisconnectFields(this);
}

std::string TBaseDateDlg::BaseDate() const {
    return dateEdit_->DateNow();
}

void TBaseDateDlg::DateEditExit() {
    std::string date = dateEdit_->DateNow();
    // An empty field stays empty, and with no dates there is nothing to move to.
    if (date.empty() || prices_.DateCount == 0) return;
    int position = 0;
    prices_.FindNearestDate(date, position);
    dateEdit_->SetDateNow(prices_.GetDateText(position));
    // Reads the field back, so the box follows the date after the move and not the one typed.
    latestCheck_->setChecked(dateEdit_->DateNow() == latestDate_);
}

void TBaseDateDlg::LatestCheckClick() {
    // Clearing the box leaves the date as it is.
    if (latestCheck_->isChecked()) dateEdit_->SetDateNow(latestDate_);
}

void TBaseDateDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreDialog(*this);
}
