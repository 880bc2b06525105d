/*
 * Lets the user pick one file of a folder, or all of them, to receive prices, and leaves the
 * answer in the public fields. The constructor builds the widgets once; SetupForKind then fits
 * captions, visible groups and defaults to KindSelector and fills the list through ListFiles. The
 * list and the tick box exclude each other: choosing a file clears the tick, and ticking clears
 * the selection. ChosenFile follows the list as it changes, while AllCompanies, DateText and a
 * true AllFiles are set only by OKBtnClick. Hiding empties the file and date lists, so
 * SetupForKind has to run again before the next showing.
 */
#include "DownloadFilesDialog.h"

#include <algorithm>
#include <filesystem>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "BrowseFolder.h"
#include "Companies.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "HelpTopic.h"
#include "MessageBox.h"
#include "QtText.h"
#include "WindowPlace.h"

namespace {

// The kind indexes the table without a range check; the callers here pass FileKind(), which is 1
// or 2.
std::string KindName(int kind) {
    return KindsTable.FolderName[static_cast<size_t>(kind)];
}

} // namespace

TDownloadDlg::TDownloadDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TDownloadDlg"));

    copyToGroup_ = new QGroupBox(QStringLiteral(" Copy to "), this);
    copyToGroup_->setObjectName(QStringLiteral("CopyToGroup"));
    folderLabel_ = new QLabel(copyToGroup_);
    folderLabel_->setObjectName(QStringLiteral("FolderLabel"));
    fileBox_ = new QListWidget(copyToGroup_);
    fileBox_->setObjectName(QStringLiteral("FileBox"));
    // ListFiles uses this minimum as well, as the least width for the folder text when the list
    // has not been laid out yet.
    fileBox_->setMinimumWidth(fileBox_->fontMetrics().averageCharWidth() * 40);
    allFilesBox_ = new QCheckBox(copyToGroup_);
    allFilesBox_->setObjectName(QStringLiteral("AllFilesBox"));
    browseBtn_ = new QPushButton(QStringLiteral("&Browse..."), copyToGroup_);
    browseBtn_->setObjectName(QStringLiteral("BrowseBtn"));
    browseBtn_->setAutoDefault(false);
    auto* copyTo = new QVBoxLayout(copyToGroup_);
    copyTo->addWidget(folderLabel_);
    copyTo->addWidget(fileBox_);
    auto* row = new QHBoxLayout;
    row->addWidget(allFilesBox_);
    row->addStretch();
    row->addWidget(browseBtn_);
    copyTo->addLayout(row);

    pricesForGroup_ = new QGroupBox(QStringLiteral(" Copy prices for "), this);
    pricesForGroup_->setObjectName(QStringLiteral("PricesForGroup"));
    dateBox_ = new QComboBox(pricesForGroup_);
    dateBox_->setObjectName(QStringLiteral("DateBox"));
    auto* dateLabel = new QLabel(QStringLiteral("&Date"), pricesForGroup_);
    dateLabel->setBuddy(dateBox_);
    auto* pricesFor = new QHBoxLayout(pricesForGroup_);
    pricesFor->addWidget(dateLabel);
    pricesFor->addWidget(dateBox_);
    pricesFor->addStretch();

    copyFromGroup_ = new QGroupBox(QStringLiteral(" Copy from "), this);
    copyFromGroup_->setObjectName(QStringLiteral("CopyFromGroup"));
    thisFileBtn_ = new QRadioButton(QStringLiteral("&This Companies file"), copyFromGroup_);
    thisFileBtn_->setObjectName(QStringLiteral("ThisFileBtn"));
    allCompaniesBtn_ = new QRadioButton(QStringLiteral("All C&ompanies files"), copyFromGroup_);
    allCompaniesBtn_->setObjectName(QStringLiteral("AllCompaniesBtn"));
    auto* copyFrom = new QVBoxLayout(copyFromGroup_);
    copyFrom->addWidget(thisFileBtn_);
    copyFrom->addWidget(allCompaniesBtn_);

    okBtn_ = new QPushButton(QStringLiteral("OK"), this);
    okBtn_->setObjectName(QStringLiteral("OKBtn"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    auto* help = new QPushButton(QStringLiteral("&Help"), this);
    help->setObjectName(QStringLiteral("HelpBtn"));
    // Push buttons in a QDialog are auto-default, so Enter could press one of them; with this off
    // here and on Browse, Enter presses none.
    for (QPushButton* b : {okBtn_, cancel, help})
        b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okBtn_);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(copyToGroup_);
    layout->addWidget(pricesForGroup_);
    layout->addWidget(copyFromGroup_);
    layout->addLayout(buttons);

    // Taking the focus makes the first file current without choosing it: only a selection counts.
    connect(fileBox_, &QListWidget::itemSelectionChanged, this, &TDownloadDlg::FileBoxChange);
    // This also fires while SetupForKind fills the date box and when hideEvent empties it, so
    // FileBoxChange must cope with having no file selected.
    connect(dateBox_, &QComboBox::currentIndexChanged, this, &TDownloadDlg::FileBoxChange);
    // The clicked signal comes from the user only, so the setChecked(false) calls elsewhere do not
    // run AllFilesBoxClick.
    connect(allFilesBox_, &QCheckBox::clicked, this, &TDownloadDlg::AllFilesBoxClick);
    connect(browseBtn_, &QPushButton::clicked, this, &TDownloadDlg::BrowseBtnClick);
    connect(okBtn_, &QPushButton::clicked, this, &TDownloadDlg::OKBtnClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this,
            [this] { ShowHelpTopic(property("helpContext").toInt()); });
}

// Call it after KindSelector and InitialFile are set. The title, captions and helpContext are
// worked out afresh here, which lets one dialog object serve both kinds in turn.
void TDownloadDlg::SetupForKind() {
    const int kind = FileKind();
    const bool portfolios = KindSelector == 0;
    setProperty("helpContext", portfolios ? 0 : 2094);
    pricesForGroup_->setVisible(portfolios);
    copyFromGroup_->setVisible(portfolios);
    allFilesBox_->setText(ToQString("&All " + KindName(kind) + " files"));
    if (portfolios) {
        dateBox_->clear();
        const TDatePrices& prices = Companies.Prices;
        // Runs backwards so that the highest date number comes first and is preselected: with
        // DateCount 3 the box lists dates 3, 2, 1.
        for (int i = prices.DateCount; i >= 1; --i)
            dateBox_->addItem(ToQString(prices.GetDateText(i)));
        dateBox_->setCurrentIndex(dateBox_->count() > 0 ? 0 : -1);
        thisFileBtn_->setChecked(true);
    }
    setWindowTitle(ToQString("Update " + KindName(kind) + " files"));
    folderLabel_->setToolTip(ToQString("Current " + KindName(kind) + " files path"));
    Folder = DataPaths[kind];
    // Set after the date box is filled, because those signals run FileBoxChange, and before
    // ListFiles, which marks the row whose name equals ChosenFile.
    ChosenFile = InitialFile;
    AllFiles = false;
    ListFiles();
    adjustSize();
}

void TDownloadDlg::ListFiles() {
    const QString folder = PathToQString(Folder);
    folderLabel_->setText(folderLabel_->fontMetrics().elidedText(
        folder, Qt::ElideMiddle, std::max(fileBox_->width(), fileBox_->minimumWidth())));
    // With signals blocked, clearing and refilling do not reach FileBoxChange, so ChosenFile and
    // the tick stay as they are. A ChosenFile that is not among the listed names is kept, with no
    // row marked.
    fileBox_->blockSignals(true);
    fileBox_->clear();
    for (const std::string& name :
         FilesWithExtension(Folder, KindsTable.Extension[static_cast<size_t>(FileKind())])) {
        fileBox_->addItem(PathToQString(name));
        if (name == ChosenFile) fileBox_->setCurrentRow(fileBox_->count() - 1);
    }
    fileBox_->blockSignals(false);
}

void TDownloadDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreDialog(*this);
    fileBox_->setFocus();
}

// Emptying the lists can run FileBoxChange once more; it finds no selection and leaves ChosenFile
// alone, so the outputs survive the closing.
void TDownloadDlg::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    fileBox_->clear();
    dateBox_->clear();
}

void TDownloadDlg::FileBoxChange() {
    const QList<QListWidgetItem*> chosen = fileBox_->selectedItems();
    if (!chosen.isEmpty()) ChosenFile = PathFromQString(chosen.front()->text());
    allFilesBox_->setChecked(false);
}

void TDownloadDlg::AllFilesBoxClick() {
    if (allFilesBox_->isChecked()) {
        // Unblocked, clearing the selection would call FileBoxChange, which would take the new
        // tick away at once. ChosenFile keeps its last name.
        fileBox_->blockSignals(true);
        fileBox_->setCurrentRow(-1);
        fileBox_->clearSelection();
        fileBox_->blockSignals(false);
    }
}

void TDownloadDlg::BrowseBtnClick() {
    const std::string ext = KindsTable.Extension[static_cast<size_t>(FileKind())];
    const std::string filters = KindName(FileKind()) + " file (*." + ext + ");;Any file (*)";
    std::string path;
    if (!ChooseFileToOpen(path, "Select File", Folder, filters, this)) {
        fileBox_->setFocus();
        return;
    }
    const std::filesystem::path chosen(path);
    // The path is split in two: /data/lists/a.txt gives Folder /data/lists and ChosenFile a.txt. A
    // file picked through the second filter may have another extension; it is then chosen without
    // appearing in the list.
    Folder = chosen.parent_path().string();
    ChosenFile = chosen.filename().string();
    ListFiles();
    // ListFiles blocks the list's signals, so the tick has to be cleared here by hand.
    allFilesBox_->setChecked(false);
}

void TDownloadDlg::OKBtnClick() {
    if (!allFilesBox_->isChecked() && ChosenFile.empty()) {
        fileBox_->setFocus();
        ShowStandardMessage(2);
        return;
    }
    // The outputs are copied before accept(), because accept() hides the dialog and hideEvent then
    // empties the date box and so clears the tick. ChosenFile may still hold a name when AllFiles
    // is true, so test AllFiles first.
    DateText = KindSelector == 0 ? FromQString(dateBox_->currentText()) : std::string();
    AllFiles = allFilesBox_->isChecked();
    AllCompanies = KindSelector == 0 && allCompaniesBtn_->isChecked();
    accept();
}
