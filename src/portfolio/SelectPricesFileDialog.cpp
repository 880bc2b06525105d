/*
 * Fills a list with the companies files in the data folder and turns the user's pick into the open
 * file. Showing the dialog rebuilds the list and preselects the open file if it is listed; hiding
 * empties it. ChosenFile carries the pick from the list handlers to OK, which in turn refuses an
 * empty choice and two index files, opens the file if it is not open yet, and checks that it has
 * room. A refusal returns before accept, so the dialog stays up for another choice.
 */
#include "SelectPricesFileDialog.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Companies.h"
#include "DialogKit.h"
#include "FileKinds.h"
#include "FileLists.h"
#include "FileUtil.h"
#include "Folders.h"
#include "Globals.h"
#include "MessageBox.h"
#include "QtText.h"
#include "SwitchServices.h"
#include "TextCompare.h"
#include "Win1252.h"

namespace {

std::string Extension() {
    return KindsTable.Extension[KindCompanies];
}

} // namespace

TSelectPricesFileDialog::TSelectPricesFileDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TSelectPricesFileDialog"));
    setWindowTitle(QStringLiteral("Add security name to Companies file"));
    pathLabel_ = new QLabel(this);
    pathLabel_->setObjectName(QStringLiteral("PathLabel"));
    fileBox_ = MakeList(this, "FileBox");
    fileBox_->setMinimumWidth(QFontMetrics(font()).horizontalAdvance(QLatin1Char('M')) * 20);
    const TDialogButtons buttons = MakeDialogButtons(this, QStringLiteral("OK"));
    okBtn_ = buttons.OK;
    QPushButton* helpBtn = buttons.Help;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeLabel(this, "LFile", QStringLiteral("Companies &file"), fileBox_));
    layout->addWidget(fileBox_);
    layout->addWidget(pathLabel_);
    layout->addLayout(buttons.Layout);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(okBtn_, &QPushButton::clicked, this, &TSelectPricesFileDialog::OKBtnClick);
    connect(helpBtn, &QPushButton::clicked, this, &TSelectPricesFileDialog::HelpBtnClick);
    // Qt emits activated on a user's choice and not when code sets the index, so filling the list
    // in FormActivate does not run the handler.
    connect(fileBox_, &QComboBox::activated, this, &TSelectPricesFileDialog::FileBoxChange);
    // Enter first takes the current item into ChosenFile, then moves on to OK if there is a file
    // to accept.
    OnEnter(fileBox_, [this] {
        FileBoxChange();
        if (!ChosenFile.empty()) SetFocusSafe(okBtn_);
    });
}

void TSelectPricesFileDialog::showEvent(QShowEvent* event) {
    FormActivate();
    QDialog::showEvent(event);
    CentreDialog(*this);
}

void TSelectPricesFileDialog::hideEvent(QHideEvent* event) {
    FormDeactivate();
    QDialog::hideEvent(event);
}

void TSelectPricesFileDialog::FormActivate() {
    ChosenFile = FileOpen[KindCompanies] ? DocumentFileName(KindCompanies) : "";
    fileBox_->clear();
    for (const std::string& file : DataFilesOfKind(KindCompanies))
        fileBox_->addItem(PathToQString(file));
    ShowDataFolder(pathLabel_, KindCompanies,
                   std::max(fileBox_->width(), fileBox_->minimumWidth()));
    fileBox_->setCurrentIndex(fileBox_->findText(PathToQString(ChosenFile), Qt::MatchExactly));
    // findText gives -1 when the open file is not in the list; clearing ChosenFile then keeps it
    // in step with the blank list, and OK asks for a choice.
    if (fileBox_->currentIndex() < 0) ChosenFile.clear();
    fileBox_->setFocus();
}

// Emptying the list leaves ChosenFile alone, so the caller can still read it after OK has hidden
// the dialog.
void TSelectPricesFileDialog::FormDeactivate() {
    fileBox_->clear();
}

void TSelectPricesFileDialog::FileBoxChange() {
    if (fileBox_->currentIndex() < 0) return;
    ChosenFile = CutUtf8(PathFromQString(fileBox_->currentText()), 16);
}

// Returns true when it has refused the file and shown the message. Letter case is ignored, so the
// stem "rpi" also catches a file called RPI.
bool TSelectPricesFileDialog::RefuseIndexFile(const std::string& stem, const char* heading,
                                              const char* kind) {
    const std::string file = stem + "." + Extension();
    if (!SameTextNoCase(ChosenFile, file)) return false;
    ShowTaskMessage(heading,
                    std::string("Cannot add security to ") + kind + " file [" + FileNameText(file) +
                        "]",
                    true, mbOK, mtWarning);
    fileBox_->setFocus();
    return true;
}

void TSelectPricesFileDialog::OKBtnClick() {
    if (RefuseIncomplete({{fileBox_, ChosenFile.empty()}})) return;
    if (RefuseIndexFile("rpi", "Cannot Add Security", "RPI") ||
        RefuseIndexFile("cpi", "Cannot Add Security", "CPI"))
        return;
    if (!IsOpenFileName(KindCompanies, ChosenFile)) {
        // The open companies file is offered for saving before another takes its place.
        const std::string path = AddBackslash(DataPaths[KindCompanies]) + ChosenFile;
        const bool opened = GenSwitch().OpenNamedFile(KindCompanies, path);
        // The commands and the file bar are refreshed before the result is tested, so they are
        // brought up to date after a failed open too.
        GenSwitch().UpdateCommands();
        GenSwitch().UpdateFileBar(KindCompanies);
        if (!opened) {
            fileBox_->setFocus();
            return;
        }
    }
    // Tested after the open, because the count must be that of the chosen file and not of the one
    // it replaced. A full file stays open when it is refused here.
    if (Companies.Prices.CompanyCount >= MaxCompanies) {
        ShowTaskMessage("Companies File Full",
                        "Companies file [" + FileNameText(ChosenFile) + "] is full." + "\r\r" +
                            "Cannot add security name.",
                        true, mbOK, mtWarning);
        fileBox_->setFocus();
        return;
    }
    accept();
}

void TSelectPricesFileDialog::HelpBtnClick() {
    ShowHelpTopic(3121);
}
