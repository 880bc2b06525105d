#pragma once

// "Options: Presentation": the dialog that holds the presentation option pages, page 0 the
// report fonts and page 1 the report layout. The page of the chosen tab is created in its tab
// and freed when the tab changes or the dialog closes; its edits go straight into the settings
// in memory. OK saves the presentation settings and lets the open reports take them; Cancel
// reloads the settings files, undoing the edits.

#include <array>

#include <QDialog>

class QTabWidget;
class TChildForm;

constexpr int PresPageReportFonts = 0;
constexpr int PresPageReportLayout = 1;

class TOptPresDlg : public QDialog {
    Q_OBJECT
public:
    explicit TOptPresDlg(QWidget* parent = nullptr, int page = PresPageReportFonts);
    ~TOptPresDlg() override;

    // A page changed the report options since the dialog was shown.
    bool ReportOptionsChanged() const { return reportChanged_; }
    // The page living in the chosen tab.
    TChildForm* Page() const { return page_; }

public slots:
    void done(int result) override;
    // Escape answers as Cancel does.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    // Closing the window with changes asks whether to save them.
    void closeEvent(QCloseEvent* event) override;

private:
    void PageChange(int index);
    void TakePendingEntry();
    void FreePage();
    void OKBtnClick();
    void CancelBtnClick();

    QTabWidget* pageControl_;
    std::array<QWidget*, 2> sheets_{};
    TChildForm* page_ = nullptr;
    bool reportChanged_ = false;
};
