/*
 * Collects the answers for saving a chart screen and checks them before OK closes the dialog. The
 * constructor builds the group boxes. The caller then sets the public members, and showing the
 * dialog copies them into the controls. From there signals do the work: the tick box and the code
 * drive the proposed file name and description, which in turn feed the button and menu texts.
 * OKClick checks the input and writes the answers back to the public members for the caller. The
 * entries are read from the shared ScreenSave table, which is left unchanged here.
 */
#include "SaveScreenDialog.h"

#include <cstdio>
#include <filesystem>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ChartServices.h"
#include "DialogFields.h"
#include "DocumentTextFields.h"
#include "EditKeys.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "HelpTopic.h"
#include "MessageBox.h"
#include "PresentationSettings.h"
#include "QtText.h"
#include "Win1252.h"

namespace {

constexpr int HelpContext = 5172;
// Characters no file name may hold on either system the files move between.
const char* const BadCharacters = "/\\:*?\"<>|";

QString Text(const std::string& text) {
    return ToQString(text);
}

// Both the search for a free name and the overwrite question build their path here, so they test
// the same file.
std::string ScreenPathOf(const std::string& file) {
    return AddBackslash(DataPaths[KindScreen]) + file + "." + KindsTable.Extension[KindScreen];
}

// The error_code overload does not throw. A path that cannot be examined counts as not existing.
bool FileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

// Takes the entry number from 1, while the ScreenSave arrays count from 0. An entry lacking any
// one of its three texts counts as unused.
bool EntryUsed(int n) {
    const auto i = static_cast<size_t>(n - 1);
    return !ScreenSave.ScreenFile[i].empty() && !ScreenSave.Description[i].empty() &&
           !ScreenSave.ButtonText[i].empty();
}

} // namespace

// The cast to unsigned char matters where char is signed: an accented Windows-1252 letter would
// otherwise be negative, fall below 32 and be refused as a control character.
bool TSaveScreenDlg::IsScreenFileName(const std::string& name) {
    if (!IsPlainFileName(name)) return false;
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 32 ||
            std::string(BadCharacters).find(c) != std::string::npos)
            return false;
    return true;
}

// Unfit characters are replaced by an underscore, not dropped, and a dot is replaced too although
// IsScreenFileName does not look for one in its loop. "BRK.B" gives "BRK_B_01", or "BRK_B_02" when
// the first exists; an empty prefix gives "_01".
std::string TSaveScreenDlg::FreeFileName(const std::string& prefix) {
    std::string clean = prefix;
    for (char& c : clean)
        if (static_cast<unsigned char>(c) < 32 ||
            std::string(BadCharacters).find(c) != std::string::npos || c == '.')
            c = '_';
    for (int n = 1; n <= 99; ++n) {
        char number[8];
        std::snprintf(number, sizeof number, "_%02d", n);
        if (!FileExists(ScreenPathOf(clean + number))) return clean + number;
    }
    // With all 99 numbers taken the last one is proposed although it exists; FileTaken then asks
    // about overwriting it on OK.
    return clean + "_99";
}

// CreateButtons must come last because it lays out the boxes made by the other three. The signal
// handlers reach controls through this, so a handler set up early may use a control that is
// created later, provided no text changes in between.
TSaveScreenDlg::TSaveScreenDlg(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("TSaveScreenDlg"));
    setWindowTitle(QStringLiteral("Save screen"));
    setProperty("helpContext", HelpContext);
    CreateSecurity();
    CreateDetails();
    CreateMenu();
    CreateButtons();
    // The file name edit is left out: its text is converted with the path functions, not with Text
    // and FromQString.
    for (QLineEdit* edit : {codeEdit_, descriptionEdit_, menuTextEdit_, buttonTextEdit_})
        HoldsDocumentText(edit);
}

void TSaveScreenDlg::CreateSecurity() {
    securityBox_ = new QGroupBox(QStringLiteral("Security"), this);
    securityBox_->setObjectName(QStringLiteral("SecurityBox"));
    alwaysLoad_ = new QCheckBox(QStringLiteral("Always load with this security"), securityBox_);
    alwaysLoad_->setObjectName(QStringLiteral("AlwaysLoadBox"));
    alwaysLoad_->setToolTip(
        QStringLiteral("Always use with this security or ask for security name when loading"));
    nameEdit_ = MakeTextEdit(securityBox_, "NameEdit", 24, QString());
    nameEdit_->setReadOnly(true);
    codeEdit_ = MakeTextEdit(securityBox_, "CodeEdit", 16, QString());
    selectBtn_ = MakeButton(securityBox_, "SelectBtn", QStringLiteral("&Select..."));
    auto* grid = new QGridLayout(securityBox_);
    grid->addWidget(alwaysLoad_, 0, 0, 1, 3);
    grid->addWidget(MakeLabel(securityBox_, "NameLabel", QStringLiteral("&Name"), nameEdit_), 1, 0);
    grid->addWidget(nameEdit_, 1, 1, 1, 2);
    grid->addWidget(MakeLabel(securityBox_, "CodeLabel", QStringLiteral("&Code"), codeEdit_), 2, 0);
    grid->addWidget(codeEdit_, 2, 1);
    grid->addWidget(selectBtn_, 2, 2);
    // clicked is not emitted by setChecked, so FormActivate has to call AlwaysLoadClick itself.
    connect(alwaysLoad_, &QCheckBox::clicked, this, [this] { AlwaysLoadClick(); });
    // textEdited reports typing but not setText. Code that sets the code edit must therefore call
    // ProposeNames afterwards, as SelectClick does.
    connect(codeEdit_, &QLineEdit::textEdited, this, [this] { ProposeNames(); });
    connect(selectBtn_, &QPushButton::clicked, this, [this] { SelectClick(); });
}

void TSaveScreenDlg::CreateDetails() {
    detailsBox_ = new QGroupBox(QStringLiteral("Details"), this);
    detailsBox_->setObjectName(QStringLiteral("DetailsBox"));
    fileEdit_ = MakeTextEdit(detailsBox_, "FileNameEdit", 24, QString());
    descriptionEdit_ = MakeTextEdit(detailsBox_, "DescriptionEdit", 24, QString());
    auto* grid = new QGridLayout(detailsBox_);
    grid->addWidget(
        MakeLabel(detailsBox_, "FileNameLabel", QStringLiteral("&File name"), fileEdit_), 0, 0);
    grid->addWidget(fileEdit_, 0, 1);
    grid->addWidget(MakeLabel(detailsBox_, "ExtensionLabel",
                              QStringLiteral("[.") + Text(KindsTable.Extension[KindScreen]) +
                                  QStringLiteral("]")),
                    0, 2);
    grid->addWidget(MakeLabel(detailsBox_, "DescriptionLabel", QStringLiteral("&Description"),
                              descriptionEdit_),
                    1, 0);
    grid->addWidget(descriptionEdit_, 1, 1, 1, 2);
    // textChanged also reports setText, so proposed names reach the button and menu texts just as
    // typed ones do.
    connect(fileEdit_, &QLineEdit::textChanged, this, [this] { FollowFileName(); });
    connect(descriptionEdit_, &QLineEdit::textChanged, this, [this] { FollowDescription(); });
    // ok_ is not created yet at this point; the handler reads it when it runs.
    OnEnter(fileEdit_, [this] { SetFocusSafe(ok_); });
    OnEnter(descriptionEdit_, [this] { SetFocusSafe(ok_); });
}

void TSaveScreenDlg::CreateMenu() {
    auto* box = new QGroupBox(QStringLiteral("Menu / button"), this);
    box->setObjectName(QStringLiteral("MenuBox"));
    addToMenu_ = new QCheckBox(QStringLiteral("Add to menu / button"), box);
    addToMenu_->setObjectName(QStringLiteral("AddToMenuBox"));
    addToMenu_->setToolTip(
        QStringLiteral("Add this screen to the Charts menu and to the button bar"));
    entryBox_ = MakeList(box, "MenuEntryBox");
    menuTextEdit_ = MakeTextEdit(box, "MenuTextEdit", 24, QString());
    buttonTextEdit_ = MakeTextEdit(box, "ButtonTextEdit", 12, QString());
    warning_ = MakeLabel(box, "WarningLabel",
                         QStringLiteral("WARNING: Existing entry will be overwritten"));
    auto* sampleBox = new QGroupBox(QStringLiteral("Button"), box);
    sample_ = MakeButton(sampleBox, "SampleBtn", QString());
    // Room for eight letters W plus 10 pixels. ShowButtonText subtracts the same 10, so the two
    // numbers must change together: with a W of 11 pixels the button is 98 wide and the text may
    // take 88.
    sample_->setFixedWidth(sample_->fontMetrics().horizontalAdvance(QStringLiteral("W")) * 8 + 10);
    auto* sampleRow = new QHBoxLayout(sampleBox);
    sampleRow->addWidget(sample_);
    auto* grid = new QGridLayout(box);
    grid->addWidget(addToMenu_, 0, 0, 1, 3);
    grid->addWidget(MakeLabel(box, "EntryLabel", QStringLiteral("Menu &entry"), entryBox_), 1, 0);
    grid->addWidget(entryBox_, 1, 1);
    grid->addWidget(MakeLabel(box, "MenuTextLabel", QStringLiteral("&Menu text"), menuTextEdit_), 2,
                    0);
    grid->addWidget(menuTextEdit_, 2, 1);
    grid->addWidget(
        MakeLabel(box, "ButtonTextLabel", QStringLiteral("&Button text"), buttonTextEdit_), 3, 0);
    grid->addWidget(buttonTextEdit_, 3, 1);
    grid->addWidget(sampleBox, 1, 2, 3, 1);
    grid->addWidget(warning_, 4, 0, 1, 3);
    // activated reports a choice by the user, not setCurrentIndex, which is why FillEntries calls
    // EntryChange itself.
    connect(entryBox_, &QComboBox::activated, this, [this] { EntryChange(); });
    connect(buttonTextEdit_, &QLineEdit::textChanged, this, [this] { ShowButtonText(); });
    connect(sample_, &QPushButton::clicked, this, [this] { SampleClick(); });
}

void TSaveScreenDlg::CreateButtons() {
    TDialogButtons b = MakeDialogButtons(this, QStringLiteral("OK"));
    ok_ = b.OK;
    connect(ok_, &QPushButton::clicked, this, [this] { OKClick(); });
    connect(b.Help, &QPushButton::clicked, this, [] { ShowHelpTopic(HelpContext); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(securityBox_);
    layout->addWidget(detailsBox_);
    // The box is a local variable in CreateMenu and is found again by its object name, so the name
    // must be the same in both places.
    layout->addWidget(findChild<QGroupBox*>(QStringLiteral("MenuBox")));
    layout->addLayout(b.Layout);
}

// ---- Activation ----

void TSaveScreenDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The controls are filled on showing, because the caller sets the public members after
    // construction.
    FormActivate();
}

// An empty security name becomes "-", and without a security the code is dropped too. In
// add-to-menu mode the file, description and security are shown but locked, and the menu box is
// ticked for good. Otherwise both boxes start unticked and AlwaysLoadClick proposes the first
// names.
void TSaveScreenDlg::FormActivate() {
    if (SecurityName.empty()) SecurityName = "-";
    if (SecurityName == "-") Code.clear();
    nameEdit_->setText(Text(SecurityName));
    codeEdit_->setText(Text(Code));
    FillEntries();
    if (AddToMenuMode) {
        setWindowTitle(QStringLiteral("Add screen to menu"));
        fileEdit_->setText(PathToQString(FileName));
        descriptionEdit_->setText(Text(Description));
        detailsBox_->setEnabled(false);
        alwaysLoad_->setChecked(SecurityName != "-");
        securityBox_->setEnabled(false);
        addToMenu_->setChecked(true);
        addToMenu_->setEnabled(false);
        // Both texts are set outright here, as ProposeNames does nothing in this mode.
        menuTextEdit_->setText(Text(Description));
        buttonTextEdit_->setText(PathToQString(FileName));
    } else {
        alwaysLoad_->setChecked(false);
        addToMenu_->setChecked(false);
        AlwaysLoadClick();
    }
    ShowButtonText();
}

// Entries 1 to 5: the used ones by their menu text, then the first free one, which ends the
// list; the first entry without a file or menu text is proposed (the fifth when all are used).
void TSaveScreenDlg::FillEntries() {
    entryBox_->clear();
    int proposed = 0;
    for (int n = 1; n <= ScreenSaveCount; ++n) {
        const auto i = static_cast<size_t>(n - 1);
        // This test ignores the button text, while EntryUsed requires it. If entries 1 and 2 are
        // used and 3 lacks just its button text, the list ends at "3: <Empty>" with nothing
        // proposed.
        if (proposed == 0 &&
            (ScreenSave.ScreenFile[i].empty() || ScreenSave.Description[i].empty()))
            proposed = n;
        if (!EntryUsed(n)) {
            entryBox_->addItem(QStringLiteral("%1: <Empty>").arg(n));
            break;
        }
        entryBox_->addItem(QStringLiteral("%1: ").arg(n) + Text(ScreenSave.Description[i]));
    }
    if (proposed == 0) proposed = ScreenSaveCount;
    // The proposal may lie beyond the shortened list, so it is limited to the last item: a
    // proposal of 5 with three items selects index 2, which is entry 3.
    entryBox_->setCurrentIndex(std::min(proposed, entryBox_->count()) - 1);
    EntryChange();
}

void TSaveScreenDlg::EntryChange() {
    const int n = entryBox_->currentIndex() + 1;
    warning_->setVisible(n >= 1 && !ScreenSave.ScreenFile[static_cast<size_t>(n - 1)].empty());
    ShowButtonText();
}

// ---- The proposed names ----

void TSaveScreenDlg::AlwaysLoadClick() {
    const bool always = alwaysLoad_->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(nameEdit_), static_cast<QWidget*>(codeEdit_),
                       static_cast<QWidget*>(selectBtn_)})
        w->setEnabled(always);
    WithoutFirstName = !always;
    ProposeNames();
}

// Replaces the file name and description, including what was typed there. With the box ticked,
// code "ABC" and items "Price" give the description "ABC: Price"; unticked, the description is
// "Price" and the file name has no prefix before its number.
void TSaveScreenDlg::ProposeNames() {
    if (AddToMenuMode) return;
    const bool always = alwaysLoad_->isChecked();
    const std::string code = FromQString(codeEdit_->text().trimmed());
    fileEdit_->setText(PathToQString(FreeFileName(always ? TextFileName(code) : std::string())));
    // The cut to 24 is made after conversion to QString, so it counts characters of the converted
    // text and not bytes.
    descriptionEdit_->setText(Text(always ? code + ": " + ItemsText : ItemsText).left(24));
}

// The menu text follows the description, and the button text the file name, until changed by
// hand.
void TSaveScreenDlg::FollowDescription() {
    // Equality with the last copy means the menu text was not edited. If the description goes from
    // "A" to "AB", a menu text "A" becomes "AB" while "X" stays.
    if (menuTextEdit_->text() == copiedMenuText_) menuTextEdit_->setText(descriptionEdit_->text());
    // Remembered even when nothing was copied, so the next comparison is with the latest
    // description.
    copiedMenuText_ = descriptionEdit_->text();
}

void TSaveScreenDlg::FollowFileName() {
    if (buttonTextEdit_->text() == copiedButtonText_) buttonTextEdit_->setText(fileEdit_->text());
    copiedButtonText_ = fileEdit_->text();
}

// The button text loses its last characters until it fits the sample button.
void TSaveScreenDlg::ShowButtonText() {
    QString text = buttonTextEdit_->text();
    const int room = sample_->width() - 10;
    while (!text.isEmpty() && sample_->fontMetrics().horizontalAdvance(text) > room)
        text.chop(1);
    // Setting the shortened text emits textChanged and enters this method again; the text fits by
    // then, so the nested call sets no text and the recursion ends.
    if (text != buttonTextEdit_->text()) buttonTextEdit_->setText(text);
    sample_->setText(text.isEmpty() ? QStringLiteral("Screen %1").arg(entryBox_->currentIndex() + 1)
                                    : text);
}

void TSaveScreenDlg::SelectClick() {
    // The "-" for no security is turned into an empty name for the picker and back again
    // afterwards. If the picker returns false, nothing is changed.
    std::string name = SecurityName == "-" ? std::string() : SecurityName;
    std::string code = FromQString(codeEdit_->text());
    if (!ChartServices().PickName(name, code)) return;
    SecurityName = name.empty() ? "-" : name;
    nameEdit_->setText(Text(SecurityName));
    codeEdit_->setText(Text(name.empty() ? std::string() : code));
    ProposeNames();
}

void TSaveScreenDlg::SampleClick() {
    ShowTaskMessage("Screen Button",
                    "If you click the Charts button on the main tool bar\rthis button will be on "
                    "the button panel that appears.\r\rClick that button to redraw this screen.",
                    true, mbOK, mtInformation);
}

// ---- OK ----

bool TSaveScreenDlg::FileTaken() {
    // True means that OK must stop: the file exists and the user did not agree to overwrite it.
    // The focus then returns to the file name.
    const std::string name = PathFromQString(fileEdit_->text().trimmed());
    if (!FileExists(ScreenPathOf(name))) return false;
    const bool overwrite =
        ShowTaskMessage("File Already Exists",
                        "There is already a file named " + FileNameText(name) + "." +
                            KindsTable.Extension[KindScreen] + " .\r\rDo you want to overwrite it?",
                        true, mbYesNo, mtConfirmation) == mrYes;
    if (!overwrite) SetFocusSafe(fileEdit_);
    return !overwrite;
}

void TSaveScreenDlg::OKClick() {
    // The checks run from missing input through a bad name to the overwrite question, so the user
    // is not asked about a file whose name would be refused. FileName, Description and the menu
    // answers are assigned after all of them have passed.
    const std::string file = PathFromQString(fileEdit_->text().trimmed());
    if (RefuseIncomplete({{fileEdit_, file.empty()},
                          {descriptionEdit_, descriptionEdit_->text().trimmed().isEmpty()}}))
        return;
    // The name becomes a path in the screens folder: it may name nothing outside it.
    if (!AddToMenuMode && !IsScreenFileName(file)) {
        ShowTaskMessage("Invalid File Name",
                        "A file name cannot hold any of the characters  / \\ : * ? \" < > |  nor "
                        "be \".\" or \"..\".",
                        true, mbOK, mtWarning);
        SetFocusSafe(fileEdit_);
        return;
    }
    // In add-to-menu mode the screen file is already there, so its existence is no reason to ask.
    if (!AddToMenuMode && FileTaken()) return;
    FileName = file;
    Description = FromQString(descriptionEdit_->text().trimmed());
    // Read from the box again because add-to-menu mode ticks it without going through
    // AlwaysLoadClick.
    WithoutFirstName = !alwaysLoad_->isChecked();
    // The list index counts from 0 and MenuEntry from 1, which leaves 0 free to mean no entry:
    // index 2 is returned as 3.
    MenuEntry = addToMenu_->isChecked() ? entryBox_->currentIndex() + 1 : 0;
    MenuText = FromQString(menuTextEdit_->text());
    ButtonText = FromQString(buttonTextEdit_->text());
    accept();
}
