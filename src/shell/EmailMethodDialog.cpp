/*
 * Asks how a report or chart is to be e-mailed and whether it forms the message or an attachment.
 * The method buttons steer the "Send as" buttons through MethodChosen, which also runs whenever
 * code changes the method. A caller may preset the choice with SetMode or SetNothingToSave, and
 * reads Method and AsAttachment after OK.
 */
#include "EmailMethodDialog.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "DialogKit.h"

namespace {

// The group must already have its layout, because the button is added to it here.
QRadioButton* Choice(QWidget* group, const char* name, const char* caption, const char* hint) {
    auto* button = new QRadioButton(caption, group);
    button->setObjectName(name);
    button->setToolTip(hint);
    group->layout()->addWidget(button);
    return button;
}

} // namespace

TEmailMethodDlg::TEmailMethodDlg(QWidget* owner) : QDialog(owner) {
    setObjectName("TEmailMethodDlg");
    setWindowTitle("Send email");
    auto* method = new QGroupBox(" Method ", this);
    method->setObjectName("MethodGroup");
    method->setLayout(new QVBoxLayout);
    withoutSaving_ = Choice(method, "WithoutSavingBtn", "&Email without saving",
                            "Email report/chart without saving it first");
    saveThenSend_ = Choice(method, "SaveThenSendBtn", "&Save then email",
                           "Save report/chart and then email it");
    alreadySaved_ = Choice(method, "AlreadySavedBtn", "Email a report/chart &already saved",
                           "Email one or more already saved reports/charts");
    auto* sendAs = new QGroupBox(" Send as ", this);
    sendAs->setObjectName("SendAsGroup");
    sendAs->setLayout(new QVBoxLayout);
    mainMessage_ =
        Choice(sendAs, "MainMessageBtn", "&Main message",
               "Send report or chart as the main body of the email (must be htm or gif file)");
    attachment_ = Choice(sendAs, "AttachmentBtn", "A&ttachment",
                         "Send report/chart as an attachment to the email");
    withoutSaving_->setChecked(true);
    attachment_->setChecked(true);

    const TDialogButtons buttons = MakeDialogButtons(this, "OK");
    QPushButton* ok = buttons.OK;
    StackOverButtons(this, {method, sendAs}, buttons);

    // clicked is sent for the user's clicks and not for setChecked, so the constructor, SetMode
    // and SetNothingToSave call MethodChosen themselves.
    for (QRadioButton* button : {withoutSaving_, saveThenSend_, alreadySaved_})
        connect(button, &QRadioButton::clicked, this, &TEmailMethodDlg::MethodChosen);
    connect(ok, &QPushButton::clicked, this, &TEmailMethodDlg::OKBtnClick);
    connect(buttons.Help, &QPushButton::clicked, this, [this] { ShowHelpTopic(HelpContext()); });
    MethodChosen();
}

void TEmailMethodDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreDialog(*this);
}

// Mode 0 leaves the ticked method as it is.
void TEmailMethodDlg::SetMode(int mode) {
    if (mode != 0) alreadySaved_->setChecked(true);
    MethodChosen();
}

void TEmailMethodDlg::SetNothingToSave() {
    withoutSaving_->setEnabled(false);
    saveThenSend_->setEnabled(false);
    // Moves the tick off the two methods just disabled, so that OK cannot return either of them.
    alreadySaved_->setChecked(true);
    MethodChosen();
}

void TEmailMethodDlg::MethodChosen() {
    // Sent without saving, a report or chart is the message itself; saved files go attached,
    // unless the user says otherwise.
    const bool unsaved = withoutSaving_->isChecked();
    (unsaved ? mainMessage_ : attachment_)->setChecked(true);
    // When sending without saving, both buttons are greyed and the main message is fixed. For the
    // other methods the user may switch, but clicking a method again goes back to attachment.
    mainMessage_->setEnabled(!unsaved);
    attachment_->setEnabled(!unsaved);
}

// Worked out when Help is pressed, so the topic follows the method ticked at that moment.
int TEmailMethodDlg::HelpContext() const {
    return alreadySaved_->isChecked() ? 8815 : 8810;
}

// The choices are copied into the members only here, so cancelling leaves Method and AsAttachment
// at their earlier values.
void TEmailMethodDlg::OKBtnClick() {
    method_ = withoutSaving_->isChecked() ? 1 : saveThenSend_->isChecked() ? 2 : 3;
    asAttachment_ = attachment_->isChecked();
    accept();
}
