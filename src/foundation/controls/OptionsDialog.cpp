#include "OptionsDialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ChildForm.h"
#include "DesktopFonts.h"
#include "EntryFields.h"
#include "HelpTopic.h"
#include "MessageBox.h"
#include "PageEntries.h"
#include "WindowPlace.h"

namespace {

// A tab's page in a frameless scroll area that asks for the page's whole size, so that the
// dialog is as large as its largest page wherever the screen has the room.
class TPageScroll : public QScrollArea {
public:
    explicit TPageScroll(QWidget* sheet) {
        setObjectName(sheet->objectName() + QStringLiteral("Scroll"));
        setFrameShape(QFrame::NoFrame);
        // The area only carries the page: Tab goes from one of the page's controls to the next,
        // never to the area, which shows no focus (it scrolls to the control Tab reaches).
        setFocusPolicy(Qt::NoFocus);
        setWidgetResizable(true);
        setWidget(sheet);
        sheet->installEventFilter(this);
    }
    QSize sizeHint() const override {
        // A dialog that sizes itself for its largest page gives each sheet that page's room.
        QSize size = widget()->minimumSize().expandedTo(widget()->sizeHint()).expandedTo(
            widget()->property(PageRoomProperty).toSize());
        if (RoomForBar) size.rwidth() += verticalScrollBar()->sizeHint().width();
        return size;
    }
    // The page scrolls up and down: its width keeps the vertical bar beside it.
    bool RoomForBar = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A new page in the sheet changes what this area asks for.
        if (watched == widget() && event->type() == QEvent::LayoutRequest) updateGeometry();
        return QScrollArea::eventFilter(watched, event);
    }
};

} // namespace

TOptionsDialog::TOptionsDialog(QWidget* parent, const char* name, const char* caption,
                               const char* tabsName, bool withHelp)
    : QDialog(parent) {
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(QString::fromLatin1(caption));
    ApplyClassicFont(*this);
    optPages_ = new QTabWidget(this);
    optPages_->setObjectName(QString::fromLatin1(tabsName));
    // A page is left (and freed) only when its fields take what they show.
    TabsLeaveEntryPages(optPages_);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* okBtn = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    okBtn->setObjectName(QStringLiteral("OKBtn"));
    okBtn->setDefault(true);
    ActsOnEntries(okBtn);
    QPushButton* cancelBtn =
        buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    connect(okBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(cancelBtn, &QPushButton::clicked, this, &TOptionsDialog::CancelBtnClick);
    if (withHelp) {
        QPushButton* helpBtn =
            buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
        helpBtn->setObjectName(QStringLiteral("HelpBtn"));
        connect(helpBtn, &QPushButton::clicked, this, &TOptionsDialog::HelpBtnClick);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(optPages_);
    layout->addWidget(buttons);
}

QWidget* TOptionsDialog::AddSheet(const char* name, const char* caption) {
    auto* sheet = new QWidget;
    sheet->setObjectName(QString::fromLatin1(name));
    optPages_->addTab(new TPageScroll(sheet), QString::fromLatin1(caption));
    return sheet;
}

QPushButton* TOptionsDialog::Button(const char* name) const {
    return findChild<QPushButton*>(QString::fromLatin1(name));
}

void TOptionsDialog::TakePendingEntry() {
    if (page_ && page_->isAncestorOf(QApplication::focusWidget())) optPages_->tabBar()->setFocus();
}

void TOptionsDialog::FreePage() {
    if (!page_) return;
    TakePendingEntry();
    delete page_;
    page_ = nullptr;
}

void TOptionsDialog::HelpBtnClick() {
    ShowHelpTopic(property("helpContext").toInt());
}

void TOptionsDialog::FitOnWorkArea(const QRect& area) {
    const QList<TPageScroll*> scrolls = optPages_->findChildren<TPageScroll*>();
    const int room = HeightRoomOn(*this, area);
    for (TPageScroll* scroll : scrolls) {
        scroll->RoomForBar = false;
        scroll->updateGeometry();
    }
    layout()->activate();
    const bool low = sizeHint().height() > room;
    if (low)
        for (TPageScroll* scroll : scrolls) {
            scroll->RoomForBar = true;
            scroll->updateGeometry();
        }
    // The tabs learn of their pages' new wish only through posted layout requests.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    setMaximumHeight(low ? room : QWIDGETSIZE_MAX);
    layout()->activate();
    resize(sizeHint().width(), low ? room : sizeHint().height());
}

void TOptionsDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    // A dialog shown again asks again.
    OKPressed = CancelPressed = false;
    if (const QScreen* shownOn = screen()) FitOnWorkArea(shownOn->availableGeometry());
}

void TOptionsDialog::done(int result) {
    FreePage();
    QDialog::done(result);
}

// The page goes first, so that nothing it takes on leaving lands after the restore.
void TOptionsDialog::DropChanges() {
    FreePage();
    Restore();
}

void TOptionsDialog::CancelBtnClick() {
    DropChanges();
    CancelPressed = true;
    QDialog::done(Rejected);
}

void TOptionsDialog::reject() {
    CancelBtnClick();
}

void TOptionsDialog::closeEvent(QCloseEvent* event) {
    TakePendingEntry();
    const bool pressed = OKPressed || CancelPressed;
    if (pressed || !AskBeforeClosing()) {
        if (!pressed) DropChanges();
        QDialog::done(Rejected);
        event->accept();
        return;
    }
    switch (ShowTaskMessage("Options File Modified",
                            "The Options file has been modified.\r\rSave that file first?", false,
                            mbYesNoCancel, mtConfirmation)) {
    case mrYes:
        OKBtnClick();
        event->accept();
        break;
    case mrNo:
        DropChanges();
        QDialog::done(Rejected);
        event->accept();
        break;
    default:
        event->ignore();
        break;
    }
    OKPressed = CancelPressed = false;
}
