#pragma once

// "Check Names": the dialog that hosts the portfolio name check when it is started from the
// Tools menu.

#include <QDialog>

class TCheckPortNames;

class TPortNameCheckDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPortNameCheckDlg(QWidget* parent = nullptr);

    // 1 no codes, 2 not in a companies file, 3 not in the download list, 4 no price; 0 none.
    void SetStartFilter(int filter);
    TCheckPortNames* Page() const { return page_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    TCheckPortNames* page_;
};
