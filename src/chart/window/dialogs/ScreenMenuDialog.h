#pragma once

// "Screen Menu Entries": the custom-screen entries of the Charts menu and button bar. A saved
// screen is added as an entry, an entry deleted, or moved up or down. Every change is kept in
// the presentation settings at once.

#include <QDialog>

class QAction;
class QTableWidget;

class TDeleteScreenMenuDlg : public QDialog {
    Q_OBJECT
public:
    explicit TDeleteScreenMenuDlg(QWidget* owner);

    // The complete entries from the first on, up to the first that lacks its button text, file
    // or menu text.
    static int EntryCount();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FillList();
    void EnableButtons();
    int Row() const;
    void SelectRow(int row);
    void Changed(int row);
    void AddClick();
    void DeleteClick();
    void MoveClick(int by);

    QTableWidget* list_;
    QAction* add_;
    QAction* delete_;
    QAction* up_;
    QAction* down_;
};
