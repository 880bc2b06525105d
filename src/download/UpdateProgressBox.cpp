/*
 * Shows how far a long run has got and lets the user stop it. The labels are the one store of the
 * texts: the setters write into them and the getters read them back. Cancel, Escape and the
 * window's close all meet in CancelBtnClick, which after a Yes sets UpdateCancelled and hides the
 * box. The box stops nothing itself; the run goes on until it tests that flag.
 */
#include "UpdateProgressBox.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Globals.h"
#include "MessageBox.h"
#include "QtText.h"
#include "WindowPlace.h"

TEnterNamesDlg::TEnterNamesDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("TEnterNamesDlg"));
    setWindowTitle(QStringLiteral("Enter names"));
    setModal(false);
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("LinesPanel"));
    // A child widget does not paint its own background by default, so without this the white of
    // the palette would not show.
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
    panel->setPalette(palette);
    const auto line = [panel](const char* name) {
        auto* label = new QLabel(panel);
        label->setObjectName(QString::fromLatin1(name));
        // Room for about 28 average characters, so short texts such as "-" do not shrink the box.
        label->setMinimumWidth(label->fontMetrics().averageCharWidth() * 28);
        return label;
    };
    nameOfFile_ = line("NameOfFile");
    fileNumber_ = line("FileNumber");
    nameNumber_ = line("NameNumber");
    auto* lines = new QFormLayout(panel);
    lines->addRow(nameOfFile_);
    lines->addRow(QStringLiteral("File:"), fileNumber_);
    lines->addRow(QStringLiteral("Name:"), nameNumber_);

    cancelBtn_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancelBtn_->setObjectName(QStringLiteral("CancelBtn"));
    cancelBtn_->setToolTip(QStringLiteral("Cancel this update"));
    // Push buttons in a dialog answer Enter unless told otherwise; with this off on both buttons,
    // a stray Enter does not press them.
    cancelBtn_->setAutoDefault(false);
    auto* minimise = new QPushButton(QStringLiteral("Minimise"), this);
    minimise->setObjectName(QStringLiteral("MinimiseBtn"));
    minimise->setToolTip(QStringLiteral("Hide the program whilst updating"));
    minimise->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancelBtn_);
    buttons->addWidget(minimise);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addLayout(buttons);
    connect(cancelBtn_, &QPushButton::clicked, this, &TEnterNamesDlg::CancelBtnClick);
    connect(minimise, &QPushButton::clicked, this, &TEnterNamesDlg::MinimiseBtnClick);
}

void TEnterNamesDlg::SetNameOfFile(const std::string& text) {
    // Keeps the first 20 chars, so "portfolio-january-2001.csv" shows as "portfolio-january-20",
    // and NameOfFile gives back that shortened text.
    nameOfFile_->setText(ToQString(text.substr(0, 20)));
}

void TEnterNamesDlg::SetFileNumber(const std::string& text) {
    fileNumber_->setText(ToQString(text));
}

void TEnterNamesDlg::SetNameNumber(const std::string& text) {
    nameNumber_->setText(ToQString(text));
}

std::string TEnterNamesDlg::NameOfFile() const {
    return FromQString(nameOfFile_->text());
}

std::string TEnterNamesDlg::FileNumber() const {
    return FromQString(fileNumber_->text());
}

std::string TEnterNamesDlg::NameNumber() const {
    return FromQString(nameNumber_->text());
}

void TEnterNamesDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreDialog(*this);
}

void TEnterNamesDlg::CancelBtnClick() {
    if (ShowTaskMessage("Cancel Update", "Do you want to cancel this update?", true, mbYesNo,
                        mtConfirmation) != mrYes)
        return;
    UpdateCancelled = true;
    hide();
}

// QDialog::reject is not called, so after an answer other than Yes the box stays open.
void TEnterNamesDlg::reject() {
    CancelBtnClick();
}

void TEnterNamesDlg::MinimiseBtnClick() {
    if (QWidget* main = ApplicationMainForm()) main->showMinimized();
    // The click left the focus on Minimise; it goes back to Cancel unless that is disabled.
    if (cancelBtn_->isEnabled()) cancelBtn_->setFocus();
}
