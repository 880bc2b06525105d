#pragma once

// Pieces the summaries' specify dialogs share: the scope lists (type of security and the two
// sectors), Enter moving the focus on from a list, and the Reset box that the user cannot
// untick.

#include <array>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include <QObject>

class QCheckBox;
class QComboBox;
class QDialog;
class QLayout;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QWidget;
class TPortfolio;

// The " Scope " group: "All Entries" then the types of security in list order; "All Entries",
// "Unclassified" and the sectors of each sector list.
class TScopeLists {
public:
    // The lists take the group's grid from the row given, leaving the rows above for a
    // dialog's own list.
    explicit TScopeLists(QWidget* parent, int firstRow = 0);

    QGroupBox* Box() const { return box_; }
    QGridLayout* Grid() const { return grid_; }
    QComboBox* SecurityType() const { return lists_[0]; }
    QComboBox* BusinessSector() const { return lists_[1]; }
    QComboBox* GeographicSector() const { return lists_[2]; }

    // Fills the lists and selects the entries of the numbers (type 0 all; sector -1 all,
    // 0 unclassified); entry 0 when no entry has the number.
    void Fill(TPortfolio& portfolio, int type, int busSector, int geoSector);
    void Clear();
    int Type() const;
    int BusSector() const;
    int GeoSector() const;
    // The list's shown text, as the report prints it.
    std::string Caption(int list) const;
    bool AllAtFirst() const;
    void SelectFirst();
    // Enter moves the focus from `before` through the three lists, then to what `after` gives.
    void MoveFocusThrough(QWidget* before, std::function<QWidget*()> after) const;

private:
    int SectorNumber(int list) const;

    QGroupBox* box_;
    QGridLayout* grid_;
    std::array<QComboBox*, 3> lists_{};
    TPortfolio* portfolio_ = nullptr;
};

// The list holds the texts, in order, and nothing else.
void FillList(QComboBox* list, const std::vector<std::string>& texts);

// A labelled drop-down list in a grid row; the label's mnemonic moves to the list.
QComboBox* AddList(QGridLayout* grid, int row, const char* name, const QString& label,
                   const QString& hint, QLabel** labelOut = nullptr);

// Enter in the list is swallowed and moves the focus to what `next` gives.
void MoveFocusOnEnter(QWidget* list, std::function<QWidget*()> next);

// Runs the reset when the box is ticked, then, when the user clicked it, ticks it again:
// it unticks itself only when a choice changes.
void ConnectResetBox(QCheckBox* box, std::function<void()> reset);

// OK (its handler runs, and the dialog closes with OK when the handler says so), Cancel and
// Help (the topic of the dialog's "HelpContext" property) in a row at the end of the dialog's
// layout, which then keeps the dialog at its contents' size. Returns OK.
QPushButton* AddDialogButtons(QDialog* dialog, QVBoxLayout* layout, std::function<bool()> ok);
// The Reset box at the left of a row that ends with OK (its handler runs, then the dialog closes
// with OK), Cancel and Help, as AddDialogButtons makes them; the row is not yet laid out.
struct TResetButtonRow {
    QCheckBox* Reset;
    QPushButton* OK;
    QHBoxLayout* Row;
};
TResetButtonRow MakeResetButtonRow(QDialog* dialog, std::function<void()> ok);
// The groups in two columns, the right one's pushed up, over the row of buttons; the dialog
// keeps to its contents' size. A null group is left out.
void LayOutColumns(QDialog* dialog, std::initializer_list<QWidget*> left,
                   std::initializer_list<QWidget*> right, QLayout* buttons);
// A radio button added to a group's layout.
QRadioButton* AddRadio(QLayout* layout, const char* name, const char* caption, const char* hint);
