#pragma once

// "Rebase RPI" or "Rebase CPI": the month the index was reset and the value it was reset to;
// on OK every value of the table is multiplied by the new value over the old value of that
// month. The dialog works on its own copy and leaves it in the program's table as it closes.

#include <string>

#include <QDialog>

#include "PriceIndexes.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TRebaseDlg : public QDialog {
    Q_OBJECT
public:
    explicit TRebaseDlg(QWidget* parent = nullptr);

    // Takes the program's table of the kind (1 RPI, 2 CPI) and the texts that name it.
    void SetIndexKind(int kind);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Each takes the typed text; true when it was valid.
    bool BaseDateExit();
    bool BaseValueExit();
    // Why the field cannot take the text typed into it; empty when it can or shows its value.
    std::string BaseDateFault(const std::string& text) const;
    static std::string BaseValueFault(const std::string& text);
    bool OKBtnClick();

    int kind_ = IndexKindRpi;
    TIndexData table_;
    std::string baseDate_; // "Jan87"
    double baseValue_ = 0;
    QLabel* texts_[4] = {};
    QLineEdit* baseDateEdit_ = nullptr;
    QLineEdit* baseValueEdit_ = nullptr;
    QPushButton* okBtn_ = nullptr;
};
