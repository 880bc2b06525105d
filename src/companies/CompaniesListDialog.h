#pragma once

// The dialog that hosts the list of companies on its one page.

#include <QDialog>

class TListCompNames;

class TListCompaniesDlg : public QDialog {
    Q_OBJECT
public:
    explicit TListCompaniesDlg(QWidget* parent = nullptr);

    TListCompNames* Page() const { return page_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    TListCompNames* page_;
};
