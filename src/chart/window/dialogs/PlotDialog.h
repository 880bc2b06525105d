#pragma once

// What the chart window's plot dialogs share: a check list of items in a " Select " box, the
// "Chart:" placement (add to the active chart, a new chart, replace the active chart), the OK,
// Cancel, Apply, Help and Specify buttons, and the parameter pages below the list that Specify
// shows and hides. Each dialog edits working copies only and hands them back through Apply or
// after OK; a chart window keeps one instance of each, so the expanded state, Apply's state and
// the copies last between showings.
//
// Pages are refilled from the working copies whenever the dialog becomes active again (also
// after a dialog it opened closes); refilling never changes Apply's state.

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include <QDialog>
#include <QStringList>

#include "GridLogoSettings.h"
#include "PlotSettings.h"

class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class TColorComboBox;
class TLineLabel;
class TNumberEdit;

// An entry of a plot dialog's list: the item code it stands for ("ROC", "TXT"), its label and
// the page below the list that tunes it.
struct TPlotEntry {
    const char* Code;
    const char* Label;
    const char* Page;
};

// Where the items go.
constexpr int PlacementAdd = 0;
constexpr int PlacementNew = 1;
constexpr int PlacementReplace = 2;

// Style lists of the colour and line dialog.
constexpr uint8_t StylesDottedOrDashed = 3;
constexpr uint8_t StylesSolidDottedDashed = 6;
constexpr uint8_t StylesSolidOrDotted = 5;

class TPlotDialog : public QDialog {
    Q_OBJECT
public:
    // The pane's grid and logo, edited on the "Grid" and "Logo" pages.
    TGridLogoSettings GridLogo;
    bool ScreenFull = false;
    bool Expanded = false;
    int Placement = PlacementAdd;

    void SetExpanded(bool expanded);
    bool ApplyEnabled() const;
    // The entries' texts, in list order, with their details.
    QString EntryText(int row) const;
    bool EntryTicked(int row) const;
    // The page shown below the list ("PricePage", "ROCPage" ...; empty with none).
    QString CurrentPage() const;
    // Runs as the dialog becomes active again: the entries and pages show the working copies.
    virtual void FormActivate();

    // The controls of the chart dialogs: a named list box, a box of the offered colours, a
    // whole-number edit within limits.
    static QComboBox* Box(QWidget* parent, const char* name, const QStringList& entries);
    static TColorComboBox* ColourBox(QWidget* parent, const char* name);
    static TNumberEdit* WholeEdit(QWidget* parent, const char* name, int minimum, int maximum);

protected:
    // `placement` false: the dialog has no "Chart:" choice.
    TPlotDialog(QWidget* owner, const char* name, const QString& title, int helpContext,
                const char* listName, int listHeight, bool placement = true);

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // ---- What each dialog gives ----
    virtual void FillPages() = 0;
    virtual void SetTicks() = 0;
    virtual void ReadTicks() = 0;
    virtual void RefreshEntryTexts() {}
    // By default the page of the row's entry.
    virtual void ShowPageOfRow(int row);
    // A tick changed with the mouse (not while filling).
    virtual void TickClicked(int row);
    virtual void PlacementClick();
    virtual void ApplyBtnClick() = 0;
    virtual void OKBtnClick();

    // ---- Building ----
    void AddEntries(const QStringList& labels);
    // The list from a table of entries that lasts as long as the dialog: a row shows its
    // entry's page, and an item code finds its row.
    void AddEntries(std::span<const TPlotEntry> entries);
    // The row of the entry of an item code (its first three letters); -1 for none.
    int RowOfItem(const std::string& code) const;
    // The captions of Apply, Help and Specify, which stand beside every page: a dialog whose
    // pages mark the default letters for their own controls gives the buttons others.
    void SetButtonCaptions(const QString& apply, const QString& help, const QString& specify);
    // A page of a grid layout, added to the page area.
    QWidget* NewPage(const char* name);
    TLineLabel* AddLineRow(QWidget* page, const char* button, const QString& caption,
                           std::function<void(QWidget*)> click);
    static void AddRow(QWidget* page, const QString& caption, QWidget* control);
    void CreateGridPage();
    void CreateLogoPage();

    // ---- Working ----
    // Add shown and checked when the active pane is of the dialog's own kind; otherwise New
    // checked and Replace shown. New is hidden while the screen is full. A placement set here
    // counts as the user's choice.
    void SetPlacementFor(bool ownKind);
    void ReadPlacement();
    // Selects the entry and ticks it, with Apply usable when it was not ticked; the ticks are
    // read back, so that the item is shown in the working copy.
    void SelectRow(int row);
    void FillGridLogo();
    void SetEntryText(int row, const QString& text);
    // Sets a tick without counting it as the user's change.
    void SetTick(int row, bool on);
    int CurrentRow() const;
    void ShowPage(const char* name);
    // Unfolds the pages and shows the page, choosing its entry when it has one.
    void BringPageIntoView(QWidget* page);
    void EnableApply(bool on);
    void EnableApplyWhenShown(bool shown);
    // The colour and line dialog beside the button; false on Cancel. A number being typed is
    // taken first, as a click on the button would take it.
    bool PickLine(QWidget* button, int32_t& colour, uint8_t& style, uint8_t styleList,
                  bool withStyle = true);
    // A number field of a page: `take` stores the value the field takes and refills the page, so
    // that the field shows what will be drawn; typing only makes Apply usable while the item is
    // `shown`.
    void BindNumber(TNumberEdit* edit, std::function<void(double)> take,
                    std::function<bool()> shown);
    // The field being typed in takes its value as it does when the button is clicked: the button
    // takes the focus. Apply and the line buttons (whose dialog refills the pages as it closes)
    // do it first, for their keys leave the focus where it is.
    void TakeTypedField(QWidget* button);
    int EntryCount() const;

    QListWidget* list_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QWidget* noPage_ = nullptr;
    QRadioButton* addBtn_ = nullptr;
    QRadioButton* newBtn_ = nullptr;
    QRadioButton* replaceBtn_ = nullptr;
    QPushButton* applyBtn_ = nullptr;
    QPushButton* specifyBtn_ = nullptr;
    // Set while controls are filled from the working copies: their handlers then store nothing.
    bool filling_ = false;
    TLineLabel* gridLineView_ = nullptr;
    TColorComboBox* logoColourBox_ = nullptr;
    TNumberEdit* logoPercentEdit_ = nullptr;

private:
    void CreateButtons(int helpContext);
    void FitHeight();

    QGroupBox* selectBox_ = nullptr;
    std::span<const TPlotEntry> entries_;
};

// A dialog of one group of plot items (indicators, diagrams): it edits a working copy of the
// active name's plot settings and hands it back with the grid and logo and the placement.
class TPlotItemsDialog : public TPlotDialog {
    Q_OBJECT
public:
    TPlotNameData Settings;
    std::function<void(const TPlotNameData& settings, int placement,
                       const TGridLogoSettings& gridLogo)>
        OnApply;

    // The kind of the active pane: a pane of the group's own kind offers "Add", any other
    // "New" or "Replace".
    virtual void SetPaneKind(int kind) = 0;
    // Selects and ticks the entry of the item code; an unknown or empty code selects nothing.
    virtual void SelectItem(const std::string& code) = 0;

protected:
    using TPlotDialog::TPlotDialog;
};

// The colour of entry i of a colour box (the first 16 colours of the chart colour table).
int32_t OfferedColour(int index);
// The value typed so far in a number edit, held within its limits; the last value while it
// does not read. Once the field has taken its text, the value it shows.
double TypedValue(const TNumberEdit& edit);
// A number field of the chart's dialogs takes its value when it is left (Tab, a click elsewhere,
// Enter, Apply) or spun, never from the text being typed: a page refilled under the caret would
// rewrite the number as it is typed. `take` gets the value the field shows, held within its
// limits (the field itself pulls back only a value beyond a limit above 0).
void WhenNumberTaken(TNumberEdit* edit, QObject* context, std::function<void(double)> take);
