#include "NextFileDialog.h"

#include <algorithm>
#include <filesystem>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "CompaniesDialogKit.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "HelpTopic.h"
#include "MessageBox.h"
#include "OpenFileDialog.h"
#include "QtText.h"
#include "WindowPlace.h"

namespace fs = std::filesystem;

namespace {

constexpr int HelpContext = 3216;
constexpr int BrowseHelpContext = 2100;

const char* KindTitle(int kind) {
    static const char* const titles[] = {"", "Portfolio", "Companies", "Bank", "Tips"};
    return titles[kind];
}

} // namespace

TNextPrevFileDlg::TNextPrevFileDlg(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("TNextPrevFileDlg"));
    auto* group = new QGroupBox(QStringLiteral(" Select name "), this);
    pathLabel_ = new QLabel(group);
    pathLabel_->setObjectName(QStringLiteral("PathLabel"));
    fileBox_ = new QComboBox(group);
    fileBox_->setObjectName(QStringLiteral("FileBox"));
    fileBox_->setToolTip(QStringLiteral("Select next file"));
    fileBox_->setMinimumWidth(ScaledPixels(*this, 200));
    auto* fileLabel = new QLabel(QStringLiteral("&File"), group);
    fileLabel->setBuddy(fileBox_);
    QPushButton* browseBtn = MakeDialogButton(group, "BrowseBtn", QStringLiteral("&Browse..."));
    browseBtn->setToolTip(QStringLiteral("Select file from any directory"));
    auto* groupLayout = new QGridLayout(group);
    groupLayout->addWidget(pathLabel_, 0, 0, 1, 3);
    groupLayout->addWidget(fileLabel, 1, 0);
    groupLayout->addWidget(fileBox_, 1, 1);
    groupLayout->addWidget(browseBtn, 1, 2);

    const TDialogButtons kit = MakeDialogButtons(this);
    okBtn_ = kit.OK;
    PlaceOverButtons(this, group, kit);

    connect(fileBox_, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { ChosenFile = PathFromQString(text); });
    connect(okBtn_, &QPushButton::clicked, this, &TNextPrevFileDlg::OKBtnClick);
    connect(kit.Help, &QPushButton::clicked, this, [] { ShowHelpTopic(HelpContext); });
    connect(browseBtn, &QPushButton::clicked, this, &TNextPrevFileDlg::BrowseBtnClick);
    fileBox_->installEventFilter(this);
    UpdateCaption();
}

void TNextPrevFileDlg::SetDirection(bool next) {
    next_ = next;
    UpdateCaption();
}

void TNextPrevFileDlg::SetFileKind(int kind) {
    kind_ = kind >= KindPortfolio && kind <= 4 ? kind : KindCompanies;
    UpdateCaption();
}

void TNextPrevFileDlg::UpdateCaption() {
    setWindowTitle(QStringLiteral("Select ") + (next_ ? "Next " : "Previous ") + KindTitle(kind_) +
                   " File");
}

void TNextPrevFileDlg::showEvent(QShowEvent* event) {
    if (Folder.empty()) Folder = DataPaths[kind_];
    Fill();
    FocusNext();
    CentreDialog(*this);
    QDialog::showEvent(event);
}

void TNextPrevFileDlg::Fill() {
    files_ = FilesWithExtension(Folder, KindsTable.Extension[kind_]);
    const auto open = std::find(files_.begin(), files_.end(), OpenFile);
    if (open != files_.end()) files_.erase(open);
    const QFontMetrics metrics(pathLabel_->font());
    pathLabel_->setText(
        PathToQString(ShortenPathText(Folder, fileBox_->width(), [&](const std::string& text) {
            return metrics.horizontalAdvance(PathToQString(text));
        })));
    pathLabel_->setToolTip(PathToQString(Folder));
    const std::string chosen = ChosenFile;
    fileBox_->clear();
    for (const std::string& file : files_)
        fileBox_->addItem(PathToQString(file));
    const auto found = std::find(files_.begin(), files_.end(), chosen);
    fileBox_->setCurrentIndex(found == files_.end() ? -1
                                                    : static_cast<int>(found - files_.begin()));
    ChosenFile = found == files_.end() ? std::string() : chosen;
}

void TNextPrevFileDlg::FocusNext() {
    if (fileBox_->currentIndex() >= 0)
        okBtn_->setFocus();
    else
        fileBox_->setFocus();
}

void TNextPrevFileDlg::OKBtnClick() {
    FocusNext();
    if (ChosenFile.empty()) {
        ShowStandardMessage(2);
        return;
    }
    accept();
}

void TNextPrevFileDlg::BrowseBtnClick() {
    TNewOpenFileDlg dialog(this);
    dialog.KindTitle = KindTitle(kind_);
    dialog.Caption = "Next " + dialog.KindTitle + " File";
    const std::string ext = KindsTable.Extension[kind_];
    dialog.FilterList =
        dialog.KindTitle + " file (*." + ext + ")|*." + ext + "|Any file  (*.*)|*.*";
    dialog.HelpContext = BrowseHelpContext;
    dialog.Extension = ext;
    dialog.Folder = Folder;
    dialog.FileKind = kind_;
    if (dialog.exec() != QDialog::Accepted || dialog.FileName.empty()) {
        fileBox_->setFocus();
        return;
    }
    const fs::path chosen(dialog.FileName);
    Folder = chosen.parent_path().string();
    if (Folder.empty()) Folder = "/";
    ChosenFile = chosen.filename().string();
    Fill();
    FocusNext();
}

bool TNextPrevFileDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == fileBox_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (!ChosenFile.empty()) okBtn_->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
