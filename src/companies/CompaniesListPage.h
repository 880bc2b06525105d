#pragma once

// "List of Companies": every name of every companies file, as the index of names holds it, with
// its file, the date of its latest price, its code and that price. The user sorts the list by a
// column (a copy of the index: neither the index nor any file changes) and opens the file of
// the highlighted name at that name in the company names window.

#include "CheckPage.h"
#include "PriceDataList.h"

class TListCompNames : public TCheckPage {
    Q_OBJECT
public:
    explicit TListCompNames(QWidget* host);

    void MainGridSortTable(int column);
    void OpenBtnClick();

    TPriceDataList& Entries() { return list_; }

protected:
    int RowCount() const override { return list_.Count(); }
    void LoadRow(int gridRow, int n) override;
    void showEvent(QShowEvent* event) override;

private:
    void DefineColumns();

    QLabel* dateLabel_;
    QAction* openBtn_;
    TPriceDataList list_;
};
