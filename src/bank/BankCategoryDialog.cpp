/*
 * Edits one bank category in a dialog that is shown again and again for adding, editing and
 * deleting. The caller sets Mode and Category first; showEvent then loads the fields and remembers
 * the original texts. Leaving a field or pressing Enter checks its text and moves it into
 * Category, and OKBtnClick repeats both checks before accepting. The caller reads Category
 * afterwards.
 */
#include "BankCategoryDialog.h"

#include <algorithm>

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "DialogFields.h"
#include "DocumentTextFields.h"
#include "MessageBox.h"
#include "QtText.h"

// The QPointer turns null when the main form, as parent, destroys the dialog, so a later call
// makes a new one instead of returning a dangling reference.
TBankCategoryDlg& BankCategoryDlg() {
    static QPointer<TBankCategoryDlg> dialog;
    if (dialog.isNull()) dialog = new TBankCategoryDlg(ApplicationMainForm());
    return *dialog;
}

namespace {

// A field left with a text another category has is emptied after "Duplicate Name"; a filled
// field is taken; an empty one shows the stored text again.
template <std::size_t N> void TakeText(QLineEdit* edit, TFixedText<N>& stored, bool inUse) {
    // A text with a character the file cannot hold stays as typed, for OK to refuse.
    if (!DocumentHolds(edit->text())) return;
    // The stored text is left alone on a duplicate; just the field is emptied.
    if (inUse) {
        ShowStandardMessage(0);
        edit->clear();
        return;
    }
    const std::string text = FromQString(edit->text());
    if (text.empty())
        edit->setText(ToQString(stored.Str()));
    else
        stored = text;
}

} // namespace

TBankCategoryDlg::TBankCategoryDlg(QWidget* parent) : TEntryDialog(parent) {
    setObjectName(QStringLiteral("TBankCategoryDlg"));
    setWindowTitle(QStringLiteral("Category"));
    box_ = new QGroupBox(QStringLiteral(" Category "), this);
    box_->setObjectName(QStringLiteral("CategoryBox"));
    nameEdit_ = MakeTextEdit(box_, "NameEdit", 4,
                             QStringLiteral("Enter short name of category (4 letters max)"));
    descriptionEdit_ =
        MakeTextEdit(box_, "DescriptionEdit", 16, QStringLiteral("Enter description of category"));
    auto* grid = new QGridLayout(box_);
    grid->addWidget(MakeLabel(box_, "LName", QStringLiteral("&Name"), nameEdit_), 0, 0);
    grid->addWidget(nameEdit_, 0, 1, Qt::AlignLeft);
    grid->addWidget(
        MakeLabel(box_, "LDescription", QStringLiteral("&Description"), descriptionEdit_), 1, 0);
    grid->addWidget(descriptionEdit_, 1, 1);
    const TDialogButtons buttons = MakeDialogButtons(this, QStringLiteral("&OK"));
    okBtn_ = buttons.OK;
    connect(okBtn_, &QPushButton::clicked, this, &TBankCategoryDlg::OKBtnClick);
    connect(buttons.Help, &QPushButton::clicked, this,
            [this] { ShowHelpTopic(property("HelpContext").toInt()); });
    connect(nameEdit_, &QLineEdit::editingFinished, this, &TBankCategoryDlg::NameEditExit);
    connect(descriptionEdit_, &QLineEdit::editingFinished, this,
            &TBankCategoryDlg::DescriptionEditExit);
    // The check runs before the emptiness test: a duplicate name has been cleared by then, so the
    // focus stays here for another try.
    OnEnter(nameEdit_, [this] {
        NameEditExit();
        if (!nameEdit_->text().isEmpty()) descriptionEdit_->setFocus();
    });
    OnEnter(descriptionEdit_, [this] {
        DescriptionEditExit();
        if (!descriptionEdit_->text().isEmpty()) okBtn_->setFocus();
    });
    StackOverButtons(this, {box_}, buttons);
    HoldsDocumentText(nameEdit_);
    HoldsDocumentText(descriptionEdit_);
}

TBankCategoryDlg::~TBankCategoryDlg() {
    // QWidget deletes the child fields after this class's own members are gone, so a late signal
    // from a field must not reach the handlers that use them.
    DisconnectFields(this);
}

void TBankCategoryDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreDialog(*this);
    const int mode = ShowModeTitle(QStringLiteral(" Category"));
    // Each mode has its own help topic: mode 0 gives 3321, mode 1 gives 3322, mode 2 gives 3323.
    setProperty("HelpContext", 3321 + mode);
    ownName_ = Category.ShortName.Str();
    ownDescription_ = Category.Description.Str();
    nameEdit_->setText(ToQString(ownName_));
    descriptionEdit_->setText(ToQString(ownDescription_));
    const bool deleting = Mode == 2;
    // A category about to be deleted is shown but cannot be edited, and the focus starts on Cancel
    // so that deleting takes a deliberate step.
    box_->setEnabled(!deleting);
    okBtn_->setText(deleting ? QStringLiteral("Delete") : QStringLiteral("&OK"));
    if (Mode == 0)
        nameEdit_->setFocus();
    else if (deleting)
        findChild<QPushButton*>(QStringLiteral("CancelBtn"))->setFocus();
    else
        okBtn_->setFocus();
}

void TBankCategoryDlg::NameEditExit() {
    const std::string text = FromQString(nameEdit_->text());
    // An empty field is not looked up as a duplicate; TakeText puts the stored text back instead.
    // Passing ownName_ lets an unchanged name through.
    TakeText(nameEdit_, Category.ShortName,
             !text.empty() && BankAccount.Categories->NameInUse(text, ownName_));
}

void TBankCategoryDlg::DescriptionEditExit() {
    const std::string text = FromQString(descriptionEdit_->text());
    TakeText(descriptionEdit_, Category.Description,
             !text.empty() && BankAccount.Categories->DescriptionInUse(text, ownDescription_));
}

void TBankCategoryDlg::OKBtnClick() {
    // OK can be reached with a field not yet taken, so both are checked again here. When deleting,
    // the fields are read-only and nothing is taken.
    if (Mode != 2) {
        NameEditExit();
        DescriptionEditExit();
    }
    // A new category has no stored text to fall back on, so a field left empty or cleared as a
    // duplicate is still empty here and keeps the dialog open.
    if (RefuseIncomplete({{nameEdit_, nameEdit_->text().isEmpty()},
                          {descriptionEdit_, descriptionEdit_->text().isEmpty()}}))
        return;
    accept();
}
