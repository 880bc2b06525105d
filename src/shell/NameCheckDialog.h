#pragma once

// "Name Check": the name checks of portfolio files and of companies files on two pages, with a
// report page on which either shows its rows for printing or saving. The pages' filters, sorted
// columns and the rows read are kept while the dialog is open, so that a change of page does
// not read the files again. It opens on the page it was last opened with, unless told one.

#include <array>
#include <string>

#include <QDialog>

#include "AllData.h"
#include "NameCheckHost.h"
#include "PortfolioNameCheck.h"

class QTabWidget;
class TCheckPage;
class TReportView;

class TCheckNamesDlg : public QDialog, public TNameCheckHost {
    Q_OBJECT
public:
    // Start page 1 portfolio files, 2 companies files; 0 the page last opened with.
    explicit TCheckNamesDlg(QWidget* parent = nullptr, int startPage = 0);

    TAllData& CheckCache(int page) override;
    TMyReport& CheckReport() override;
    void ShowReportPage(int page) override;
    // Prints the report (no file name) or saves it; the report's result.
    int SaveReportToFile(int separatorKind, const std::string& fileName, int copies);

    // The page window shown, nullptr on the report page.
    TCheckPage* PageWindow() const { return page_; }
    TReportView* Report() const { return report_; }
    QTabWidget* Pages() const { return pages_; }

    // The start page of the last opening: 1 or 2.
    static int LastStartPage;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void PagesChange();
    // The shown page window gives back its filters and goes.
    void TakeBackPage();
    void CloseReportBtnClick();
    void PrintReportBtnClick();
    int SheetIndex(const QWidget* sheet) const;

    QTabWidget* pages_;
    std::array<QWidget*, 2> sheets_{};
    QWidget* reportSheet_;
    TReportView* report_;
    TCheckPage* page_ = nullptr;
    int startPage_;
    std::array<TAllData, 2> caches_;
    TNameCheckFilters portFilters_;
    int portSort_ = -1;
    int compFilter_ = 0;
    int compSort_ = -1;
    // The page the report shows the rows of; -1 while the report is hidden.
    int reportFrom_ = -1;
    bool switching_ = false;
};
