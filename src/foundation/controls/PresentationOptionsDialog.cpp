#include "PresentationOptionsDialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "MessageBox.h"
#include "DesktopFonts.h"
#include "OptionPage.h"
#include "OptionsFonts.h"
#include "OptionsMargins.h"
#include "SetupFile.h"
#include "SwitchServices.h"
#include "WindowPlace.h"

TOptPresDlg::TOptPresDlg(QWidget* parent, int page) : QDialog(parent) {
    setObjectName(QStringLiteral("TOptPresDlg"));
    setWindowTitle(QStringLiteral("Options: Presentation"));
    ApplyClassicFont(*this);

    pageControl_ = new QTabWidget;
    pageControl_->setObjectName(QStringLiteral("PageControl"));
    const std::array<const char*, 2> names = {"ReportFontsSheet", "ReportLayoutSheet"};
    const std::array<const char*, 2> captions = {"Report Fonts", "Report Layout"};
    for (size_t i = 0; i < sheets_.size(); ++i) {
        sheets_[i] = new QWidget;
        sheets_[i]->setObjectName(QString::fromLatin1(names[i]));
        pageControl_->addTab(sheets_[i], QString::fromLatin1(captions[i]));
    }

    auto* buttons = new QDialogButtonBox;
    QPushButton* okBtn = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    okBtn->setObjectName(QStringLiteral("OKBtn"));
    okBtn->setDefault(true);
    QPushButton* cancelBtn =
        buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    connect(okBtn, &QPushButton::clicked, this, &TOptPresDlg::OKBtnClick);
    connect(cancelBtn, &QPushButton::clicked, this, &TOptPresDlg::CancelBtnClick);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pageControl_);
    layout->addWidget(buttons);

    pageControl_->setCurrentIndex(page == PresPageReportLayout ? PresPageReportLayout
                                                               : PresPageReportFonts);
    PageChange(pageControl_->currentIndex());
    connect(pageControl_, &QTabWidget::currentChanged, this, &TOptPresDlg::PageChange);
}

TOptPresDlg::~TOptPresDlg() {
    FreePage();
}

void TOptPresDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    reportChanged_ = false;
    if (!page_) PageChange(pageControl_->currentIndex()); // shown again after closing
    if (QWidget* main = ApplicationMainForm()) CentreOnMainForm(*main, *this);
}

void TOptPresDlg::PageChange(int index) {
    FreePage();
    if (index == PresPageReportFonts) {
        auto* fonts = new TOptionsFonts(this);
        connect(fonts, &TOptionsFonts::OptionsChanged, this, [this] { reportChanged_ = true; });
        page_ = fonts;
    } else {
        auto* margins = new TOptionsMargins(this);
        connect(margins, &TOptionsMargins::OptionsChanged, this, [this] { reportChanged_ = true; });
        page_ = margins;
    }
    page_->ShowIn(sheets_[static_cast<size_t>(index)]);
}

// A field being typed in takes its entry when it loses the focus.
void TOptPresDlg::TakePendingEntry() {
    if (page_ && page_->isAncestorOf(QApplication::focusWidget()))
        pageControl_->tabBar()->setFocus();
}

void TOptPresDlg::FreePage() {
    if (!page_) return;
    TakePendingEntry();
    delete page_;
    page_ = nullptr;
}

void TOptPresDlg::OKBtnClick() {
    TakePendingEntry();
    if (reportChanged_) {
        SetupFile.SaveSetupPartShown(SetupPartPres);
        GenSwitch().ApplyReportSettings();
    }
    done(Accepted);
}

void TOptPresDlg::CancelBtnClick() {
    FreePage();
    if (reportChanged_) SetupFile.LoadAllSetupParts();
    done(Rejected);
}

void TOptPresDlg::reject() {
    CancelBtnClick();
}

void TOptPresDlg::done(int result) {
    FreePage();
    QDialog::done(result);
}

void TOptPresDlg::closeEvent(QCloseEvent* event) {
    TakePendingEntry();
    if (!reportChanged_) {
        done(Rejected);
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
        SetupFile.LoadAllSetupParts();
        done(Rejected);
        event->accept();
        break;
    default:
        event->ignore();
        break;
    }
}
