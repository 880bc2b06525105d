/*
 * Drives a wizard whose steps the derived class supplies. The derived class adds pages and their
 * conditions, and its click handlers choose the next page and call ShowWizPage, which sets the
 * buttons and rechecks Next. Page numbers are positions in the stack, so the order of AddPage
 * calls must match the numbers used in the frame and in NextWhen.
 */
#include "SetupWizard.h"

#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>

#include "HelpTopic.h"
#include "WindowPlace.h"
#include "WizardFrame.h"

TSetupWizard::TSetupWizard(QWidget* parent, const TFrame& frame) : QDialog(parent), frame_(frame) {
    setObjectName(QString::fromLatin1(frame.Name));
    setWindowTitle(QString::fromLatin1(frame.Caption));
    setProperty("helpContext", frame.HelpContext);
    pages_ = new QStackedWidget(this);
    const TWizardButtons buttons = BuildWizardFrame(*this, pages_);
    backBtn_ = buttons.Back;
    nextBtn_ = buttons.Next;
    connect(backBtn_, &QPushButton::clicked, this, [this] { BackBtnClick(); });
    connect(nextBtn_, &QPushButton::clicked, this, [this] { NextBtnClick(); });
    // Nothing is stored before Finish, so there is nothing to put back.
    connect(buttons.Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Copied because the frame parameter may be gone when Help is clicked.
    const int help = frame.HelpContext;
    connect(buttons.Help, &QPushButton::clicked, this, [help] { ShowHelpTopic(help); });
    connection_.OnEdited = [this] { EnableNext(); };
}

void TSetupWizard::AddPage(QWidget* page) {
    pages_->addWidget(page);
}

void TSetupWizard::NextWhen(int page, std::function<bool()> condition) {
    nextWhen_[page] = std::move(condition);
}

void TSetupWizard::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Restoring a minimized window also sends a show event; without this test it would return the
    // user to the first page.
    if (event->spontaneous()) return;
    if (QWidget* main = ApplicationMainForm()) CentreOnMainForm(*main, *this);
    ShowWizPage(FirstPage());
}

void TSetupWizard::ShowWizPage(int page) {
    // Set first, because EnableNext looks up the condition by Page.
    Page = page;
    pages_->setCurrentIndex(page);
    backBtn_->setEnabled(page >= frame_.FirstBackPage);
    nextBtn_->setText(page == frame_.LastPage ? QStringLiteral("&Finish")
                                              : QStringLiteral("&Next  >"));
    EnableNext();
}

void TSetupWizard::EnableNext() {
    const auto condition = nextWhen_.find(Page);
    nextBtn_->setEnabled(condition == nextWhen_.end() || condition->second());
}
