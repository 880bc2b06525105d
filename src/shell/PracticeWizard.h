#pragma once

// "Start a Practice Portfolio": five pages that set up a practice portfolio with a bank file
// holding an opening balance. Finish starts both files, associates the bank file with the
// portfolio, saves both and opens the transactions window. A file that already exists is never
// replaced: Finish checks both names again before anything is made.

#include <string>

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class TNumberEdit;

class TWizVirtual : public QDialog {
    Q_OBJECT
public:
    explicit TWizVirtual(QWidget* parent = nullptr);
    ~TWizVirtual() override;

    // The page on display, 0 to 4.
    int Page = 0;

    void FormShow();
    // A page number above the last closes the wizard.
    void TurnToPage(int n);
    void BackBtnClick();
    void NextBtnClick();
    void HelpBtnClick();
    // Kind 1 the portfolio's name box, 3 the bank's.
    void NameEditChange(int kind);
    void NameEditExit(int kind);
    void BalanceEditChange();
    // Starts, fills and saves the files; false when it stopped and the wizard stays open.
    bool Finish();

    // The first of virt01 .. virt99, vir100 that names no portfolio file; empty when all do.
    static std::string ProposedPortfolioName();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* BuildNamePage(int kind);
    QLineEdit* NameEdit(int kind) const;
    QLineEdit* DescEdit(int kind) const;
    std::string Name(int kind) const;
    // True when the kind's data folder holds a file of that name; says so and empties the box.
    bool RefuseExisting(int kind);
    void EnableNext();
    void ShowSummary();

    QStackedWidget* pages_;
    QPushButton* backBtn_;
    QPushButton* nextBtn_;
    QLineEdit* portFileNameEdit_ = nullptr;
    QLineEdit* portFileDescEdit_ = nullptr;
    QLineEdit* bankFileNameEdit_ = nullptr;
    QLineEdit* bankFileDescEdit_ = nullptr;
    TNumberEdit* balanceEdit_;
    QLabel* summary_;
    bool shown_ = false;
};
