/*
 * Runs one modal dialog in two roles: choosing a data file for a list entry, or showing an entry
 * before it is deleted. Kind, Mode and Entry must be set before PrepareDialog, which fills the
 * fields from them; FormShow, run from showEvent, then sets the title, button text and help topic.
 * An accepted choice in the name box goes into Entry at once, before OK, so Entry counts only when
 * the dialog was accepted.
 */
#include "AssocFileDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "DialogKit.h"
#include "FileKinds.h"
#include "FileLists.h"
#include "FileUtil.h"
#include "Folders.h"
#include "Globals.h"
#include "MessageBox.h"
#include "Portfolio.h"
#include "QtText.h"
#include "TextCompare.h"

TAssocFileDlg& AssocFileDlg() {
    // The guarded pointer turns null when the dialog is destroyed, for instance along with its
    // parent, so a later call makes a new dialog instead of returning a dead one.
    static QPointer<TAssocFileDlg> dialog;
    if (dialog.isNull()) dialog = new TAssocFileDlg(ApplicationMainForm());
    return *dialog;
}

TAssocFileDlg::TAssocFileDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TAssocFileDlg"));
    setWindowTitle(QStringLiteral("Associated File Name"));
    fileBox_ = new QGroupBox(this);
    fileBox_->setObjectName(QStringLiteral("FileBox"));
    lFilePath_ = new QLabel(fileBox_);
    lFilePath_->setObjectName(QStringLiteral("LFilePath"));
    nameBox_ = new QComboBox(fileBox_);
    nameBox_->setObjectName(QStringLiteral("NameBox"));
    nameBox_->setToolTip(QStringLiteral("Select file name"));
    nameBox_->setMinimumContentsLength(20);
    description_ = new QLineEdit(fileBox_);
    description_->setObjectName(QStringLiteral("Description"));
    description_->setToolTip(QStringLiteral("File description"));
    description_->setReadOnly(true);
    auto* grid = new QGridLayout(fileBox_);
    grid->addWidget(lFilePath_, 0, 1);
    grid->addWidget(MakeLabel(fileBox_, "LName", QStringLiteral("&Name"), nameBox_), 1, 0);
    grid->addWidget(nameBox_, 1, 1);
    grid->addWidget(
        MakeLabel(fileBox_, "LDescription", QStringLiteral("&Description"), description_), 2, 0);
    grid->addWidget(description_, 2, 1);
    const TDialogButtons buttons = MakeDialogButtons(this, QStringLiteral("&OK"));
    okBtn_ = buttons.OK;
    cancelBtn_ = buttons.Cancel;
    connect(buttons.Help, &QPushButton::clicked, this, &TAssocFileDlg::HelpBtnClick);
    connect(okBtn_, &QPushButton::clicked, this, &TAssocFileDlg::OKBtnClick);
    // Qt sends activated only for a choice by the user, so the setCurrentIndex calls in
    // PrepareDialog and NameBoxChange do not run the handler again.
    connect(nameBox_, &QComboBox::activated, this, &TAssocFileDlg::NameBoxChange);
    OnEnter(nameBox_, [this] {
        if (NameChosen) okBtn_->setFocus();
    });
    StackOverButtons(this, {fileBox_}, buttons);
}

TAssocFileDlg::~TAssocFileDlg() {
    DisconnectFields(this);
}

std::string TAssocFileDlg::FileDescription(int kind, const std::string& name) {
    // A name that fails this check is never joined to the folder path, so nothing is read for it.
    if (!IsPlainFileName(name)) return "[File not found]";
    const std::string path =
        AddBackslash(DataPaths[kind]) + name + "." + KindsTable.Extension[kind];
    const std::string found = FindFileNoCase(path);
    return TPortfolio::ReadDescription(found.empty() ? path : found);
}

const TAssocFiles& TAssocFileDlg::List() const {
    return Kind == KindBank ? *CurrentPortfolio.BankFiles : *CurrentPortfolio.PortFiles;
}

void TAssocFileDlg::PrepareDialog() {
    fileBox_->setTitle(ToQString(std::string(KindsTable.FolderName[Kind]) + " file"));
    ShowDataFolder(lFilePath_, Kind, nameBox_->sizeHint().width());
    const std::string ext = KindsTable.Extension[Kind];
    nameBox_->clear();
    // A deletion must show the stored name even when its file has gone from the folder. An
    // editable box takes any text, while a plain list can only show an item it holds.
    nameBox_->setEditable(Mode == 2);
    if (Mode == 2) {
        nameBox_->setEditText(PathToQString(Entry.FileName));
    } else {
        for (const std::string& file : DataFilesOfKind(Kind))
            if (Kind != KindPortfolio || !IsOpenFileName(KindPortfolio, file))
                nameBox_->addItem(PathToQString(file));
        // The items carry the extension but Entry does not, so it is added for the search: with
        // the extension "xyz", "abc" is looked up as "abc.xyz". MatchFixedString ignores case, and
        // a name not found gives -1, which leaves nothing selected.
        nameBox_->setCurrentIndex(
            Entry.FileName.empty() ? -1
                                   : nameBox_->findText(PathToQString(Entry.FileName + "." + ext),
                                                        Qt::MatchFixedString));
    }
    description_->setText(
        Entry.FileName.empty() ? QString() : ToQString(FileDescription(Kind, Entry.FileName)));
    NameChosen = !Entry.FileName.empty();
}

void TAssocFileDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TAssocFileDlg::FormShow() {
    CentreDialog(*this);
    // The same instance serves both modes, so the disabled box and the Delete caption of an
    // earlier deletion are undone first.
    fileBox_->setEnabled(true);
    okBtn_->setText(QStringLiteral("&OK"));
    const bool bank = Kind == KindBank;
    if (Mode == 2) {
        setWindowTitle(QStringLiteral("Delete associated file"));
        helpContext_ = bank ? 3193 : 3183;
        okBtn_->setText(QStringLiteral("Delete"));
        fileBox_->setEnabled(false);
        cancelBtn_->setFocus();
        return;
    }
    setWindowTitle(QStringLiteral("Add associated file"));
    helpContext_ = bank ? 3191 : 3181;
    nameBox_->setFocus();
}

// A file already on the list is refused, whatever the case of its name.
void TAssocFileDlg::NameBoxChange() {
    const std::string name = FileNameNoExt(PathFromQString(nameBox_->currentText()));
    if (!name.empty() && List().FileInUse(name, Entry.FileName)) {
        ShowStandardMessage(0);
        const std::string ext = KindsTable.Extension[Kind];
        // Entry still holds the last accepted file, so the box goes back to it, or to no selection
        // if there is none. Entry and the description stay as they were.
        nameBox_->setCurrentIndex(
            Entry.FileName.empty() ? -1
                                   : nameBox_->findText(PathToQString(Entry.FileName + "." + ext),
                                                        Qt::MatchFixedString));
    } else if (!name.empty()) {
        Entry.FileName = name;
        description_->setText(ToQString(FileDescription(Kind, name)));
    }
    // Read after any reset above, so a refused first choice leaves it false and Enter does not
    // move on to OK.
    NameChosen = !nameBox_->currentText().isEmpty();
}

void TAssocFileDlg::OKBtnClick() {
    if (RefuseIncomplete({{nameBox_, nameBox_->currentText().isEmpty()}})) return;
    accept();
}

void TAssocFileDlg::HelpBtnClick() {
    ShowHelpTopic(helpContext_);
}
