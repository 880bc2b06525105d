/*
 * Edits the description of one kind's open file in a small modal form. The constructor keeps the
 * stored text in started_ as the reference, and leaving the field or pressing Enter turns an empty
 * text into "-". OKBtnClick compares the result with started_ and writes to the global
 * FileDescription only when they differ, so Cancel, or OK without a change, leaves it as it was.
 */
#include "FileDescriptionDialog.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "DialogKit.h"
#include "DocumentTextFields.h"
#include "FileKinds.h"
#include "Globals.h"
#include "QtText.h"
#include "WindowPlace.h"

namespace {

constexpr int DescriptionLength = 24;

// Kinds 1 to 3 have topics of their own, 2231 to 2233; another kind gets the general topic 2230.
int HelpContextOf(int kind) {
    return kind >= KindPortfolio && kind <= KindBank ? 2230 + kind : 2230;
}

} // namespace

TFileDescriptionDlg::TFileDescriptionDlg(QWidget* owner, int kind)
    : QDialog(owner), kind_(kind), started_(FileDescription[static_cast<size_t>(kind)]) {
    setObjectName("TFileDescriptionDlg");
    const auto k = static_cast<size_t>(kind);
    setWindowTitle(
        ToQString("Edit " + std::string(KindsTable.FolderName[k]) + " File Description"));
    auto* group = new QGroupBox(" Edit description ", this);
    group->setObjectName("DescriptionGroup");
    descriptionEdit_ = new QLineEdit(group);
    descriptionEdit_->setObjectName("DescriptionEdit");
    descriptionEdit_->setText(ToQString(started_));
    // Room for a whole description; it also gives the caption its room.
    FitEditToChars(*descriptionEdit_, DescriptionLength);
    auto* fields = new QGridLayout(group);
    fields->addWidget(new QLabel("File name: ", group), 0, 0);
    auto* name = new QLabel(PathToQString(ShownFileName(kind)), group);
    name->setObjectName("FileNameLabel");
    fields->addWidget(name, 0, 1);
    fields->addWidget(MakeLabel(group, "LDescription", "Description:", descriptionEdit_), 1, 0);
    fields->addWidget(descriptionEdit_, 1, 1);

    const TDialogButtons buttons = MakeDialogButtons(this, "OK");
    QPushButton* ok = buttons.OK;
    StackOverButtons(this, {group}, buttons);

    connect(ok, &QPushButton::clicked, this, &TFileDescriptionDlg::OKBtnClick);
    connect(buttons.Help, &QPushButton::clicked, this,
            [kind] { ShowHelpTopic(HelpContextOf(kind)); });
    descriptionEdit_->installEventFilter(this);
    // Enter fills in the "-" itself before the focus moves to OK.
    OnEnter(descriptionEdit_, [this, ok] {
        DescriptionEditExit();
        ok->setFocus();
    });
    HoldsDocumentText(descriptionEdit_);
}

void TFileDescriptionDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreDialog(*this);
    descriptionEdit_->setFocus();
}

// Only watches the field lose the focus; the event still goes on to the base class, so the line
// edit handles it as usual.
bool TFileDescriptionDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == descriptionEdit_ && event->type() == QEvent::FocusOut) DescriptionEditExit();
    return QDialog::eventFilter(watched, event);
}

void TFileDescriptionDlg::DescriptionEditExit() {
    if (descriptionEdit_->text().isEmpty()) descriptionEdit_->setText("-");
}

void TFileDescriptionDlg::OKBtnClick() {
    // Must come before the comparison: an emptied field then counts as "-", which equals a
    // started_ of "-" and ends as no change.
    DescriptionEditExit();
    const std::string text = FromQString(descriptionEdit_->text());
    if (text == started_) {
        reject();
        return;
    }
    // Cut to the fixed length before it is stored: of 30 characters the first 24 are kept.
    FileDescription[static_cast<size_t>(kind_)] = text.substr(0, DescriptionLength);
    accept();
}
