#pragma once

// What the "Name Check" dialog offers the check pages it hosts: the rows of each page's last
// complete load, kept while the dialog is open so that a change of page does not read the files
// again, and the report page on which a page shows its rows for printing. A page hosted by
// another dialog has none of these.

class TAllData;
class TMyReport;

enum TNameCheckPageIndex { PortfolioCheckPage = 0, CompaniesCheckPage = 1 };

class TNameCheckHost {
public:
    virtual ~TNameCheckHost() = default;
    // Empty until the page's files were all read.
    virtual TAllData& CheckCache(int page) = 0;
    // The dialog's report, which a page fills before showing the report page in its place.
    virtual TMyReport& CheckReport() = 0;
    virtual void ShowReportPage(int page) = 0;
};
