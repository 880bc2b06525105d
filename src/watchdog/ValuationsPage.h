/*
 * Declares the valuations page that TWatchDog makes when its tab is selected and deletes when
 * another is. The page works on its own copies of the file choice and the zero flag, so TWatchDog
 * calls LoadStates before showing it and SaveStates before deleting it.
 */
#pragma once

// "Valuations": every portfolio file, every bank file or both, with each file's description,
// currency and current value, and their total.

#include "Valuations.h"
#include "WatchPage.h"

class TWatchValuations : public TWatchPage {
    Q_OBJECT
public:
    explicit TWatchValuations(QWidget* host);

    void LoadStates(const TWatchPageStates& states) override;
    void SaveStates(TWatchPageStates& states) const override;
    const TValuationTotal& Total() const { return total_; }
    int Files() const { return files_; }

    void Compute();
    void ChooseFiles(int files);
    void ZeroBtnClick();
    void OpenBtnClick();

protected:
    void ShowPage() override;
    void DefineColumns() override;
    void LoadRow(int row, int entry) override;
    bool SortRows(int column, int& valueColumn) override;
    void EnableCommands() override;
    void BuildReport(TMyReport& report) override;

private:
    void ShowChoices();
    // 1 while portfolios and banks are listed together, 0 while only one kind is.
    int TypeOffset() const { return files_ == ValueAll ? 1 : 0; }

    int files_ = ValuePortfolios;
    bool zero_ = false;
    TValuationTotal total_;
    QAction* portBtn_;
    QAction* bankBtn_;
    QAction* allBtn_;
    QAction* zeroBtn_;
    QAction* openBtn_;
};
