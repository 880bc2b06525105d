/*
 * Fills four menus from the recent-file lists and opens the file of a clicked entry. Rebuild
 * throws away the old items and gives each new one its path and kind, and ItemClick reads these
 * back from the item instead of looking in the list again. The menus themselves last as long as
 * their owner; only their items are replaced.
 */
#include "RecentFilesMenu.h"

#include <filesystem>

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QPixmap>

#include "FileKinds.h"
#include "Folders.h"
#include "Globals.h"
#include "GeneralSwitch.h"
#include "MessageBox.h"
#include "QtText.h"
#include "RecentFiles.h"
#include "TextCompare.h"
#include "Win1252.h"

namespace {

constexpr int MinItemWidth = 180;

// The picture of a pinned entry.
QIcon PinIcon() {
    QPixmap picture(16, 16);
    // A new pixmap holds undefined pixels, so it is cleared before anything is drawn.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::darkGray);
    painter.drawLine(8, 8, 8, 15);
    // The head is drawn after the needle and covers its upper end: it reaches down to y = 10,
    // leaving the needle visible from there to 15.
    painter.setBrush(Qt::red);
    painter.drawEllipse(QPoint(8, 6), 4, 4);
    return QIcon(picture);
}

// The bare name for a file in its kind's data folder, the whole path otherwise.
QString EntryCaption(int kind, const std::string& path) {
    const std::filesystem::path file(path);
    // Both folders pass through AddBackslash so that they are compared in the same form.
    const std::string folder = AddBackslash(file.parent_path().string());
    if (CompareTextNoCase(folder, AddBackslash(DataPaths[kind])) == 0)
        return PathToQString(file.filename().string());
    return PathToQString(path);
}

// The owner becomes the Qt parent and deletes the menu with itself.
QMenu* NewMenu(QWidget* owner, const char* name) {
    auto* menu = new QMenu(owner);
    menu->setObjectName(name);
    menu->setMinimumWidth(MinItemWidth);
    return menu;
}

} // namespace

// The menus start empty; entries appear with the first Rebuild.
TLastFilesPopupMenu::TLastFilesPopupMenu(QWidget* owner)
    : QObject(owner), AllFiles(NewMenu(owner, "AllFiles")),
      PortfolioFiles(NewMenu(owner, "PortfolioFiles")),
      CompaniesFiles(NewMenu(owner, "CompaniesFiles")), BankFiles(NewMenu(owner, "BankFiles")) {
    setObjectName("LastFilesPopup");
}

void TLastFilesPopupMenu::Rebuild() {
    for (QMenu* menu : {AllFiles, PortfolioFiles, CompaniesFiles, BankFiles}) {
        // actions() returns a list of its own, so removing items from the menu does not disturb
        // this loop.
        for (QAction* item : menu->actions()) {
            // Removing takes the item out of the menu at once but does not delete it. Its name is
            // cleared because it may still exist when the new item of the same name is made.
            menu->removeAction(item);
            // An entry may be rebuilt from its own click: it goes once that has been handled.
            item->setObjectName({});
            if (item->parent() == menu) item->deleteLater();
        }
    }
    // The order here is the order of the groups in the combined menu.
    const struct {
        int kind;
        QMenu* own;
    } kinds[] = {
        {KindPortfolio, PortfolioFiles}, {KindBank, BankFiles}, {KindCompanies, CompaniesFiles}};
    const QIcon pin = PinIcon();
    for (const auto& k : kinds) {
        // The pointer needs no check, as each of the three kinds above has a list.
        const TLastFileList& list = *LastFileListOfKind(k.kind);
        for (QMenu* menu : {AllFiles, k.own}) {
            // The first place decides whether the list counts as empty, and the loop below stops
            // at the first gap, so entries must stand without gaps to be shown.
            if (list[0].FileName.empty()) {
                QAction* none = menu->addAction(" -");
                // An empty list has nothing to open.
                none->setEnabled(false);
                none->setProperty("kind", k.kind);
                // This is also the tag of a real first entry (100 + 1); the placeholder differs by
                // having no path.
                none->setProperty("tag", 101);
                continue;
            }
            for (int n = 1;
                 n <= LastFileCount && !list[static_cast<size_t>(n - 1)].FileName.empty(); ++n) {
                const TLastFile& entry = list[static_cast<size_t>(n - 1)];
                QAction* item = menu->addAction(EntryCaption(k.kind, entry.FileName));
                // Entry 2 of kind 3 is named Recent3_2, in the combined menu and in its own menu
                // alike.
                item->setObjectName(QString("Recent%1_%2").arg(k.kind).arg(n));
                item->setToolTip(PathToQString(entry.FileName));
                item->setStatusTip(PathToQString(entry.FileName));
                // The path as the file system has it, whatever the text shows.
                item->setData(QByteArray::fromStdString(entry.FileName));
                item->setProperty("kind", k.kind);
                item->setProperty("tag", 100 + n);
                item->setProperty("pinned", entry.Pinned);
                if (entry.Pinned) item->setIcon(pin);
                connect(item, &QAction::triggered, this, [this, item] { ItemClick(item); });
            }
        }
        // Each kind's group in the combined menu ends with a separator; the kinds' own menus get
        // none.
        AllFiles->addSeparator();
    }
}

void TLastFilesPopupMenu::ItemClick(QAction* item) {
    // Path and kind are copied out first, since opening a file may rebuild the menus and discard
    // this item.
    const std::string path = item->data().toByteArray().toStdString();
    if (path.empty() || item->text() == " -") return;
    const int kind = item->property("kind").toInt();
    std::error_code ec;
    // With the error code given, a path that cannot be examined counts as not found instead of
    // throwing.
    if (!std::filesystem::exists(path, ec)) {
        ShowTaskMessage("Cannot Find File", "Cannot find file " + FileNameText(path), true, mbOK,
                        mtWarning);
        return;
    }
    TGenSwitch& gen = TGenSwitch::Instance();
    // When the question returns false, nothing is opened.
    if (gen.AskSaveModified(kind)) gen.OpenFileAndShow(kind, path);
}
