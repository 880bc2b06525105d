#pragma once

// The bar and pie chart window: one set of named values of the open portfolio, companies or
// bank file as a bar chart or a pie chart, flat or 3D, with the table of the names and figures
// beside it. Its tool bar chooses what is charted and how; the switch of its document kind
// creates it after setting PieBarDocKind and PieBarTitle, and it reads the document again on
// every rebuild.

#include <string>

#include <QWidget>

#include "MdiWindows.h"
#include "PieBarChoices.h"
#include "PieBarData.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QScrollBar;
class QToolBar;
class TGeneralPopupMenu;
class TPieScreenData;

class TPieBarChart : public QWidget, public TWindowOperations {
    Q_OBJECT
public:
    // Makes the document kind's Entries and Reports menu merged into the popup.
    using TPopupFactory = TGeneralPopupMenu* (*)(QWidget* owner);
    explicit TPieBarChart(TPopupFactory popupFactory = nullptr, QWidget* parent = nullptr);

    int DocKind() const { return docKind_; }
    const TPieBarData& Data() const { return data_; }
    TPieScreenData* Screen() const { return screen_; }
    bool IsBar() const { return bar_; }
    const TPieBarChoices& Choices() const { return choices_; }
    // The company prices' base date and its place in the file.
    const std::string& BaseDate() const { return baseDate_; }
    int BasePosition() const { return basePosition_; }
    // The window's Analysis menu, in the main window's menu bar while the window is active.
    QMenu* AnalysisMenu() const { return analysisMenu_; }

    // ---- What the switches call ----
    void ShowModestyPanel() override;
    void HideModestyPanel() override;
    void ShowBarOrPie(bool bar);
    void UpdateCaption() override;
    // After the document changed: the lists, the data, the scroll bar and the picture again.
    void RefreshChart();
    void RebuildReport() override { RefreshChart(); }
    int PrintOrSave(int separatorKind, const std::string& fileName, int copies) override;
    int PrintChart(const std::string& fileName, int copies);

    // ---- Commands ----
    void ShowBarItemClick();
    void ShowPieItemClick();
    void CostsPieItemClick();
    void Show3DItemClick();
    void Show2DItemClick();
    void ShowLeftItemClick();
    void ShowCentredItemClick();
    void Bar_SortNormClick();
    void Bar_SortSizeClick();
    void Bar_HideZerosClick();
    void Bar_ShowPercentClick();
    void MoveLeftItemClick();
    void MoveRightItemClick();
    void ShowOthersItemClick();
    void MethodComboBoxChange();
    void BasicComboBoxChange();
    void ContentsComboBoxChange();
    void DivideComboBoxChange();
    void Bar_MethodClick();
    void Bar_BasisClick();
    void Bar_ContentsClick();
    void Bar_DivideClick();
    // The base date dialog, then the prices again from the date chosen.
    void Bar_DateClick();
    // Takes a base date as the dialog's OK does.
    void SetBaseDate(const std::string& date);

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // A remembered list choice: 1-based ones count 0 as the first entry.
    struct TListChoice {
        int* Value;
        bool OneBased;
    };

    // ---- Building (PieBarChart.cpp) ----
    void CreateFocusPanel();
    void CreateToolBar();
    void AddListPair(QComboBox*& list, QLabel*& label, const char* name,
                     void (TPieBarChart::*change)());
    void CreateAnalysisMenu();
    void CreatePopupMenu(TPopupFactory popupFactory);
    QAction* AddToggle(const char* name, const QString& caption, const QString& hint,
                       void (TPieBarChart::*handler)());
    void LayOutWindow();
    void ResetScrollBar();
    void Redraw();

    // ---- Choices and lists (PieBarChartLists.cpp) ----
    void TakeChoices();
    void StoreChoices();
    TPieBarOptions Options() const;
    bool PercentOffered() const;
    bool SizeOrderOffered() const;
    TListChoice MethodChoice();
    TListChoice BasisChoice();
    TListChoice ContentsChoice();
    TListChoice DivideChoice();
    std::vector<std::string> MethodTexts() const;
    std::vector<std::string> ContentsTexts() const;
    std::vector<std::string> DivideTexts() const;
    void FillList(QComboBox* list, const std::vector<std::string>& texts, TListChoice choice);
    void StoreListChoice(QComboBox* list, TListChoice choice);
    void FillLists();
    void SetLabels();
    void SetHints();
    void ReadBaseDate();
    void RebuildData();
    void ApplyPercentFlag();
    void UpdateToolBar();
    int HelpContext() const;
    // The Specify dialog over a list; the list's change runs on OK.
    void SpecifyList(QComboBox* list, const QString& caption, int helpContext);
    int ContentsHelpContext() const;
    int DivideHelpContext() const;
    // After a list's choice changed: the data, the tool bar, the scroll bar and the picture.
    void ChoiceChanged(bool resetScroll);

    int docKind_ = 0;
    std::string title_;
    TPieBarChoices choices_;
    bool bar_ = true;
    bool costs_ = false;
    bool showOthers_ = true;
    bool buttonBar_ = true;
    int firstShown_ = 1;
    std::string latestDate_;
    std::string baseDate_;
    int basePosition_ = 0;
    TPieBarData data_;
    TPieScreenData* screen_;
    QWidget* modestyPanel_;
    QWidget* focusPanel_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QScrollBar* scrollBar_;
    QComboBox* methodList_ = nullptr;
    QComboBox* basisList_ = nullptr;
    QComboBox* contentsList_ = nullptr;
    QComboBox* divideList_ = nullptr;
    QLabel* methodLabel_ = nullptr;
    QLabel* basisLabel_ = nullptr;
    QLabel* contentsLabel_ = nullptr;
    QLabel* divideLabel_ = nullptr;
    QMenu* analysisMenu_ = nullptr;
    QMenu* specifyMenu_ = nullptr;
    QMenu* popupMenu_ = nullptr;
};

constexpr int PortfolioBarPieTag = 141;
constexpr int PricesBarChartTag = 241;
constexpr int ResultsBarChartTag = 242;
constexpr int BankBarPieTag = 341;

// Opens the chart window of a document kind under its tag, or switches the open one to bar or
// pie and brings it forward, covered while it grows; nullptr when no window may be opened.
TPieBarChart* OpenPieBarChart(int docKind, int tag, bool bar, const std::string& title,
                              TPieBarChart::TPopupFactory popupFactory);
