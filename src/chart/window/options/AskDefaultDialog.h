#pragma once

// What the chart default dialogs share. Each edits its own copy of the chart defaults, one
// chart item at a time: the item code chooses which group of controls is shown. Every control
// stores into the copy at once and the controls are filled again from it, so that schemes,
// samples and enabled states follow. The caller copies the defaults in, shows the dialog
// modally and takes the copy back after OK; Cancel leaves the caller's defaults as they were.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <QDialog>
#include <QStringList>

#include "PresentationSettings.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QStackedWidget;
class TColorComboBox;
class TLineLabel;
class TNumberEdit;

class TAskDefaultDlg : public QDialog {
    Q_OBJECT
public:
    // The dialog's own copy of the chart defaults.
    TOptChartDefaults Defaults;
    // The average (1 to 5) the "AVE" group shows.
    int Slot = 1;

    // Stores the item code and shows its group on slot 1.
    void SetItemCode(const std::string& code);
    const std::string& ItemCode() const { return code_; }
    // Shows the group of the item code (compared over the code's own length).
    virtual void SelectItemGroup(const std::string& code, int slot);
    // The objectName of the group page shown ("PricePage" ...), empty with none.
    QString CurrentGroup() const;
    // The controls show the copy again.
    void FillGroups();

protected:
    TAskDefaultDlg(QWidget* owner, const char* name, const char* caption, int helpContext);

    void showEvent(QShowEvent* event) override;

    template <class T> using TGet = std::function<T(const TOptChartDefaults&)>;
    template <class T> using TSet = std::function<void(TOptChartDefaults&, T)>;
    // A field of the copy as a getter and setter pair.
    template <class T> static TGet<T> Get(T TOptChartDefaults::*field) {
        return [field](const TOptChartDefaults& d) { return d.*field; };
    }
    template <class T> static TSet<T> Set(T TOptChartDefaults::*field) {
        return [field](TOptChartDefaults& d, T value) { d.*field = value; };
    }

    // ---- Building ----
    // The page of the item codes it serves; its groups are added below.
    QWidget* NewPage(const char* name, std::initializer_list<const char*> codes);
    QGridLayout* NewGroup(QWidget* page, const char* title);
    TColorComboBox* AddColour(QGridLayout* grid, const char* name, const char* caption,
                              TGet<int> get, TSet<int> set);
    QComboBox* AddChoice(QGridLayout* grid, const char* name, const char* caption,
                         const QStringList& items, TGet<int> get, TSet<int> set);
    // A box of "Solid" and "Dotted".
    QComboBox* AddStyle(QGridLayout* grid, const char* name, const char* caption, TGet<int> get,
                        TSet<int> set);
    // A number taken on leaving, or on every change when `eachChange` is set; without a
    // caption it stands beside the check box above it.
    TNumberEdit* AddNumber(QGridLayout* grid, const char* name, const char* caption, int minimum,
                           int maximum, int decimals, TGet<double> get, TSet<double> set,
                           bool eachChange = false);
    TNumberEdit* AddWhole(QGridLayout* grid, const char* name, const char* caption, int minimum,
                          int maximum, TGet<int> get, TSet<int> set, bool eachChange = false);
    QCheckBox* AddCheck(QGridLayout* grid, const char* name, const char* caption, TGet<bool> get,
                        TSet<bool> set);
    // A line button with its sample; the colour and line dialog offers solid or dotted, or
    // with `threeStyles` also dashed.
    TLineLabel* AddLine(QGridLayout* grid, const char* name, const char* caption, TGet<int> colour,
                        TSet<int> setColour, TGet<int> style, TSet<int> setStyle,
                        bool threeStyles = false);
    struct TScheme {
        const char* Name;
        int Up;
        int Down;
    };
    // A scheme box: choosing a scheme sets both colours; it shows the scheme of the stored
    // colours, else "-".
    QComboBox* AddScheme(QGridLayout* grid, const char* name, const std::vector<TScheme>& schemes,
                         TSet<int> setUp, TSet<int> setDown, TGet<int> up, TGet<int> down);
    // A step run whenever the controls are filled.
    void AddFill(std::function<void()> fill) { fills_.push_back(std::move(fill)); }
    // A control stored into the copy: the controls follow.
    void Stored();

    bool filling_ = false;

private:
    void OKBtnClick();
    // A box whose chosen index is the stored number, out-of-range numbers showing none.
    void BindIndex(QComboBox* box, TGet<int> get, TSet<int> set);

    QStackedWidget* specPanel_;
    std::map<std::string, QWidget*> pages_;
    std::vector<std::function<void()>> fills_;
    std::string code_;
};
