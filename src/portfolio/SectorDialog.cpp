/*
 * Takes one sector name from the user in a dialog that is made once and reused. The caller sets
 * Name and List first; FormShow puts Name in the box, SectorNameExit checks what is typed and
 * copies it back, and OKBtnClick has the last word before accepting. Name is both input and result
 * and changes while the dialog is still open, so it counts only after acceptance.
 */
#include "SectorDialog.h"

#include <algorithm>

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "DialogKit.h"
#include "DocumentTextFields.h"
#include "MessageBox.h"
#include "Portfolio.h"
#include "QtText.h"

TSectorDlg& SectorDlg() {
    // QPointer turns null if the dialog is destroyed, for instance with its parent, so the next
    // call makes a new one instead of returning a dead object.
    static QPointer<TSectorDlg> dialog;
    if (dialog.isNull()) dialog = new TSectorDlg(ApplicationMainForm());
    return *dialog;
}

TSectorDlg::TSectorDlg(QWidget* parent) : TEntryDialog(parent) {
    setObjectName(QStringLiteral("TSectorDlg"));
    setWindowTitle(QStringLiteral("Sector Name"));
    sectorBox_ = new QGroupBox(QStringLiteral("Sector"), this);
    sectorBox_->setObjectName(QStringLiteral("SectorBox"));
    sectorName_ = new QLineEdit(sectorBox_);
    sectorName_->setObjectName(QStringLiteral("SectorName"));
    sectorName_->setToolTip(QStringLiteral("Type in name (eg. Banks, Oils, etc; UK, Europe, etc)"));
    sectorName_->setMinimumWidth(QFontMetrics(font()).horizontalAdvance(QLatin1Char('M')) * 16);
    auto* grid = new QGridLayout(sectorBox_);
    grid->addWidget(MakeLabel(sectorBox_, "LSectorName", QStringLiteral("&Name"), sectorName_), 0,
                    0);
    grid->addWidget(sectorName_, 0, 1);
    const TDialogButtons buttons = MakeDialogButtons(this, QStringLiteral("&OK"));
    okBtn_ = buttons.OK;
    cancelBtn_ = buttons.Cancel;
    connect(buttons.Help, &QPushButton::clicked, this, &TSectorDlg::HelpBtnClick);
    connect(okBtn_, &QPushButton::clicked, this, &TSectorDlg::OKBtnClick);
    connect(sectorName_, &QLineEdit::editingFinished, this, &TSectorDlg::SectorNameExit);
    OnEnter(sectorName_, [this] {
        SectorNameExit();
        if (!sectorName_->text().isEmpty()) okBtn_->setFocus();
    });
    StackOverButtons(this, {sectorBox_}, buttons);
    HoldsDocumentText(sectorName_);
}

TSectorDlg::~TSectorDlg() {
    DisconnectFields(this);
}

void TSectorDlg::FormShow() {
    CentreDialog(*this);
    sectorBox_->setEnabled(true);
    sectorName_->setText(ToQString(Name));
    okBtn_->setText(QStringLiteral("&OK"));
    const int mode = ShowModeTitle(QStringLiteral(" sector"));
    // Mode 0, 1 or 2 is added to the list's base: editing (1) in list 2 gives 3171 + 1 = 3172.
    helpContext_ = (List < 2 ? 3161 : 3171) + mode;
    if (mode == 0) sectorName_->setFocus();
    if (mode == 1) okBtn_->setFocus();
    if (mode == 2) {
        cancelBtn_->setFocus();
        okBtn_->setText(QStringLiteral("Delete"));
        sectorBox_->setEnabled(false);
    }
}

void TSectorDlg::SectorNameExit() {
    // Left as typed, for OK to refuse.
    if (!DocumentHolds(sectorName_->text())) return;
    // Cut to 16: "Telecommunications" is kept as "Telecommunicatio".
    const std::string name = FromQString(sectorName_->text()).substr(0, 16);
    if (Mode != 2 && !name.empty() &&
        CurrentPortfolio.SectorList(List < 2 ? 1 : 2).NameInUse(name, Name)) {
        ShowStandardMessage(0);
        sectorName_->clear();
        return;
    }
    // An emptied box gets the last accepted name back; for a new sector that is empty too.
    if (name.empty())
        sectorName_->setText(ToQString(Name));
    else
        Name = name;
}

void TSectorDlg::OKBtnClick() {
    if (Mode != 2) {
        // A duplicate leaves the box empty, and that is what stops OK here.
        if (RefuseIncomplete({{sectorName_, sectorName_->text().isEmpty()}})) return;
        Name = FromQString(sectorName_->text()).substr(0, 16);
    }
    accept();
}

void TSectorDlg::HelpBtnClick() {
    ShowHelpTopic(helpContext_);
}
