/*
 * Shows the general download options and writes each change by the user straight into the shared
 * settings MasterFiles, MiscDown and MiscOper, so there is no separate store step on this page.
 * LoadPage() goes the other way, from the settings to the controls, when the page is built and
 * after a reset. While code sets the controls, loading_ is true and the toggled handlers do
 * nothing. The handlers also raise flags on host_ that say what kind of change was made.
 */
#include "MiscDownPage.h"

#include <QLabel>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "DataSources.h"
#include "DialogFields.h"
#include "DownloadOptionsDialog.h"
#include "DownloadSwitch.h"
#include "OperationSettings.h"
#include "OptionPage.h"
#include "QtText.h"

TOptionsMiscDown::TOptionsMiscDown(TOptDownDlg* host) : TChildForm(host), host_(host) {
    setObjectName(QStringLiteral("TOptionsMiscDown"));
    setWindowTitle(QStringLiteral("Options: Download General"));

    auto* sourceGroup = new QGroupBox(QStringLiteral(" Normal download source "), this);
    downSourceBox_ = Named(new QComboBox(sourceGroup), "DownSourceBox");
    (new QVBoxLayout(sourceGroup))->addWidget(downSourceBox_);

    auto* updateGroup = new QGroupBox(QStringLiteral(" Update files by "), this);
    upNameBtn_ = Named(new QRadioButton(QStringLiteral("&Name"), updateGroup), "UpNameBtn",
                       "Match long names (eg.Barclays Bank) when updating");
    upCodeBtn_ = Named(new QRadioButton(QStringLiteral("&Code name"), updateGroup), "UpCodeBtn",
                       "Match code names (eg.BARC) when updating");
    resetBox_ = Named(new QCheckBox(QStringLiteral("&Reset"), this), "ResetBox",
                      "Reset answers to standard values");
    auto* updateRow = new QHBoxLayout(updateGroup);
    updateRow->addWidget(upNameBtn_);
    updateRow->addWidget(upCodeBtn_);

    auto* askGroup = new QGroupBox(QStringLiteral(" Ask to do download "), this);
    askProgBtn_ =
        Named(new QCheckBox(QStringLiteral("On starting &program"), askGroup), "AskProgBtn");
    askDownBtn_ =
        Named(new QCheckBox(QStringLiteral("On opening &download list"), askGroup), "AskDownBtn");
    auto* askRow = new QVBoxLayout(askGroup);
    askRow->addWidget(askProgBtn_);
    askRow->addWidget(askDownBtn_);

    auto* namesGroup = new QGroupBox(QStringLiteral(" Update download list names "), this);
    frequencyBox_ = Named(new QComboBox(namesGroup), "FrequencyBox");
    // The position in this list is the value stored in NamesInterval ("1 week" is 2), so the order
    // must stay, and the limit of 8 in LoadPage() must match the last entry.
    for (const char* item : {"-", "1 day", "1 week", "2 weeks", "1 month", "2 month", "3 months",
                             "6 months", "1 year"})
        frequencyBox_->addItem(QString::fromLatin1(item));
    (new QFormLayout(namesGroup))->addRow(QStringLiteral("&Every"), frequencyBox_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageHeading("Miscellaneous:"));
    layout->addWidget(sourceGroup);
    layout->addWidget(updateGroup);
    layout->addWidget(resetBox_);
    layout->addWidget(askGroup);
    layout->addWidget(namesGroup);
    layout->addStretch();

    LoadPage();

    // QComboBox::activated comes only from the user's choice, not from setCurrentIndex(), so this
    // handler needs no loading_ test. The new source is stored before the notification, so whoever
    // reads CurrentSource in response finds the new one.
    connect(downSourceBox_, &QComboBox::activated, this, [this](int index) {
        MasterFiles.CurrentSource = index;
        TDownSwitch::Instance().NotifySourceChanged();
        MiscOper.UpdateCount = 0;
        host_->ReindexNames = true;
        Uncheck();
    });
    // The two radio buttons share a parent and exclude each other, so a choice of either one
    // toggles this button, and one handler covers both.
    connect(upCodeBtn_, &QRadioButton::toggled, this, [this](bool on) {
        if (loading_) return;
        MiscDown.UpdateByCode = on;
        host_->ResortIndex = true;
        Uncheck();
    });
    for (QCheckBox* box : {askProgBtn_, askDownBtn_})
        connect(box, &QCheckBox::toggled, this, [this] {
            if (loading_) return;
            MiscDown.PromptOnStart = askProgBtn_->isChecked();
            MiscDown.PromptOnList = askDownBtn_->isChecked();
            host_->SettingsChanged = true;
            Uncheck();
        });
    connect(frequencyBox_, &QComboBox::activated, this, [this](int index) {
        MiscDown.NamesInterval = index;
        host_->ReindexNames = true;
        Uncheck();
    });
    // Only ticking the box resets; unticking changes nothing. The tick then stays until the user
    // changes another setting. The source chosen lives in MasterFiles and is not reset.
    connect(resetBox_, &QCheckBox::toggled, this, [this](bool on) {
        if (!on || loading_) return;
        TOptMiscDown defaults;
        // NamesDate is not a choice made on this page, so it is carried over before the defaults
        // replace the whole structure.
        defaults.NamesDate = MiscDown.NamesDate;
        MiscDown = defaults;
        LoadPage();
        host_->SettingsChanged = true;
    });
}

// Called after a change by the user, since the settings may then no longer be the standard ones
// that the tick stands for.
void TOptionsMiscDown::Uncheck() {
    loading_ = true;
    resetBox_->setChecked(false);
    loading_ = false;
}

void TOptionsMiscDown::LoadPage() {
    loading_ = true;
    downSourceBox_->clear();
    downSourceBox_->addItem(QStringLiteral("Manual"));
    // Sources are numbered from 1 and "Manual" takes index 0, so a list index is also the value of
    // CurrentSource.
    for (int n = 1; n <= MasterFiles.SourceCount; ++n)
        downSourceBox_->addItem(ToQString(MasterFiles.Source(n).Name));
    // A stored number outside the list is corrected in the settings themselves: with 3 sources, 5
    // becomes 0, "Manual".
    if (MasterFiles.CurrentSource < 0 || MasterFiles.CurrentSource > MasterFiles.SourceCount)
        MasterFiles.CurrentSource = 0;
    downSourceBox_->setCurrentIndex(MasterFiles.CurrentSource);
    if (MiscDown.NamesInterval < 0 || MiscDown.NamesInterval > 8) MiscDown.NamesInterval = 0;
    frequencyBox_->setCurrentIndex(MiscDown.NamesInterval);
    (MiscDown.UpdateByCode ? upCodeBtn_ : upNameBtn_)->setChecked(true);
    // The handler of these two boxes stores both at once. Without loading_, setting the first
    // would overwrite PromptOnList with the old state of the second box before the next line reads
    // it.
    askProgBtn_->setChecked(MiscDown.PromptOnStart);
    askDownBtn_->setChecked(MiscDown.PromptOnList);
    loading_ = false;
}
