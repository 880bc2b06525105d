/*
 * Lets the user edit one currency name and its symbols, directly in the public Currency record.
 * Showing the dialog runs FormActivate, which loads the fields from Currency and fits the title,
 * help topic and visible fields to Mode, so the caller must set both beforehand. Leaving a field
 * or pressing Enter in it writes its text back through TakeText or TakeSymbol. Currency can
 * therefore have changed even when the dialog is cancelled, and only an accepted result tells the
 * caller to copy it.
 */
#include "CurrencyDialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "DialogKit.h"
#include "DocumentTextFields.h"
#include "QtText.h"

namespace {

// A symbol field takes at most two characters; a third may be typed and goes when the field is
// left.
QLineEdit* SymbolEdit(QWidget* parent, const char* name, const QString& hint) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(3);
    edit->setToolTip(hint);
    edit->setFixedWidth(QFontMetrics(edit->font()).horizontalAdvance(QStringLiteral("MMMM")) + 12);
    return edit;
}

// A field left empty shows the stored text again; otherwise its text (cut to the width) is kept.
// A text with a character the file cannot hold stays as typed, for OK to refuse.
void TakeText(QLineEdit* edit, TFixedText<16>& stored, size_t width) {
    // Returning here leaves both the field and the stored text alone. Otherwise the kept text is
    // written back to the field, so a cut shows at once: with a width of 16, "Portuguese Escudo"
    // (17 characters) becomes "Portuguese Escud" in both places.
    if (!DocumentHolds(edit->text())) return;
    const std::string text = FromQString(edit->text()).substr(0, width);
    if (text.empty()) {
        edit->setText(ToQString(stored.Str()));
        return;
    }
    stored = text;
    edit->setText(ToQString(text));
}

// Works as TakeText does with a fixed width of 2: "DMk" is stored and shown as "DM", and an
// emptied field gets the stored symbol back.
void TakeSymbol(QLineEdit* edit, TFixedText<2>& stored) {
    if (!DocumentHolds(edit->text())) return;
    const std::string text = FromQString(edit->text()).substr(0, 2);
    if (text.empty()) {
        edit->setText(ToQString(stored.Str()));
        return;
    }
    stored = text;
    edit->setText(ToQString(text));
}

} // namespace

TCurrencyDlg::TCurrencyDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TCurrencyDlg"));
    auto* box = new QGroupBox(QStringLiteral(" Currency "), this);
    box->setObjectName(QStringLiteral("CurrencyBox"));
    currencyName_ = new QLineEdit(box);
    currencyName_->setObjectName(QStringLiteral("CurrencyName"));
    currencyName_->setToolTip(QStringLiteral("Currency name (eg. Sterling, US Dollars, DMarks)"));
    currencySymbol_ = SymbolEdit(box, "CurrencySymbol",
                                 QStringLiteral("Main currency symbol (eg.  \u00a3, $, DM)"));
    currencySymbol2_ = SymbolEdit(box, "CurrencySymbol2",
                                  QStringLiteral("Secondary currency symbol (eg.  p, c, pf)"));
    lCurrencySymbol2_ =
        MakeLabel(box, "LCurrencySymbol2", QStringLiteral("Symbol / &100"), currencySymbol2_);
    auto* grid = new QGridLayout(box);
    grid->addWidget(MakeLabel(box, "LCurrencyName", QStringLiteral("&Name"), currencyName_), 0, 0);
    grid->addWidget(currencyName_, 0, 1);
    grid->addWidget(MakeLabel(box, "LCurrencySymbol", QStringLiteral("&Symbol"), currencySymbol_),
                    1, 0);
    grid->addWidget(currencySymbol_, 1, 1);
    grid->addWidget(lCurrencySymbol2_, 2, 0);
    grid->addWidget(currencySymbol2_, 2, 1);
    const TDialogButtons buttons = MakeDialogButtons(this, QStringLiteral("OK"));
    okBtn_ = buttons.OK;
    connect(buttons.Help, &QPushButton::clicked, this, &TCurrencyDlg::HelpBtnClick);
    connect(okBtn_, &QPushButton::clicked, this, &TCurrencyDlg::OKBtnClick);
    connect(currencyName_, &QLineEdit::editingFinished, this, &TCurrencyDlg::CurrencyNameExit);
    connect(currencySymbol_, &QLineEdit::editingFinished, this, &TCurrencyDlg::CurrencySymbolExit);
    connect(currencySymbol2_, &QLineEdit::editingFinished, this,
            &TCurrencyDlg::CurrencySymbol2Exit);
    // The exit handler runs before the test, so an emptied field has its stored text back by then.
    // The focus stays put only if there was no stored text either.
    OnEnter(currencyName_, [this] {
        CurrencyNameExit();
        if (!currencyName_->text().isEmpty()) currencySymbol_->setFocus();
    });
    OnEnter(currencySymbol_, [this] {
        CurrencySymbolExit();
        if (currencySymbol_->text().isEmpty()) return;
        // Bank mode hides the second symbol field; when SetFocusSafe returns false, the focus goes
        // to OK instead.
        if (!SetFocusSafe(currencySymbol2_)) okBtn_->setFocus();
    });
    OnEnter(currencySymbol2_, [this] {
        CurrencySymbol2Exit();
        if (!currencySymbol2_->text().isEmpty()) okBtn_->setFocus();
    });
    StackOverButtons(this, {box}, buttons);
    for (QLineEdit* edit : {currencyName_, currencySymbol_, currencySymbol2_})
        HoldsDocumentText(edit);
}

// Runs while Currency and the field pointers still exist. The child fields are deleted later, in
// the QWidget destructor, when their exit handlers would have no record left to write to.
TCurrencyDlg::~TCurrencyDlg() {
    DisconnectFields(this);
}

void TCurrencyDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

// Reloads the three fields from Currency at every show, so text left over from an earlier showing
// does not survive.
void TCurrencyDlg::FormActivate() {
    CentreDialog(*this);
    const bool bank = Mode == 1;
    setWindowTitle(bank ? QStringLiteral("Set Bank Currency")
                        : QStringLiteral("Set Portfolio Currency"));
    helpContext_ = bank ? 3330 : 3080;
    lCurrencySymbol2_->setVisible(!bank);
    currencySymbol2_->setVisible(!bank);
    currencyName_->setText(ToQString(Currency.Name.Str()));
    currencySymbol_->setText(ToQString(Currency.Symbol.Str()));
    currencySymbol2_->setText(ToQString(Currency.MinorSymbol.Str()));
    okBtn_->setFocus();
}

void TCurrencyDlg::CurrencyNameExit() {
    TakeText(currencyName_, Currency.Name, 16);
}

void TCurrencyDlg::CurrencySymbolExit() {
    TakeSymbol(currencySymbol_, Currency.Symbol);
}

void TCurrencyDlg::CurrencySymbol2Exit() {
    TakeSymbol(currencySymbol2_, Currency.MinorSymbol);
}

void TCurrencyDlg::OKBtnClick() {
    if (RefuseIncomplete({{currencyName_, currencyName_->text().isEmpty()},
                          {currencySymbol_, currencySymbol_->text().isEmpty()},
                          {currencySymbol2_, currencySymbol2_->text().isEmpty()}}))
        return;
    // Takes the fields once more before accepting, so the result does not depend on the last
    // edited field having lost the focus.
    CurrencyNameExit();
    CurrencySymbolExit();
    // A bank currency leaves MinorSymbol as the caller set it, because its field is hidden.
    if (Mode != 1) CurrencySymbol2Exit();
    accept();
}

void TCurrencyDlg::HelpBtnClick() {
    ShowHelpTopic(helpContext_);
}
