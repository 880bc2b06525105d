#include "PortfolioNameCheckDialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "DesktopFonts.h"
#include "DialogKit.h"
#include "PortfolioNameCheckPage.h"

TPortNameCheckDlg::TPortNameCheckDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TPortNameCheckDlg"));
    setWindowTitle(QStringLiteral("Check Names"));
    ApplyClassicFont(*this);
    auto* pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("CheckPages"));
    pages->tabBar()->hide();
    auto* sheet = new QWidget;
    pages->addTab(sheet, QString());
    QPushButton* closeBtn = MakeButton(this, "CloseBtn", QStringLiteral("Close"));
    QPushButton* helpBtn = MakeButton(this, "HelpBtn", QStringLiteral("&Help"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(closeBtn);
    buttons->addWidget(helpBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages, 1);
    layout->addLayout(buttons);
    page_ = new TCheckPortNames(this);
    page_->ShowIn(sheet);
    connect(closeBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpBtn, &QPushButton::clicked, this, [] { ShowHelpTopic(8601); });
    const int dpi = logicalDpiY();
    resize(dpi * 760 / 96, dpi * 560 / 96);
}

void TPortNameCheckDlg::SetStartFilter(int filter) {
    page_->StartFilter = filter;
}

void TPortNameCheckDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreDialog(*this);
}
