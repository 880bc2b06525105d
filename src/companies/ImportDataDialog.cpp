/*
 * Reads text files that hold a date and one price on each line, in one of nine fixed formats, and
 * passes the rows to TCopyDatesValuesDlg through the Companies import buffer. Choosing a file,
 * from the list or by browsing, detects its format, reads it and then derives the range from what
 * was read. Picking a format by hand reads the file again but keeps the range. As the format
 * decides how lines are read, the buffer is emptied whenever no format or no file is chosen.
 * OKBtnClick goes on only if CheckFields leaves the focus on OK.
 */
#include "ImportDataDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "Companies.h"
#include "CompaniesDialogKit.h"
#include "CopyDatesValuesDialog.h"
#include "Dates.h"
#include "DesktopFonts.h"
#include "HelpTopic.h"
#include "ImportFileGroup.h"
#include "MessageBox.h"
#include "Numbers.h"
#include "QtText.h"
#include "WindowPlace.h"

namespace {

// Item index + 1 is the format number the reader takes.
const char* const FormatNames[] = {"DDMonYY     Price", "DD-Mon-YY   Price", "DD-MM-YY    Price",
                                   "DDMMYY      Price", "MM-DD-YY    Price", "MMDDYY      Price",
                                   "YY-MM-DD    Price", "YYMMDD      Price", "D/M/YYYY    Price"};

} // namespace

TImportDataDlg::TImportDataDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("TImportDataDlg");
    setWindowTitle("Import prices");
    setModal(true);
    setProperty("HelpContext", 3215);
    fileGroup_ = new TImportFileGroup;

    auto* details = new QGroupBox(" Details ");
    auto* grid = new QGridLayout(details);
    formatBox_ = MakeList(nullptr, "FormatBox");
    rangeBox_ = MakeList(nullptr, "RangeBox");
    const std::pair<const char*, QComboBox*> rows[] = {{"For&mat", formatBox_},
                                                       {"&Range:", rangeBox_}};
    int row = 0;
    for (const auto& [caption, box] : rows) {
        auto* label = new QLabel(caption);
        label->setBuddy(box);
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row++, 1);
        // ReadFile uses the format alone. The range has no effect on the rows and is used only
        // when OKBtnClick passes it on.
        connect(box, &QComboBox::activated, this, &TImportDataDlg::ReadFile);
        // Enter reads again and moves on to OK once a format is chosen.
        box->installEventFilter(this);
    }

    viewFileBox_ = MakePreviewBox("ViewFileBox");
    outputBox_ = MakePreviewBox("OutputBox");
    importFileLines_ = new QLabel;
    importFileLines_->setObjectName("LImportFileLines");
    entriesToCopy_ = new QLabel;
    entriesToCopy_->setObjectName("LEntriesToCopy");

    const TDialogButtons buttons = MakeDialogButtons(this);
    okBtn_ = buttons.OK;
    auto* top = new QHBoxLayout;
    top->addWidget(fileGroup_, 1);
    top->addWidget(details);
    auto* previews = new QGridLayout;
    previews->addWidget(importFileLines_, 0, 0);
    previews->addWidget(viewFileBox_, 1, 0);
    previews->addWidget(entriesToCopy_, 0, 1);
    previews->addWidget(outputBox_, 1, 1);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    for (QPushButton* b : {buttons.OK, buttons.Cancel, buttons.Help})
        buttonRow->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(previews, 1);
    layout->addLayout(buttonRow);

    connect(okBtn_, &QPushButton::clicked, this, &TImportDataDlg::OKBtnClick);
    // The topic number is read from the property at each click, so the constructor's setting is
    // the one place that holds it.
    connect(buttons.Help, &QPushButton::clicked, this,
            [this] { ShowHelpTopic(property("HelpContext").toInt()); });
    connect(fileGroup_->BrowseBtn(), &QPushButton::clicked, this, &TImportDataDlg::BrowseBtnClick);
    connect(fileGroup_, &TImportFileGroup::FileChosen, this, &TImportDataDlg::ChooseFile);
    connect(fileGroup_->FileBox(), &QListWidget::itemActivated, this, [this] { CheckFields(); });
}

void TImportDataDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void TImportDataDlg::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    fileGroup_->FileBox()->clear();
    formatBox_->clear();
    viewFileBox_->clear();
}

// Watches the format and range lists. Enter is consumed by returning true, so it does not also
// press the dialog's default button; other keys and events take their normal course. With no
// format chosen, ReadFile empties the buffer and the focus stays where it is.
bool TImportDataDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Qt reports the main Enter key and the one on the keypad as two different keys.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ReadFile();
            if (formatBox_->currentIndex() >= 0) okBtn_->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TImportDataDlg::FormActivate() {
    CentreDialog(*this);
    ApplyClassicFont(*this);
    fileGroup_->Start();
    formatBox_->clear();
    for (const char* format : FormatNames)
        formatBox_->addItem(format);
    // Filling the list selects its first item. Clearing that leaves the format open until a file
    // is examined or the user picks one.
    formatBox_->setCurrentIndex(-1);
    FillRangeList(rangeBox_);
    rangeBox_->setCurrentIndex(-1);
    Companies.ClearImportBuffer();
    // ReadFile does not run here, so the counts are set by hand to match the emptied buffer.
    importFileLines_->setText("Import file: (0 lines)");
    entriesToCopy_->setText("Entries to copy: (0 prices)");
    outputBox_->clear();
    CheckFields();
}

void TImportDataDlg::ChooseFile() {
    const std::string path = fileGroup_->Path();
    viewFileBox_->setPlainText(ImportFilePreview(path));
    int rows = 0;
    const int format = Companies.DetectImportLayout(path, rows);
    // Format numbers start at 1 and list indexes at 0: format 3 selects index 2, and a result of 0
    // would select nothing, which makes ReadFile empty the buffer.
    formatBox_->setCurrentIndex(format - 1);
    // Setting the index from code does not raise activated, so the read has to be called for.
    ReadFile();
    // The decimals come from the rows in the buffer, so this has to follow the read. It is done
    // only when a file is chosen, which is why a range picked by hand outlasts a change of format.
    rangeBox_->setCurrentIndex(Companies.ImportColumnDecimals(SeriesClose) - LowestRangeCode);
}

void TImportDataDlg::BrowseBtnClick() {
    // A cancelled browse leaves the chosen file, the format and the rows as they were.
    if (!fileGroup_->Browse("Data file (*.csv);;Data file (*.dat);;Any file  (*)")) return;
    ChooseFile();
    CheckFields();
}

void TImportDataDlg::ReadFile() {
    // An empty selection is index -1 and so becomes 0, the mark for no format; the last item,
    // index 8, becomes format 9.
    const int format = formatBox_->currentIndex() + 1;
    if (format == 0 || fileGroup_->FileName.empty()) {
        // What an earlier format read is not what the user now sees chosen.
        Companies.ClearImportBuffer();
        outputBox_->clear();
        return;
    }
    Companies.ImportTextFile(fileGroup_->Path(), format);
    const TPriceImport& buffer = Companies.Import;
    importFileLines_->setText(
        ToQString("Import file: (" + std::to_string(buffer.LinesRead) + " lines)"));
    entriesToCopy_->setText(
        ToQString("Entries to copy: (" + std::to_string(buffer.ImportRowCount) + " prices)"));
    QStringList lines;
    // Rows count from 1 here. A line of these formats carries a single price, and Values[1] is the
    // one shown.
    for (int r = 1; r <= buffer.ImportRowCount; ++r) {
        const TCopyDatePrice& row = buffer.Row[static_cast<size_t>(r)];
        lines << ToQString(DayToText(row.Day) + " " +
                           FormatAmount(row.Values[1], 14, 3, true, 0, false));
    }
    outputBox_->setPlainText(lines.join(QLatin1Char('\n')));
}

// Checks in the order the user works: file, format, range. The first one missing takes the focus,
// and focus on OK means that all three are given.
void TImportDataDlg::CheckFields() {
    QWidget* missing = nullptr;
    if (fileGroup_->FileName.empty())
        missing = fileGroup_->FileBox();
    else if (formatBox_->currentIndex() < 0)
        missing = formatBox_;
    else if (rangeBox_->currentIndex() < 0)
        missing = rangeBox_;
    (missing ? missing : okBtn_)->setFocus();
}

void TImportDataDlg::OKBtnClick() {
    CheckFields();
    // Enter in a list can bring the focus to OK with no file chosen, so the fields are checked
    // again here.
    if (focusWidget() != okBtn_) {
        ShowStandardMessage(2);
        return;
    }
    TCopyDatesValuesDlg copy(this);
    copy.SourceInBuffer = true;
    // The file's whole name, extension too, is the name proposed to copy to.
    copy.SourceName = fileGroup_->FileName;
    // Only the price decimals are passed on, as these formats have no volume. Adding
    // LowestRangeCode turns the list index back into a range code.
    copy.NewPriceDecimals = rangeBox_->currentIndex() + LowestRangeCode;
    // The answer is not looked at: this dialog closes even when the copy is cancelled.
    copy.exec();
    accept();
}
