/*
 * Asks for the name and description of a new file and leaves them in FileName and FileDescription;
 * it creates no file itself. The constructor builds the controls, and FormActivate fills in the
 * texts of the kind and empties the fields when the dialog is shown. A name that grows too long
 * only brings up a hint while it is typed; FileNameEditExit cuts it when the field is left, on
 * Enter and on OK. OKBtnClick then refuses an empty name and asks before it accepts one that is
 * already in use.
 */
#include "NewFileDialog.h"

#include <algorithm>
#include <filesystem>

#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "DialogKit.h"
#include "DocumentTextFields.h"
#include "FileKinds.h"
#include "FileNameEdit.h"
#include "Folders.h"
#include "MessageBox.h"
#include "QtText.h"
#include "Win1252.h"

namespace {

// The information lines stand at these heights in the panel, at 96 dots per inch; a bank file's
// third and fourth lines sit higher.
constexpr std::array<int, 5> LineTops{4, 17, 34, 47, 60};
// Here the first four lines are 13 apart, where the other kinds leave 17 between the second and
// the third.
constexpr std::array<int, 5> BankLineTops{4, 17, 30, 43, 60};
constexpr int PanelHeight = 80;
// The distance of two lines that follow each other, for the font the places were set for.
constexpr int LineStep = 13;
// The least width: FormActivate widens the panel when a line needs more.
constexpr int PanelWidth = 330;

} // namespace

// The five lines after the caption match the five labels in the panel, so a shorter text is filled
// up with empty strings. A kind without a case of its own gets the club texts.
std::array<std::string, 6> TNewFileDlg::KindTexts(int kind) {
    switch (kind) {
    case KindPortfolio:
        return {"New Portfolio file",
                "Create a new Portfolio file. Use this to enter securities",
                "(shares, unit trusts, etc), transactions and dividends.",
                "NB: If you actually just want to enter details of a new",
                "share you should not start a new file but add the name",
                "to an existing portfolio. Go to Entries|Names|Securities."};
    case KindCompanies:
        return {"New Companies file",
                "Create a new Companies file. Use this to enter names",
                "(of securities, indices, etc) and prices for charting.",
                "NB: If you just want to enter prices for a new share",
                "you should not start a new file but add the name to an",
                "existing file. Go to Entries|Names|Company names."};
    case KindBank:
        return {"New Bank file",
                "Create a new Bank file. Use this to record bank",
                "transactions. These are normally entered automatically",
                "as transactions/dividends are entered into a portfolio.",
                "Entries may also be made directly into a bank account.",
                ""};
    case KindTips:
        return {"New Tips file",
                "Create a new Tips file. Use this to record details of tips",
                "that you read about in newspapers and magazines.",
                "Enter the security name, date of tip, price tipped at and",
                "source of tip. Enter current prices to monitor their",
                "progress."};
    default:
        return {"New Club file",
                "Create a new Club file. Use this to record details of your",
                "members, subscriptions, costs and unit valuations.",
                "This will also create matching Portfolio and Bank files.",
                "",
                "You need to give your files a short name."};
    }
}

// A help context of zero or less becomes 1010. What depends on the kind is left to FormActivate.
TNewFileDlg::TNewFileDlg(QWidget* owner, int kind, int helpContext)
    : QDialog(owner), kind_(kind), helpContext_(helpContext > 0 ? helpContext : 1010) {
    setObjectName("TNewFileDlg");
    setWindowTitle("New File");
    infoPanel_ = new QFrame(this);
    infoPanel_->setObjectName("InfoPanel");
    infoPanel_->setFrameShape(QFrame::StyledPanel);
    // These labels are in no layout; FormActivate places them by hand from the line tables.
    for (size_t i = 0; i < texts_.size(); ++i) {
        texts_[i] = new QLabel(infoPanel_);
        texts_[i]->setObjectName(QString("Text%1").arg(i + 1));
    }
    auto* fixed = new QVBoxLayout;
    for (size_t i = 0; i < fixedLines_.size(); ++i) {
        fixedLines_[i] = new QLabel(this);
        fixedLines_[i]->setObjectName(QString("Line%1").arg(i + 1));
        fixed->addWidget(fixedLines_[i]);
    }
    auto* details = new QGroupBox("Details", this);
    details->setObjectName("DetailsGroup");
    fileNameEdit_ = MakeFileNameEdit(details, "FileNameEdit", false);
    fileDescEdit_ = new QLineEdit(details);
    fileDescEdit_->setObjectName("FileDescEdit");
    lengthHint_ = new QLabel("[8 characters only]", details);
    lengthHint_->setObjectName("LengthHint");
    lengthHint_->setStyleSheet("color: red;");
    lengthHint_->hide();
    extLabel_ = new QLabel(details);
    extLabel_->setObjectName("ExtLabel");
    auto* fields = new QGridLayout(details);
    fields->addWidget(MakeLabel(details, "LFileName", "File &name:", fileNameEdit_), 0, 0);
    fields->addWidget(fileNameEdit_, 0, 1);
    fields->addWidget(extLabel_, 0, 2);
    fields->addWidget(lengthHint_, 0, 3);
    fields->addWidget(MakeLabel(details, "LFileDesc", "&Description:", fileDescEdit_), 1, 0);
    fields->addWidget(fileDescEdit_, 1, 1, 1, 3);

    const TDialogButtons buttons = MakeDialogButtons(this, "OK");
    QPushButton* ok = buttons.OK;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(infoPanel_);
    layout->addLayout(fixed);
    layout->addWidget(details);
    layout->addLayout(buttons.Layout);
    // The window takes the size its contents ask for, so it fits again after FormActivate has
    // resized the panel, and the user cannot drag it to another size.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(ok, &QPushButton::clicked, this, &TNewFileDlg::OKBtnClick);
    connect(buttons.Help, &QPushButton::clicked, this, [this] { ShowHelpTopic(helpContext_); });
    connect(fileNameEdit_, &QLineEdit::textChanged, this, &TNewFileDlg::FileNameEditChange);
    // Leaving the field by Tab or the mouse reaches eventFilter as a FocusOut event.
    fileNameEdit_->installEventFilter(this);
    // Enter cuts the name as leaving the field does, then moves on to the description. An empty
    // name keeps the focus where it is.
    OnEnter(fileNameEdit_, [this] {
        FileNameEditExit();
        if (fileNameEdit_->text().isEmpty())
            fileNameEdit_->selectAll();
        else
            fileDescEdit_->setFocus();
    });
    // Enter here moves the focus to OK rather than calling OKBtnClick.
    OnEnter(fileDescEdit_, [ok] { ok->setFocus(); });
    HoldsDocumentText(fileDescEdit_);
}

void TNewFileDlg::showEvent(QShowEvent* event) {
    // Filling the fields here rather than in the constructor makes a dialog that is shown again
    // start empty.
    FormActivate();
    QDialog::showEvent(event);
}

void TNewFileDlg::FormActivate() {
    const std::array<std::string, 6> texts = KindTexts(kind_);
    setWindowTitle(ToQString(texts[0]));
    // The lines' places follow the screen's dots per inch, and a desktop font taller than the
    // one they were set for spreads them so that they never overlap.
    const QFontMetrics metrics(infoPanel_->font());
    // The larger of the two ratios wins. At 96 dots per inch with a line spacing of 16 the scale
    // is 16/13, about 1.23: the tops 4 and 17 become 4 and 20, just one line apart.
    const double scale =
        std::max(logicalDpiY() / 96.0, metrics.lineSpacing() / static_cast<double>(LineStep));
    const auto& tops = kind_ == KindBank ? BankLineTops : LineTops;
    int width = static_cast<int>(PanelWidth * scale);
    for (size_t i = 0; i < texts_.size(); ++i) {
        // Text 0 is the caption, so label i takes text i + 1.
        texts_[i]->setText(ToQString(texts[i + 1]));
        texts_[i]->move(static_cast<int>(8 * scale), static_cast<int>(tops[i] * scale));
        texts_[i]->adjustSize();
        // The longest line decides, with a margin of 8 on either side, scaled like the rest.
        width = std::max(width, texts_[i]->width() + static_cast<int>(16 * scale));
    }
    infoPanel_->setFixedSize(width, static_cast<int>(PanelHeight * scale));
    const bool club = kind_ == KindClub;
    const char* const lines[] = {"Enter below a unique file name (up to 8 characters)",
                                 "and (optionally) a description of the file which will be",
                                 "printed at the top of all reports."};
    // Both sets need as many lines as fixedLines_ has labels, which is why the club set begins
    // with an empty one.
    const char* const clubLines[] = {"", "We suggest simply using Club1. If you really really want",
                                     "to you can change it but we do not recommend it."};
    for (size_t i = 0; i < fixedLines_.size(); ++i)
        fixedLines_[i]->setText(club ? clubLines[i] : lines[i]);
    // Unlike KindTexts, this lookup has no default: kind_ must be a valid index into KindsTable.
    extLabel_->setText(
        ToQString("[." + std::string(KindsTable.Extension[static_cast<size_t>(kind_)]) + "]"));
    fileNameEdit_->clear();
    fileDescEdit_->clear();
    fileNameEdit_->setFocus();
    CentreDialog(*this);
}

void TNewFileDlg::FileNameEditChange() {
    // With the limit of 8, the ninth character brings up the hint and deleting it hides the hint
    // again. The typing itself is not stopped.
    lengthHint_->setVisible(fileNameEdit_->text().size() > ShortFileNameLength);
}

void TNewFileDlg::FileNameEditExit() {
    // With the limit of 8, "Investments" becomes "Investme". Setting the text signals a change, so
    // FileNameEditChange takes the hint away as well.
    if (fileNameEdit_->text().size() > ShortFileNameLength)
        fileNameEdit_->setText(fileNameEdit_->text().left(ShortFileNameLength));
}

bool TNewFileDlg::eventFilter(QObject* watched, QEvent* event) {
    // This only looks on: the event still goes to the base class, so the field loses the focus as
    // usual.
    if (watched == fileNameEdit_ && event->type() == QEvent::FocusOut) FileNameEditExit();
    return QDialog::eventFilter(watched, event);
}

void TNewFileDlg::OKBtnClick() {
    // OK can be triggered while the name field still has the focus, so the cut is made here too
    // before the name is read.
    FileNameEditExit();
    // A name made only of spaces counts as empty.
    if (RefuseIncomplete({{fileNameEdit_, fileNameEdit_->text().trimmed().isEmpty()}})) return;
    // Both results are set before the question below, so they count only once the dialog has been
    // accepted.
    FileName = PathFromQString(fileNameEdit_->text());
    FileDescription = FromQString(fileDescEdit_->text());
    const std::string kindName = KindsTable.FolderName[static_cast<size_t>(kind_)];
    // The same name under another kind does not clash, because both the folder and the extension
    // come from the kind.
    const std::string path = AddBackslash(DataPaths[kind_]) + FileName + "." +
                             KindsTable.Extension[static_cast<size_t>(kind_)];
    // With an error code given, a failed lookup throws nothing and counts as no such file.
    std::error_code ec;
    // The question is asked only when the file exists. No leaves the dialog open with the fields
    // as they are, so that another name can be typed.
    if (std::filesystem::exists(path, ec) &&
        ShowTaskMessage("File Already Exists",
                        "There is already a " + kindName + " file with this name [" +
                            FileNameText(FileName) + "] in this directory." + "\r\r" +
                            "If you start a new file with the same name you will " +
                            "overwrite the existing file and lose all the data in it." + "\r\r" +
                            "Do you still want to start this new file?",
                        true, mbYesNo, mtConfirmation) == mrNo)
        return;
    // Nothing on the disc has been changed at this point, even when the user agreed to overwrite.
    accept();
}
