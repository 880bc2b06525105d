#pragma once

// The " Date range " group of the historic summaries' dialogs: all dates, a chosen range with
// its from and to dates, or one tax year (a company year for a company's portfolio). The dates
// are kept in the dialog's choices as soon as they are entered or follow from a year; a from
// date later than the to date, or a to date earlier than the from date, is refused.

#include <string>

#include <QGroupBox>

class QComboBox;
class QLabel;
class QRadioButton;
class TDateEdit;

// Fills a list with the tax years of the report year range ("2015/16").
void FillTaxYearList(QComboBox* list);

struct TDateRangeChoices {
    std::string& FromText;
    std::string& ToText;
    int& TaxYear; // position in the tax-year list
};

class TDateRangeBox : public QGroupBox {
    Q_OBJECT
public:
    // The edits take the names given; the hint is the tax-year button's for a person's portfolio.
    TDateRangeBox(const TDateRangeChoices& choices, const char* fromName, const char* toName,
                  const char* taxYearHint);

    QRadioButton* AllDatesBtn() const { return allDatesBtn_; }
    QRadioButton* ChooseDatesBtn() const { return chooseDatesBtn_; }
    QRadioButton* TaxYearBtn() const { return taxYearBtn_; }
    QComboBox* TaxYearBox() const { return taxYearBox_; }
    // Where Enter in the to date moves on to.
    void SetFocusAfterDates(QWidget* next);
    // The year list holds tax years whoever owns the open portfolio (06Apr to 05Apr).
    void KeepToTaxYears() { taxYearsOnly_ = true; }

    // The tax-year list, the stored year selected.
    void FillYears();
    // Ticks the button of a date choice (1 all dates, 2 a range, 3 a year); its click handler
    // runs when the tick changes.
    void Choose(int choice);
    int Choice() const;
    // "Ta&x year" or "Co&mp year" with their hints.
    void SetYearCaptions(bool company);
    // The whole window of two-digit years.
    void SetAllDates();
    // The same, shown.
    void ShowAllDates();
    // The range of the year selected in the list, stored with its position; false when none
    // is selected.
    bool TakeTaxYear();
    // The year taken and shown with the captions of a tax or company year; false when no year
    // is selected.
    bool ShowTaxYear();
    void ShowDates();
    // The date edits only for a chosen range, the year list only for a year.
    void SetContents();

signals:
    void AllDatesClicked();
    void ChooseDatesClicked();
    void TaxYearClicked();
    void TaxYearChanged();
    // The dates were shown again after a change.
    void DatesShown();

private:
    // The list holds the open company portfolio's years.
    bool CompanyYears() const;
    void DateFromExit();
    void DateToExit();

    TDateRangeChoices choices_;
    std::string taxYearHint_;
    bool taxYearsOnly_ = false;
    QRadioButton* allDatesBtn_;
    QRadioButton* chooseDatesBtn_;
    QRadioButton* taxYearBtn_;
    QComboBox* taxYearBox_;
    QLabel* lDateFrom_;
    QLabel* lDateTo_;
    TDateEdit* dateFrom_;
    TDateEdit* dateTo_;
    QLabel* dateFromText_;
    QLabel* dateToText_;
};
