/*
 * Lets the user choose where portfolio prices come from and, for the companies files, which date
 * to use. The constructor builds the controls, but the source list is filled each time the dialog
 * is shown, from the shared MasterFiles. ApplyRules then keeps the date controls in step with the
 * source and the radio buttons. OK copies the choices into the public fields, and the source into
 * MasterFiles as well, before the dialog closes; callers read those fields afterwards.
 * AllowCompanies must be set before the dialog is shown, because it shifts every position in the
 * list.
 */
#include "PortfolioUpdateDialog.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "DataSources.h"
#include "DateTimeEdits.h"
#include "DialogKit.h"
#include "QtText.h"

TUpdatePortDlg::TUpdatePortDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TUpdatePortDlg"));
    setWindowTitle(QStringLiteral("Update portfolio"));
    setProperty("helpContext", 2093);

    auto* sourceGroup = new QGroupBox(QStringLiteral("Update from"), this);
    sourceGroup->setObjectName(QStringLiteral("SourceGroup"));
    sourceBox_ = MakeList(sourceGroup, "SourceBox");
    sourceBox_->setToolTip(QStringLiteral("Select source of prices"));
    auto* sourceForm = new QFormLayout(sourceGroup);
    sourceForm->addRow(MakeLabel(sourceGroup, "SourceLabel", QStringLiteral("&Source"), sourceBox_),
                       sourceBox_);

    dateBox_ = new QGroupBox(QStringLiteral("Date to use"), this);
    dateBox_->setObjectName(QStringLiteral("DateBox"));
    latestDateBtn_ = new QRadioButton(QStringLiteral("&Latest date"), dateBox_);
    latestDateBtn_->setObjectName(QStringLiteral("LatestDateBtn"));
    latestDateBtn_->setToolTip(QStringLiteral("Include entries for all dates"));
    latestDateBtn_->setChecked(true);
    earlierDateBtn_ = new QRadioButton(QStringLiteral("&Earlier date"), dateBox_);
    earlierDateBtn_->setObjectName(QStringLiteral("EarlierDateBtn"));
    earlierDateBtn_->setToolTip(QStringLiteral("Only include entries made up to specified date"));
    dateEdit_ = new TDateEdit(dateBox_);
    dateEdit_->setObjectName(QStringLiteral("DateEdit"));
    // The field has no caption of its own: a message names it by its button.
    dateEdit_->setAccessibleName(QStringLiteral("Earlier date"));
    dateEdit_->SetBaseYear(1950);
    auto* dateLayout = new QVBoxLayout(dateBox_);
    dateLayout->addWidget(latestDateBtn_);
    auto* earlier = new QHBoxLayout;
    earlier->addWidget(earlierDateBtn_);
    earlier->addWidget(dateEdit_);
    earlier->addStretch();
    dateLayout->addLayout(earlier);

    const TDialogButtons buttons = MakeDialogButtons(this, QStringLiteral("OK"));
    okBtn_ = buttons.OK;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sourceGroup);
    layout->addWidget(dateBox_);
    layout->addLayout(buttons.Layout);

    connect(okBtn_, &QPushButton::clicked, this, &TUpdatePortDlg::OKBtnClick);
    connect(buttons.Help, &QPushButton::clicked, this, &TUpdatePortDlg::HelpBtnClick);
    // Connected last, so that setting up the controls doesn't run ApplyRules early. One radio
    // button is enough to watch: the two share a parent and exclude each other, so checking either
    // one toggles this one.
    connect(sourceBox_, &QComboBox::currentIndexChanged, this, &TUpdatePortDlg::ApplyRules);
    connect(latestDateBtn_, &QRadioButton::toggled, this, &TUpdatePortDlg::ApplyRules);
}

void TUpdatePortDlg::SetPriceDate(const std::string& date) {
    PriceDate = date;
    dateEdit_->SetDateNow(date);
}

void TUpdatePortDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TUpdatePortDlg::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Empties the list once the dialog is hidden and inactive. The choice isn't lost, since
    // OKBtnClick stores it before calling accept(), and FormShow fills the list again at the next
    // showing.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && !isVisible())
        sourceBox_->clear();
}

void TUpdatePortDlg::FormShow() {
    CentreDialog(*this);
    // Clearing and filling the list would fire currentIndexChanged for passing states; with
    // signals blocked, ApplyRules runs just once, on the final selection.
    sourceBox_->blockSignals(true);
    sourceBox_->clear();
    if (AllowCompanies) sourceBox_->addItem(QStringLiteral("Companies files"));
    for (int n = 1; n <= MasterFiles.SourceCount; ++n)
        sourceBox_->addItem(ToQString(MasterFiles.Source(n).Name));
    int& current = MasterFiles.CurrentSource;
    // The stored source may no longer fit the list, so one outside 0 to SourceCount falls back to
    // 0. As current is a reference, this corrects the shared setting too.
    if (current < 0 || current > MasterFiles.SourceCount) current = 0;
    // With the companies entry at position 0, source 3 sits at index 3; without it, at index 2.
    // Source 0 then becomes -1, which selects nothing and makes the user choose before OK goes
    // through.
    sourceBox_->setCurrentIndex(AllowCompanies ? current : current - 1);
    sourceBox_->blockSignals(false);
    ApplyRules();
    okBtn_->setFocus();
}

void TUpdatePortDlg::ApplyRules() {
    // Index 0 means the companies files only when that entry is in the list; otherwise it is the
    // first data source, which has no date to choose.
    const bool companies = AllowCompanies && sourceBox_->currentIndex() == 0;
    dateBox_->setVisible(companies);
    dateEdit_->setEnabled(earlierDateBtn_->isChecked());
}

void TUpdatePortDlg::OKBtnClick() {
    // Moves the focus off the date field first, so that its focus-out handling has run before the
    // date is read.
    okBtn_->setFocus();
    if (RefuseIncomplete({{sourceBox_, sourceBox_->currentIndex() < 0},
                          {dateEdit_, dateEdit_->DateNow().empty()}}))
        return;
    // Reverses the shift made in FormShow: without the companies entry, index 2 is source 3; with
    // it, the index is the source number itself.
    MasterFiles.CurrentSource = sourceBox_->currentIndex() + (AllowCompanies ? 0 : 1);
    Source = MasterFiles.CurrentSource;
    PriceDate = dateEdit_->DateNow();
    LatestDate = latestDateBtn_->isChecked();
    accept();
}

void TUpdatePortDlg::HelpBtnClick() {
    ShowHelpTopic(property("helpContext").toInt());
}
