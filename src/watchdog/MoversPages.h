#pragma once

// "Biggest movers" and "Share watch": every name of every companies file, or the names of the
// watch list or of the portfolio files, with the price on a base date and on an earlier date,
// the gain and the gain in per cent, filtered by a minimum move and a direction. The two pages
// are twins; the share watch adds its choice of names and marks the watch list's alarms.

#include <string>

#include "PriceMovers.h"
#include "WatchPage.h"

class QComboBox;
class QLabel;
struct TOptMovers;

class TMoversPage : public TWatchPage {
    Q_OBJECT
public:
    TMoversPage(QWidget* host, int tab, const char* formName, const char* title);

    TAllData& Rows() override { return shown_.Rows; }
    void RowSelected() override;

    // The base date, span and filter the page works with, and the computed lists.
    const std::string& BaseDate() const { return baseDate_; }
    const TMoversSpan& Span() const { return span_; }
    const TMoversResult& Full() const { return full_; }
    const TMoversResult& Shown() const { return shown_; }
    // How often the companies files were read by this page.
    int ReadCount() const { return readCount_; }

    void SetupBtnClick();
    // The dialog's values taken as if chosen there: the files are read again only when the
    // dates change.
    void ApplySpan(const std::string& baseDate, const TMoversSpan& span, bool saveSettings);
    void ZeroBtnClick();
    void FileBtnClick();
    void ChartBtnClick();

protected:
    void ShowPage() override;
    void DefineColumns() override;
    void LoadRow(int row, int entry) override;
    bool SortRows(int column, int& valueColumn) override;
    void EnableCommands() override;
    void BuildReport(TMyReport& report) override;

    // The settings record of the page.
    virtual TOptMovers& Settings() const = 0;
    // This page's cache in the window, and the other page's.
    virtual TMoversResult* OwnCache() const = 0;
    virtual TMoversResult* OtherCache() const = 0;
    // The share watch: its file box and name list before the rows are computed.
    virtual void PrepareNames() {}
    virtual const TNameList* NameFilter() const { return nullptr; }
    virtual void MarkRows() {}
    virtual void AddReportFileLine(TMyReport& report) const { (void)report; }

    void Compute();
    void FilterAndShow();
    void ShowSetPanel();
    void AddCommonTools();

    TMoversResult full_;
    TMoversResult shown_;
    std::string baseDate_;
    TMoversSpan span_;
    bool computed_ = false;
    bool fileColumn_ = false;
    bool zero_ = false;
    int readCount_ = 0;
    QAction* zeroBtn_ = nullptr;
    QAction* fileBtn_ = nullptr;
    QAction* chartBtn_ = nullptr;
    QLabel* setPanel_;
    QLabel* upDnPanel_;
};

class TWatchAllPrices : public TMoversPage {
    Q_OBJECT
public:
    explicit TWatchAllPrices(QWidget* host);

    void LoadStates(const TWatchPageStates& states) override;
    void SaveStates(TWatchPageStates& states) const override;

protected:
    TOptMovers& Settings() const override;
    TMoversResult* OwnCache() const override;
    TMoversResult* OtherCache() const override;
};

class TWatchPortPrices : public TMoversPage {
    Q_OBJECT
public:
    explicit TWatchPortPrices(QWidget* host);

    void LoadStates(const TWatchPageStates& states) override;
    void SaveStates(TWatchPageStates& states) const override;

    const std::string& FileChoice() const { return fileChoice_; }
    const TNameList& Names() const { return names_; }
    void FillFileBox();
    void BuildNameList();
    void FileBoxChange();
    void EditWatchBtnClick();
    void CurrentBtnClick();

protected:
    TOptMovers& Settings() const override;
    TMoversResult* OwnCache() const override;
    TMoversResult* OtherCache() const override;
    void PrepareNames() override;
    const TNameList* NameFilter() const override { return &names_; }
    void MarkRows() override;
    void AddReportFileLine(TMyReport& report) const override;

private:
    void AddPortfolioNames(const std::string& fileName);
    void FollowFileChoice();

    std::string fileChoice_ = "Watch file";
    bool current_ = true;
    TNameList names_;
    QComboBox* fileBox_;
    QAction* editWatchBtn_;
    QAction* currentBtn_;
};

// The choices of the share watch's file box ahead of the portfolio files.
extern const char* const WatchFileChoice;
extern const char* const AllPortfoliosChoice;
