#pragma once

// The recent-file menus: one combined menu of the portfolio, bank and companies lists and one
// menu per kind, built again whenever a file is opened or saved with history. The main window
// shows the combined menu under File, Reopen and the single bar's Open button, and each kind's
// menu under its page's Open button. Clicking an entry opens that file.

#include <QObject>

class QAction;
class QMenu;
class QWidget;

class TLastFilesPopupMenu : public QObject {
    Q_OBJECT
public:
    explicit TLastFilesPopupMenu(QWidget* owner);

    QMenu* AllFiles;
    QMenu* PortfolioFiles;
    QMenu* CompaniesFiles;
    QMenu* BankFiles;

    void Rebuild();
    // Opens the entry's file after the modified-file question; "Cannot Find File" when it has
    // gone (it stays in the list).
    void ItemClick(QAction* item);
};
