/*
 * Shows a proposed name and description for a new bank file, lets the user change both, and hands
 * them back in the same two public fields. The caller sets ProposedName and AccountDescription
 * before showing the dialog; FormShow copies them into the edits and lists the bank files already
 * there. Typing in the name is tidied at once, while the check against files on disk waits until
 * the field is left. OK writes both texts back, cut to their length limits.
 */
#include "SeparateBankFileDialog.h"

#include <filesystem>

#include <QGroupBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "DialogKit.h"
#include "DocumentTextFields.h"
#include "FileKinds.h"
#include "FileLists.h"
#include "FileUtil.h"
#include "Folders.h"
#include "MessageBox.h"
#include "QtText.h"

namespace {

const char* const Instructions =
    "You are loading a Brandlewick 2 style Accounts file.\n"
    "They have the bank accounts as part of the portfolio.\n\n"
    "Each bank account is now put into a separate file. "
    "This means that one bank account (file) can be used by any number of "
    "portfolios, which is much more versatile.\n\n"
    "The program will show you a sequentially numbered file name (eg. "
    "bank0003) for each bank file at the top of this form. "
    "Either accept that name or type in a different name (eg. midwest). "
    "Then click OK.";

// Characters a bank file's name may not hold.
constexpr std::string_view Refused = "\"*?+=;:[]<>,./\\| ";

} // namespace

TBW2AssocFileDlg::TBW2AssocFileDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TBW2AssocFileDlg"));
    setWindowTitle(QStringLiteral("Create Separate Bank File"));
    auto* panel = new QPlainTextEdit(QString::fromLatin1(Instructions), this);
    panel->setObjectName(QStringLiteral("InstructionsMemo"));
    // Disabled, the instructions cannot be edited or take the focus, so tabbing goes straight to
    // the fields.
    panel->setEnabled(false);
    // The instructions show whole, without scrolling.
    const QFontMetrics metrics(panel->font());
    panel->setFixedSize(metrics.averageCharWidth() * 64, metrics.lineSpacing() * 12);

    auto* details = new QGroupBox(QStringLiteral("Details"), this);
    details->setObjectName(QStringLiteral("DetailsBox"));
    nameEdit_ = new QLineEdit(details);
    nameEdit_->setObjectName(QStringLiteral("NameEdit"));
    nameEdit_->setToolTip(QStringLiteral("Type in Bank new file name, if necessary"));
    nameEdit_->setMaxLength(16);
    lExtension_ = new QLabel(details);
    lExtension_->setObjectName(QStringLiteral("LExtension"));
    descEdit_ = new QLineEdit(details);
    descEdit_->setObjectName(QStringLiteral("DescEdit"));
    descEdit_->setToolTip(QStringLiteral("Description of Bank file"));
    descEdit_->setMaxLength(24);
    auto* grid = new QGridLayout(details);
    grid->addWidget(MakeLabel(details, "LName", QStringLiteral("File &name:"), nameEdit_), 0, 0);
    grid->addWidget(nameEdit_, 0, 1);
    grid->addWidget(lExtension_, 0, 2);
    grid->addWidget(MakeLabel(details, "LDesc", QStringLiteral("&Description:"), descEdit_), 1, 0);
    grid->addWidget(descEdit_, 1, 1, 1, 2);

    auto* existing = new QGroupBox(QStringLiteral("Existing Bank Files"), this);
    existing->setObjectName(QStringLiteral("ExistingBox"));
    lFilePath_ = new QLabel(existing);
    lFilePath_->setObjectName(QStringLiteral("LFilePath"));
    fileList_ = new QListWidget(existing);
    fileList_->setObjectName(QStringLiteral("FileList"));
    fileList_->setFixedHeight(QFontMetrics(font()).lineSpacing() * 6);
    auto* files = new QVBoxLayout(existing);
    files->addWidget(lFilePath_);
    files->addWidget(fileList_);

    const TDialogButtons buttons = MakeDialogButtons(this, QStringLiteral("OK"));
    okBtn_ = buttons.OK;
    connect(okBtn_, &QPushButton::clicked, this, &TBW2AssocFileDlg::OKBtnClick);
    connect(buttons.Help, &QPushButton::clicked, this, &TBW2AssocFileDlg::HelpBtnClick);
    // textEdited is sent for the user's typing but not for setText, so the correction made inside
    // TidyName does not call it again.
    connect(nameEdit_, &QLineEdit::textEdited, this, &TBW2AssocFileDlg::TidyName);
    connect(nameEdit_, &QLineEdit::editingFinished, this, &TBW2AssocFileDlg::NameEditExit);
    // Enter runs the name check itself so that NameAccepted is current when the next field is
    // picked. A refused name keeps the focus here, with the text selected for overtyping.
    OnEnter(nameEdit_, [this] {
        NameEditExit();
        if (NameAccepted)
            descEdit_->setFocus();
        else
            nameEdit_->selectAll();
    });
    OnEnter(descEdit_, [this] { okBtn_->setFocus(); });

    StackOverButtons(this, {panel, details, existing}, buttons);
    HoldsDocumentText(descEdit_);
}

TBW2AssocFileDlg::~TBW2AssocFileDlg() {
    // Done while this object is still whole: Qt deletes the child fields later, in the QWidget
    // destructor, when the members and handlers of this class are already gone.
    DisconnectFields(this);
}

void TBW2AssocFileDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TBW2AssocFileDlg::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    fileList_->clear();
}

void TBW2AssocFileDlg::FormShow() {
    CentreDialog(*this);
    // The folder and extension must be set before the name is checked, since NameEditExit builds
    // its path from them. The extension is held without its dot, which the label and the path each
    // add.
    BankFolder = DataPaths[KindBank];
    BankExtension = KindsTable.Extension[KindBank];
    lExtension_->setText(ToQString("[." + BankExtension + "]"));
    fileList_->clear();
    for (const std::string& file : DataFilesOfKind(KindBank))
        fileList_->addItem(PathToQString(file));
    ShowDataFolder(lFilePath_, KindBank, fileList_->width());
    nameEdit_->setText(ToQString(ProposedName));
    descEdit_->setText(ToQString(AccountDescription));
    // A proposal that is not empty counts as accepted without a look at the disk; the caller is
    // relied on to propose a free name.
    NameAccepted = !ProposedName.empty();
    nameEdit_->setFocus();
}

// Rebuilds the name without the refused characters and with A to Z made small. Pasting "My Bank"
// into the empty field gives "mybank": one character is lost, so the cursor moves from 7 to 6.
void TBW2AssocFileDlg::TidyName() {
    std::string text = FromQString(nameEdit_->text());
    std::string tidy;
    for (char c : text) {
        if (Refused.find(c) != std::string_view::npos) continue;
        tidy += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    // Leaving unchanged text alone matters, because setText would throw the cursor to the end and
    // drop the undo history.
    if (tidy == text) return;
    // The characters dropped are plain ASCII, one byte each, so the difference in byte length is
    // also the number of places to move back.
    const int cursor = nameEdit_->cursorPosition() - static_cast<int>(text.size() - tidy.size());
    nameEdit_->setText(ToQString(tidy));
    nameEdit_->setCursorPosition(std::max(cursor, 0));
}

// A name already taken by a bank file gives way to the proposal.
void TBW2AssocFileDlg::NameEditExit() {
    const std::string name = FromQString(nameEdit_->text());
    std::error_code ec;
    const std::string path = AddBackslash(BankFolder) + name + "." + BankExtension;
    // With an error code, exists reports failure as false instead of throwing. The second search
    // ignores letter case: an existing file named Midwest also blocks the typed "midwest", even
    // where the file system tells the two apart.
    if (!name.empty() && (std::filesystem::exists(path, ec) || !FindFileNoCase(path).empty())) {
        ShowStandardMessage(0);
        nameEdit_->setText(ToQString(ProposedName));
        // Stays false although the proposal is back in the field, so that Enter holds the user
        // there; the next exit checks the proposal in its turn.
        NameAccepted = false;
        return;
    }
    NameAccepted = !name.empty();
}

void TBW2AssocFileDlg::OKBtnClick() {
    // Looks for an empty name only; a name already taken is dealt with on leaving the field.
    if (RefuseIncomplete({{nameEdit_, nameEdit_->text().isEmpty()}})) return;
    ProposedName = FromQString(nameEdit_->text()).substr(0, 16);
    AccountDescription = FromQString(descEdit_->text()).substr(0, 24);
    accept();
}

void TBW2AssocFileDlg::HelpBtnClick() {
    ShowHelpTopic(3190);
}
