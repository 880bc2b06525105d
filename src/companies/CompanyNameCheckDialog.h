#pragma once

// "Check Names": the dialog that hosts the companies name check when one of the specific
// company checks is started, on its filter.

#include <QDialog>

class TCheckCompNames;

class TCompNameCheckDlg : public QDialog {
    Q_OBJECT
public:
    explicit TCompNameCheckDlg(QWidget* parent = nullptr);

    // 1 no codes, 2 duplicate names, 3 duplicate codes, 4 not in download list, 5 no price.
    void SetStartFilter(int filter);
    TCheckCompNames* Page() const { return page_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    TCheckCompNames* page_;
};
