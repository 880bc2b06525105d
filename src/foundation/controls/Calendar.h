#pragma once

// The small borderless month calendar that entry dialogs pop up beside a date field. One
// instance lives for the whole run and is shown and hidden again for every pick. The user picks
// a day with the mouse or the keys, steps through days and months with repeating arrows, and
// confirms with OK, Enter or a double-click.

#include <array>
#include <string>

#include <QPointer>
#include <QWidget>

class QLabel;
class QTimer;
class QToolButton;
class TDateEdit;
class TDayBox;

class TCalendar : public QWidget {
    Q_OBJECT
public:
    // The parent owns the calendar for the run (the main window).
    explicit TCalendar(QWidget* parent = nullptr);
    ~TCalendar() override;

    // The date to start from (empty for today), set before showing; the chosen date after OK.
    const std::string& CalendarDate() const { return calendarDate_; }
    void SetCalendarDate(const std::string& date) { calendarDate_ = date; }
    // mrNone while open, mrOk or mrCancel once closed by those buttons.
    int ModalResult() const { return result_; }

    // The caller's side. Shows the calendar 40 pixels right of the left edge of the dialog's
    // calendar button bar and 62 pixels above it, on the work area, at the field's date;
    // the dialog is not held up, and the calendar takes the mouse and the keys although the
    // dialog is modal.
    void PopUpBeside(const QWidget& buttonBar, const TDateEdit& field);
    // When the dialog is active again: a date taken with OK goes into the field, whose exit
    // handling then runs; the calendar hides. The result counts once. True when a date was
    // taken.
    bool TakeDateInto(TDateEdit& field);

    // The selected day, whose month is shown.
    const std::string& ShownDate() const { return shownDate_; }
    // The date in a cell of the grid: column 1 (Sunday) to 7, row 1 to 6.
    std::string CellDate(int column, int row) const;
    // The cell of the selected day as (column, row).
    QPoint SelectedCell() const;
    // "January 1999": the month and year of the shown date.
    QString MonthTitle() const;
    // Where a day cell lies in the day box: column 1 (Sunday) to 7, row 1 to 6.
    QRect CellBox(int column, int row) const;
    // Pixels at 96 dots per inch, grown with the desktop's font.
    int Scaled(double pixels) const;

    void MoveDays(int n);
    void MoveMonths(int n);
    void TodayClick();
    void OKClick();
    void CancelClick();
    // One tick of the repeat timer: every arrow still held acts again.
    void MoveTimerTimer();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class TDayBox;

    enum TArrow { PrevMonth, PrevDay, NextDay, NextMonth, ArrowCount };

    void BuildToolBar(QWidget* panel);
    void BuildButtons(QWidget* panel);
    void ArrangeControls();
    void ArrowPressed(TArrow arrow);
    void ArrowReleased(TArrow arrow);
    void ArrowActs(TArrow arrow);
    void SetShownDate(const std::string& date);
    void DayPressed(QPoint position, bool doubleClick);
    double GridStart() const;
    void CloseWith(int result);
    void StandOver(QWidget& dialog);
    void GoHome();

    double scale_ = 1.0;
    std::string calendarDate_;
    std::string shownDate_;
    int result_ = 0;
    bool monthChanged_ = false;
    int repeats_ = 0;
    std::array<bool, ArrowCount> hit_{};
    std::array<QToolButton*, ArrowCount> arrows_{};
    QWidget* panel_;
    QLabel* monthLabel_ = nullptr;
    TDayBox* dayBox_ = nullptr;
    QTimer* moveTimer_;
    // The owner for the run; while it serves a dialog the calendar is that dialog's.
    QPointer<QWidget> home_;
};

// The calendar of the run, created at start-up with the other long-lived dialogs.
extern TCalendar* Calendar;
