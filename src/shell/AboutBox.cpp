/*
 * Builds and shows two small modal boxes, one with the program's edition, version and notices, the
 * other with facts about the computer and the program folder. Each constructor lays out its whole
 * dialog from the label and button helpers, with texts read at that moment, so a box is built
 * afresh on each showing. The two Show functions create the dialog on the stack and pass it to a
 * shared helper, which sizes it, centres it and waits until it is closed.
 */
#include "AboutBox.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Folders.h"
#include "GeneralSwitch.h"
#include "Globals.h"
#include "QtText.h"
#include "SystemInformation.h"
#include "WindowPlace.h"

namespace {

// A program folder wider than this goes on a line of its own, indented.
constexpr int FolderBesideLabel = 207;
constexpr int FolderIndent = 30;
// The year the maker's notice starts from.
constexpr int FirstNoticeYear = 1996;

// The program's title font: the dialog's font, larger, in navy.
QLabel* TitleLabel(QWidget* parent, const char* name, const std::string& text) {
    // Texts are held as std::string in the program's own encoding, so they go through ToQString; a
    // direct conversion would take them for UTF-8.
    auto* label = new QLabel(ToQString(text), parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 1.5);
    font.setBold(true);
    label->setFont(font);
    label->setStyleSheet("color: navy");
    return label;
}

// Accepting the dialog ends the exec call in ShowCentred. As the default button it also answers
// the Enter key.
QPushButton* CloseButton(QDialog* dialog) {
    auto* close = new QPushButton("Close", dialog);
    close->setObjectName("CloseBtn");
    close->setDefault(true);
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::accept);
    return close;
}

QLabel* ValueLabel(QWidget* parent, const char* name, const std::string& text) {
    auto* label = new QLabel(ToQString(text), parent);
    label->setObjectName(name);
    // Lets the user mark a value with the mouse and copy it, for instance to quote the version.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// The size must be settled before centring, which depends on it. The call returns once the dialog
// is closed.
void ShowCentred(QDialog& dialog) {
    dialog.adjustSize();
    TGenSwitch::Instance().CentreOnMainForm(dialog);
    dialog.exec();
}

} // namespace

TAboutDlg::TAboutDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("TAboutDlg");
    setWindowTitle(ToQString("About " + EditionTitle));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TitleLabel(this, "TitleLabel", EditionTitle), 0, Qt::AlignHCenter);
    auto* version = ValueLabel(this, "VersionLabel", "Version " + EditionVersion);
    layout->addWidget(version, 0, Qt::AlignHCenter);
    // Texts are Windows-1252 here: the copyright sign is the one byte 0xA9.
    layout->addWidget(ValueLabel(this, "NoticeLabel1",
                                 "\xA9 " + std::to_string(FirstNoticeYear) + "-" +
                                     std::to_string(ProgramYear) + " Corvanta Software"),
                      0, Qt::AlignHCenter);
    layout->addWidget(ValueLabel(this, "NoticeLabel2", "Published by Corvanta Software"), 0,
                      Qt::AlignHCenter);
    // The RPI and CPI series shipped with the program ask for this attribution.
    layout->addSpacing(8);
    auto* indexes = ValueLabel(this, "IndexNoticeLabel",
                               "RPI and CPI: Source: Office for National Statistics licensed "
                               "under the Open Government Licence v.3.0");
    // Without wrapping, this long line would set the width of the whole box.
    indexes->setWordWrap(true);
    indexes->setAlignment(Qt::AlignHCenter);
    layout->addWidget(indexes);
    layout->addSpacing(8);
    layout->addWidget(CloseButton(this), 0, Qt::AlignHCenter);
    FitWidthToCaption(*this);
}

TAboutComDlg::TAboutComDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("TAboutComDlg");
    setWindowTitle("About Your Computer");
    // Read once, since two of the rows below use it.
    const TProcessorInfo processor = TSystemInformation::GetProcessorInfo();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TitleLabel(this, "TitleLabel", "Your Computer"));
    auto* grid = new QGridLayout();
    layout->addLayout(grid);
    // Each entry gives a row's caption, the object name of its value label and the value. A
    // further fact needs only a further entry, as the row numbers are counted in the loop.
    const struct {
        const char* caption;
        const char* name;
        std::string value;
    } rows[] = {
        {"Computer name:", "ComputerName", TSystemInformation::ComputerName()},
        {"User name:", "UserName", TSystemInformation::UserName()},
        {"Processor:", "ProcessorName", processor.ModelName},
        {"Processor speed:", "ProcessorSpeed", SpeedText(processor.NominalMHz)},
        {"System:", "SystemName", TSystemInformation::SystemName()},
        {"Kernel:", "KernelName", TSystemInformation::KernelName()},
    };
    int row = 0;
    for (const auto& line : rows) {
        grid->addWidget(new QLabel(line.caption, this), row, 0);
        grid->addWidget(ValueLabel(this, line.name, line.value), row, 1);
        ++row;
    }
    grid->addWidget(new QLabel("Program folder:", this), row, 0);
    QLabel* folder = ValueLabel(this, "ProgramFolder", ProgPath());
    // The path is measured in pixels in the label's own font, so its length in characters does not
    // decide. At 206 it goes beside its caption; at 207 it moves to the next row, across both
    // columns, where a long path does not widen the value column.
    if (QFontMetrics(folder->font()).horizontalAdvance(folder->text()) < FolderBesideLabel) {
        grid->addWidget(folder, row, 1);
    } else {
        folder->setContentsMargins(FolderIndent, 0, 0, 0);
        grid->addWidget(folder, row + 1, 0, 1, 2);
    }
    layout->addSpacing(8);
    layout->addWidget(CloseButton(this), 0, Qt::AlignRight);
}

void ShowAboutBox(QWidget* mainWindow) {
    // A local object is enough: ShowCentred does not return until the box is closed.
    TAboutDlg dialog(mainWindow);
    ShowCentred(dialog);
}

void ShowAboutComputerBox(QWidget* mainWindow) {
    TAboutComDlg dialog(mainWindow);
    ShowCentred(dialog);
}
