#pragma once

// The individual capital gains calculation of one security of the open portfolio, in a window
// of its own. The capital gains engine writes its report straight into the window's report
// control; callers that only need the engine's figures use the engine without this window.

#include <string>

#include <QWidget>

class QAction;
class QMenu;
class TReportView;

// The tag the portfolio command switch finds the window by.
constexpr int CGTReportTag = 133;

class TCGTReportWindow : public QWidget {
    Q_OBJECT
public:
    explicit TCGTReportWindow(QWidget* parent = nullptr);
    ~TCGTReportWindow() override;

    // Runs the engine on the report specification into the report control.
    void BuildReport();
    // Clears the report, builds it again and shows it.
    void RebuildReport();
    // The title, with the portfolio's file name and its modified and locked marks.
    void UpdateCaption();
    void ShowActiveName();
    // The presentation settings into the report control.
    void ApplyReportOptions();
    void RefreshLayout();
    // Prints (empty file name) or saves the report, headed with the date and the portfolio file
    // as the layout settings ask; returns the report control's status (0 done).
    int PrintOrSave(int separatorKind, const std::string& fileName, int copies);

    TReportView* Report() const { return report_; }
    QMenu* PopupMenu() const { return popupMenu_; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QAction* AddItem(QMenu* menu, const char* name, const QString& caption,
                     const QKeySequence& shortCut = {});
    void CreatePopupMenu();
    void FormActivate();
    void FormDeactivate();
    void PopupShowCommasClick();
    void PopupSmartScrollingClick();

    TReportView* report_;
    QMenu* popupMenu_ = nullptr;
    QAction* popupShowCommas_ = nullptr;
    QAction* popupSmartScrolling_ = nullptr;
};
