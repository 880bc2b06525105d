#pragma once

// The bar and pie chart window: one set of named values of the open portfolio or bank file as
// a bar chart or a pie chart, flat or 3D, with the table of names and shares beside it. Its
// tool bar chooses what is charted and how; the switch of its document kind creates it after
// setting PieBarDocKind and PieBarTitle, and it reads the document again on every rebuild.

#include <string>

#include <QWidget>

#include "MdiWindows.h"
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
    void ContentsComboBoxChange();
    void DivideComboBoxChange();
    void Bar_ContentsClick();
    void Bar_DivideClick();

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void CreateToolBar();
    void CreatePopupMenu(TPopupFactory popupFactory);
    QAction* AddToggle(const char* name, const QString& caption, const QString& hint,
                       void (TPieBarChart::*handler)());
    void TakeChoices();
    void StoreChoices() const;
    TPieBarOptions Options() const;
    void FillLists();
    void RebuildData();
    void UpdateToolBar();
    void ResetScrollBar();
    void Redraw();
    void LayOutWindow();
    // The Specify dialog over a list; the list's change runs on OK.
    void SpecifyList(QComboBox* list, QLabel* label, int helpContext);
    int HelpContext() const;

    int docKind_ = 0;
    std::string title_;
    bool bar_ = true;
    bool showOthers_ = true;
    bool buttonBar_ = true;
    int firstShown_ = 1;
    int contents_ = 0;
    int divide_ = 0;
    TPieBarData data_;
    TPieScreenData* screen_;
    QWidget* modestyPanel_;
    QToolBar* toolBar_ = nullptr;
    QScrollBar* scrollBar_;
    QComboBox* contentsList_ = nullptr;
    QComboBox* divideList_ = nullptr;
    QLabel* contentsLabel_ = nullptr;
    QLabel* divideLabel_ = nullptr;
    QMenu* popupMenu_ = nullptr;
};

constexpr int PortfolioBarPieTag = 141;
constexpr int BankBarPieTag = 341;

// Opens the chart window of a document kind under its tag, or switches the open one to bar or
// pie and brings it forward, covered while it grows; nullptr when no window may be opened.
TPieBarChart* OpenPieBarChart(int docKind, int tag, bool bar, const std::string& title,
                              TPieBarChart::TPopupFactory popupFactory);
