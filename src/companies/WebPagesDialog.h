#pragma once

// "Web Pages": the modal dialog that keeps the web-page list. Its entries page holds the list
// window; its report page shows the list's report in place of the entries page, with Print and
// Close. The company switch shows it at a start entry and reads back the entry highlighted
// when it closed.

#include <string>

#include <QDialog>

class QTabWidget;
class TEnterWebPages;
class TReportView;

class TWebPagesDlg : public QDialog {
    Q_OBJECT
public:
    explicit TWebPagesDlg(QWidget* parent = nullptr);

    // The entry highlighted when the dialog shows, from 1.
    int StartEntry = 0;

    TEnterWebPages* Entries() const { return entries_; }
    TReportView* Report() const { return report_; }
    // The list window's highlighted entry, from 1.
    int CurrentEntry() const;

    // Builds the report of the list and shows it in place of the entries page.
    void ShowReport();
    void ShowReportPage(int page);
    // Back to the page the report was opened from.
    void CloseReportPage();
    void PrintReportBtnClick();
    // Prints (empty file name) or saves the report; the report's status (0 done).
    int PrintOrSave(int separatorKind, const std::string& fileName, int copies);

    // Closing saves the list, whichever way the dialog is closed.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QWidget* MakeReportPage();

    QTabWidget* pages_;
    TEnterWebPages* entries_;
    TReportView* report_ = nullptr;
    int returnPage_ = 0;
    int returnHelp_ = 8420;
    int helpContext_ = 8420;
    bool shown_ = false;
};
