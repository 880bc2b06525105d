/*
 * Lets the user pick one letter group, or all of them, and hands the choice back as a number; no
 * merging is done here. The constructor puts one checkable button for each choice into an
 * exclusive button group, and the id given to a button there is what carries the answer. Letter()
 * turns the checked id into the value for the caller, who reads it once the dialog has been
 * accepted.
 */
#include "MergeFilesDialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "HelpTopic.h"
#include "SeriesMerge.h"

namespace {

constexpr int HelpContext = 3441;
// Equal to the number Letter() returns for "0-9", so ids 0 to 26 need no translation and only
// AllId does.
constexpr int HashId = 0;
// Button ids are not negative: "All" takes one past the letters.
constexpr int AllId = 27;
constexpr int LettersPerRow = 13;

QToolButton* LetterButton(QWidget* parent, const QString& caption, const QString& hint) {
    auto* button = new QToolButton(parent);
    button->setText(caption);
    button->setObjectName(QStringLiteral("Letter") + caption);
    button->setToolTip(hint);
    button->setCheckable(true);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

} // namespace

TMergeFilesDlg::TMergeFilesDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TMergeFilesDlg"));
    setWindowTitle(QStringLiteral("Merge Files"));
    setProperty("helpContext", HelpContext);
    auto* select = new QGroupBox(QStringLiteral("Select letter"), this);
    auto* grid = new QGridLayout(select);
    grid->setSpacing(0);
    letters_ = new QButtonGroup(this);
    // With an exclusive group, a click on the checked button does not uncheck it, so once "All" is
    // checked below, checkedId() has a button to report.
    letters_->setExclusive(true);
    QToolButton* all =
        LetterButton(select, QStringLiteral("All"), QStringLiteral("Show all items in list"));
    all->setObjectName(QStringLiteral("LetterAll"));
    QToolButton* hash = LetterButton(select, QStringLiteral("0-9"),
                                     QStringLiteral("Show items in list not beginning with A-Z"));
    hash->setObjectName(QStringLiteral("Letter09"));
    letters_->addButton(all, AllId);
    letters_->addButton(hash, HashId);
    grid->addWidget(all, 0, 0);
    grid->addWidget(hash, 1, 0);
    for (int i = 1; i <= 26; ++i) {
        const QString letter(QChar('A' + i - 1));
        QToolButton* button = LetterButton(
            select, letter,
            QStringLiteral("Merges names in the series of files for the letter ") + letter);
        letters_->addButton(button, i);
        // Column 0 is kept for "All" and "0-9", hence the 1 added to the column. "M" (i = 13)
        // lands in row 0, column 13, and "N" (i = 14) in row 1, column 1.
        grid->addWidget(button, (i - 1) / LettersPerRow, 1 + (i - 1) % LettersPerRow);
    }
    all->setChecked(true);
    auto* about = new QGroupBox(QStringLiteral("Merge files"), this);
    // The group holds only an explanation, so it is disabled to show it greyed and take no input.
    about->setEnabled(false);
    auto* text = new QLabel(
        QStringLiteral("Older series of Companies files kept their names in many small files for "
                       "each letter (01, 02, 03 and so on).\n\nMerging puts the names of a letter "
                       "into as few files as will hold them. Merging all letters takes some time: "
                       "one letter may be merged at a time."),
        about);
    text->setWordWrap(true);
    (new QVBoxLayout(about))->addWidget(text);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OKBtn"));
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("CancelBtn"));
    QPushButton* help = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
    help->setObjectName(QStringLiteral("HelpBtn"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [] { ShowHelpTopic(HelpContext); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(select);
    layout->addWidget(about);
    layout->addWidget(buttons);
    // The dialog is held at the size its layout asks for and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

int TMergeFilesDlg::Letter() const {
    const int id = letters_->checkedId();
    // "C" has id 3 and gives 3; "All" has id 27, which must not reach the caller as a letter and
    // becomes MergeAllLetters.
    return id == AllId ? MergeAllLetters : id;
}
