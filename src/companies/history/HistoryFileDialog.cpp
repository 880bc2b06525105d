/*
 * Pairs a company name with a data source and turns the pair into the name of a history file.
 * Showing the dialog refills both boxes, then runs the name handler once. That handler settles the
 * company and its code, the source handler settles SourceIndex, and both end by working out
 * FileName again. OK tests the same state and closes the dialog only when nothing is missing or
 * refused. Choosing a name can also change a code in the open companies file, even if the dialog
 * is then cancelled.
 */
#include "HistoryFileDialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "Companies.h"
#include "DataSources.h"
#include "DesktopFonts.h"
#include "DialogFields.h"
#include "DownloadList.h"
#include "EditKeys.h"
#include "FileKinds.h"
#include "HelpTopic.h"
#include "HistoryFileName.h"
#include "MessageBox.h"
#include "QtText.h"
#include "SwitchServices.h"
#include "WindowPlace.h"

namespace {

constexpr int HelpContext = 3217;

QLabel* ValueLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(QStringLiteral("-"), parent);
    label->setObjectName(QString::fromLatin1(name));
    // Codes and file names appear exactly as they are; a label left to detect rich text could read
    // one as markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

THistoryFileDlg::THistoryFileDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("THistoryFileDlg"));
    setWindowTitle(QStringLiteral("Download Price History"));
    ApplyClassicFont(*this);

    auto* companyGroup = new QGroupBox(QStringLiteral("Select company"), this);
    nameBox_ = new QComboBox(companyGroup);
    nameBox_->setObjectName(QStringLiteral("NameBox"));
    nameBox_->setMinimumContentsLength(24);
    codeLabel_ = ValueLabel(companyGroup, "CodeLabel");
    auto* companyForm = new QFormLayout(companyGroup);
    companyForm->addRow(QStringLiteral("&Name"), nameBox_);
    companyForm->addRow(QStringLiteral("Code:"), codeLabel_);

    auto* sourceGroup = new QGroupBox(QStringLiteral("Download from"), this);
    sourceBox_ = new QComboBox(sourceGroup);
    sourceBox_->setObjectName(QStringLiteral("SourceBox"));
    sourceBox_->setEditable(true);
    // Typed text must not become an entry, since a row's position in this box is its source
    // number.
    sourceBox_->setInsertPolicy(QComboBox::NoInsert);
    sourceBox_->setMinimumContentsLength(16);
    fileLabel_ = ValueLabel(sourceGroup, "FileLabel");
    auto* sourceForm = new QFormLayout(sourceGroup);
    sourceForm->addRow(QStringLiteral("Data &source"), sourceBox_);
    sourceForm->addRow(QStringLiteral("File to download:"), fileLabel_);

    const TDialogButtons buttons = MakeDialogButtons(this, QStringLiteral("OK"));
    okBtn_ = buttons.OK;
    StackOverButtons(this, {companyGroup, sourceGroup}, buttons);

    connect(nameBox_, &QComboBox::currentIndexChanged, this, &THistoryFileDlg::NameBoxChange);
    // A source typed in the box is chosen when it is one of the list's.
    connect(sourceBox_, &QComboBox::editTextChanged, this, &THistoryFileDlg::SourceBoxChange);
    connect(okBtn_, &QPushButton::clicked, this, &THistoryFileDlg::OKBtnClick);
    connect(buttons.Help, &QPushButton::clicked, this, [] { ShowHelpTopic(HelpContext); });
    OnEnter(nameBox_, [this] {
        if (nameBox_->currentIndex() >= 0) okBtn_->setFocus();
    });
    OnEnter(sourceBox_, [this] {
        if (SourceIndex >= 0) okBtn_->setFocus();
    });
}

void THistoryFileDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
    CentreDialog(*this);
}

void THistoryFileDlg::FormShow() {
    {
        // Both boxes stay silent while they are refilled: otherwise the handlers would run on
        // half-filled lists, and SourceBoxChange would overwrite SourceIndex before it is read
        // below.
        const QSignalBlocker quiet(nameBox_);
        const QSignalBlocker quietSources(sourceBox_);
        nameBox_->clear();
        for (const std::string& name : Names)
            nameBox_->addItem(ToQString(name));
        // A name that is not found gives -1, so nothing is selected and NameBoxChange returns at
        // once, leaving the dashes set below.
        nameBox_->setCurrentIndex(nameBox_->findText(ToQString(InitialName), Qt::MatchExactly));
        sourceBox_->clear();
        // The dash takes row 0, so source n stands on row n and SourceIndex serves as the row
        // number.
        sourceBox_->addItem(QStringLiteral("-"));
        for (int n = 1; n <= MasterFiles.SourceCount; ++n)
            sourceBox_->addItem(ToQString(MasterFiles.Source(n).Name));
        if (SourceIndex == -1) SourceIndex = MasterFiles.CurrentSource;
        // With 3 sources, a SourceIndex of 4 becomes -1 and selects no row, while 0 stays and
        // selects the dash.
        if (SourceIndex < -1 || SourceIndex > MasterFiles.SourceCount) SourceIndex = -1;
        sourceBox_->setCurrentIndex(SourceIndex);
        if (SourceIndex < 0) sourceBox_->setEditText(QString());
    }
    codeLabel_->setText(QStringLiteral("-"));
    fileLabel_->setText(QStringLiteral("-"));
    NameBoxChange();
}

void THistoryFileDlg::NameBoxChange() {
    if (nameBox_->currentIndex() < 0) return;
    const std::string name = FromQString(nameBox_->currentText());
    ChosenName = name;
    Company = std::max(Companies.IndexOfName(name), 0);
    std::string listCode;
    // The source's own download list comes first; the code stored with the company is used only
    // when that list gives none.
    if (MasterFiles.Holds(SourceIndex)) {
        DownloadList.SelectList(SourceIndex);
        listCode = DownloadList.CodeOfName(name);
    }
    if (!listCode.empty()) {
        code_ = listCode;
        // The company takes the code its data source knows it by; the file then needs saving.
        std::string& stored = Companies.Prices.Company[Company].Code;
        // Record 0 stands for no company and is not written, and an equal code does not mark the
        // file as changed.
        if (Company > 0 && stored != listCode) {
            stored = listCode;
            GenSwitch().FileChanged(KindCompanies);
        }
    } else {
        code_ = Company > 0 ? Companies.Prices.Company[Company].Code : "";
    }
    codeLabel_->setText(code_.empty() ? QStringLiteral("-") : ToQString(code_));
    WorkOutFileName();
}

void THistoryFileDlg::SourceBoxChange() {
    // The match ignores case but needs the whole text, so a partly typed name gives -1, no source.
    SourceIndex = sourceBox_->findText(sourceBox_->currentText(), Qt::MatchFixedString);
    WorkOutFileName();
}

void THistoryFileDlg::WorkOutFileName() {
    const bool chosen = Company > 0 || MasterFiles.Holds(SourceIndex);
    // With the extension "csv", the code "AB." gives "AB_.csv"; a code that is not plain gives an
    // empty name, shown as a dash.
    FileName = chosen && MasterFiles.Holds(SourceIndex)
                   ? HistoryFileName(code_, MasterFiles.Source(SourceIndex))
                   : "";
    fileLabel_->setText(FileName.empty() ? QStringLiteral("-") : PathToQString(FileName));
}

std::string THistoryFileDlg::DownloadRefusal() const {
    if (Company > 0 && code_.empty())
        return "No code name entered for " + FromQString(nameBox_->currentText());
    // Without a source there is nothing to refuse here; a choice not yet made is left to
    // OKBtnClick.
    if (!MasterFiles.Holds(SourceIndex)) return "";
    const TMasterFile& source = MasterFiles.Source(SourceIndex);
    if (source.Method != MethodInternet)
        return "Download method for " + source.Name + " is not Internet";
    if (source.HistsLocation.empty())
        return "Download location for histories for " + source.Name + " is blank";
    // The code names the file in the download folder and on the web site.
    if (!IsPlainHistoryCode(code_))
        return "The code " + code_ +
               " cannot name a file to download: a code may not hold \"/\", \"\\\", \"..\", "
               "\"?\", \"#\", \"%\" or control characters";
    return "";
}

void THistoryFileDlg::OKBtnClick() {
    QWidget* missing = nullptr;
    if (nameBox_->currentIndex() < 0)
        missing = nameBox_;
    else if (SourceIndex < 0)
        missing = sourceBox_;
    // The focus moves before any message, to the name box first when both choices are missing. A
    // refusal is shown ahead of the general message.
    if (missing) SetFocusSafe(missing);
    if (const std::string refusal = DownloadRefusal(); !refusal.empty()) {
        ShowTaskMessage("Cannot Download", refusal, true, mbOK, mtWarning);
        return;
    }
    if (missing) {
        ShowStandardMessage(2);
        return;
    }
    accept();
}

// Accepting and rejecting both end here. The box is emptied without a signal, so ChosenName,
// Company and FileName keep their values for the caller.
void THistoryFileDlg::done(int result) {
    const QSignalBlocker quiet(nameBox_);
    nameBox_->clear();
    QDialog::done(result);
}
