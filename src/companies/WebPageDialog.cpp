/*
 * Edits one link, a name and an address, held in Entry. FormShow fills the boxes from Entry and
 * suits them to the mode; leaving a box or pressing Enter in it writes the box back to Entry. OK
 * runs both exits again and closes only when neither box is empty. Entry is changed while the
 * dialog is still open, so the caller must use it only after OK.
 */
#include "WebPageDialog.h"

#include <algorithm>

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "DesktopFonts.h"
#include "DialogFields.h"
#include "DocumentTextFields.h"
#include "EditKeys.h"
#include "HelpTopic.h"
#include "MessageBox.h"
#include "QtText.h"
#include "WebAddress.h"
#include "WindowPlace.h"

namespace {

QLineEdit* Edit(QWidget* parent, const char* name, const char* hint, int length) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setToolTip(QString::fromLatin1(hint));
    edit->setMaxLength(length);
    return edit;
}

} // namespace

TWebPageDlg& WebPageDlg() {
    // The main form owns the dialog and may delete it; the QPointer then turns null instead of
    // dangling, and a later call makes a new one.
    static QPointer<TWebPageDlg> dialog;
    if (dialog.isNull()) dialog = new TWebPageDlg(ApplicationMainForm());
    return *dialog;
}

TWebPageDlg::TWebPageDlg(QWidget* parent) : TEntryDialog(parent) {
    setObjectName(QStringLiteral("TWebPageDlg"));
    ApplyClassicFont(*this);
    siteBox_ = new QGroupBox(QStringLiteral(" Web site "), this);
    siteBox_->setObjectName(QStringLiteral("SiteBox"));
    nameEdit_ = Edit(siteBox_, "NameEdit", "Name of site", WebPageNameLength);
    // Room for the "http://" that is taken off when the box is left.
    urlEdit_ =
        Edit(siteBox_, "URLEdit", "Address of web site (eg. www.example.com/quote?symbol=<code>)",
             WebPageURLLength + 7);
    FitEditToChars(*nameEdit_, 24);
    FitEditToChars(*urlEdit_, 48);
    auto* grid = new QGridLayout(siteBox_);
    const struct {
        const char* Name;
        const char* Caption;
        QLineEdit* Buddy;
    } labels[] = {{"NameLabel", "&Name", nameEdit_}, {"URLLabel", "&URL", urlEdit_}};
    for (int row = 0; row < 2; ++row) {
        auto* label = new QLabel(QString::fromLatin1(labels[row].Caption), siteBox_);
        label->setObjectName(QString::fromLatin1(labels[row].Name));
        label->setBuddy(labels[row].Buddy);
        grid->addWidget(label, row, 0);
        grid->addWidget(labels[row].Buddy, row, 1);
    }
    const TDialogButtons buttons = MakeDialogButtons(this, QStringLiteral("&OK"));
    okBtn_ = buttons.OK;
    cancelBtn_ = buttons.Cancel;
    StackOverButtons(this, {siteBox_}, buttons);

    connect(okBtn_, &QPushButton::clicked, this, &TWebPageDlg::OKBtnClick);
    connect(buttons.Help, &QPushButton::clicked, this, [this] { ShowHelpTopic(helpContext_); });
    connect(nameEdit_, &QLineEdit::editingFinished, this, &TWebPageDlg::NameEditExit);
    connect(urlEdit_, &QLineEdit::editingFinished, this, &TWebPageDlg::URLEditExit);
    // The exit runs first because it can refill an empty box from Entry. The focus moves on only
    // if there is text after that, so a new link without a name stays in this box.
    OnEnter(nameEdit_, [this] {
        NameEditExit();
        if (!nameEdit_->text().isEmpty()) urlEdit_->setFocus();
    });
    OnEnter(urlEdit_, [this] {
        URLEditExit();
        if (!urlEdit_->text().isEmpty()) okBtn_->setFocus();
    });
    HoldsDocumentText(nameEdit_);
    HoldsDocumentText(urlEdit_);
}

TWebPageDlg::~TWebPageDlg() {
    // A box that loses the focus as the dialog goes must not call into it.
    for (QLineEdit* edit : {nameEdit_, urlEdit_})
        disconnect(edit, nullptr, this, nullptr);
}

void TWebPageDlg::FormShow() {
    CentreDialog(*this);
    const int mode = ShowModeTitle(QStringLiteral(" web page"));
    // Each mode has its own help topic: adding 8421, editing 8422, deleting 8423.
    helpContext_ = 8421 + mode;
    nameEdit_->setText(ToQString(Entry.Name));
    urlEdit_->setText(ToQString(Entry.URL));
    FieldFilled = false;
    // A link about to be deleted is shown, not edited.
    for (QLineEdit* edit : {nameEdit_, urlEdit_})
        edit->setReadOnly(mode == 2);
    okBtn_->setText(mode == 2 ? QStringLiteral("Delete") : QStringLiteral("&OK"));
    // Adding starts in the name box, editing on OK. Deleting starts on Cancel, so that it takes a
    // deliberate step to confirm.
    QWidget* focus = mode == 0   ? static_cast<QWidget*>(nameEdit_)
                     : mode == 1 ? static_cast<QWidget*>(okBtn_)
                                 : cancelBtn_;
    focus->setFocus();
}

void TWebPageDlg::NameEditExit() {
    // Left as typed, for OK to refuse.
    if (!DocumentHolds(nameEdit_->text())) return;
    const std::string name = FromQString(nameEdit_->text());
    // An emptied box gets back the last name kept; in a new link that may be empty too, and OK
    // then refuses it.
    if (name.empty()) {
        nameEdit_->setText(ToQString(Entry.Name));
        return;
    }
    FieldFilled = true;
    // The box limits the characters typed, while this limits the length of the converted string
    // that is stored.
    Entry.Name = name.substr(0, WebPageNameLength);
}

void TWebPageDlg::URLEditExit() {
    if (!DocumentHolds(urlEdit_->text())) return;
    const std::string url =
        StripHttpPrefix(FromQString(urlEdit_->text())).substr(0, WebPageURLLength);
    if (url.empty()) {
        urlEdit_->setText(ToQString(Entry.URL));
        return;
    }
    // Shows the address as it is kept, without the prefix and cut to length.
    urlEdit_->setText(ToQString(url));
    FieldFilled = true;
    Entry.URL = url;
}

void TWebPageDlg::OKBtnClick() {
    // What the boxes show is the link, also when OK was pressed without leaving a box.
    if (Mode != 2) {
        NameEditExit();
        URLEditExit();
    }
    for (QLineEdit* edit : {nameEdit_, urlEdit_})
        if (edit->text().isEmpty()) {
            // The first empty box, name before address, takes the focus and the dialog stays open.
            SetFocusSafe(edit);
            ShowStandardMessage(2);
            return;
        }
    accept();
}
