/*
 * Draws and drives a pop-up month calendar that serves one dialog at a time. Two dates are kept as
 * text: shownDate_ follows each step by mouse, key or arrow, while calendarDate_ holds the
 * starting date and takes over shownDate_ only on OK. Showing copies calendarDate_ into shownDate_
 * and clears the result, so the date must be set before the calendar is shown. Closing sets the
 * result, which TakeDateInto reads and clears. Painting and hit testing share GridStart and
 * CellBox, so a press selects the day drawn under it.
 */
#include "Calendar.h"

#include <algorithm>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include "Dates.h"
#include "DateTimeEdits.h"
#include "Keyboard.h"
#include "MessageBox.h"
#include "NamedColors.h"
#include "QtText.h"
#include "ReportDraw.h"
#include "WindowPlace.h"

TCalendar* Calendar = nullptr;

namespace {

// The calendar's geometry at 96 dots per inch for a font 13 pixels high; it grows with the
// desktop's font.
constexpr int FormWidth = 180;
// Divisor for the scale: a font 26 pixels high gives 26 / 13 = 2, while a font smaller than this
// leaves the scale at 1.
constexpr int DesignTextHeight = 13;
constexpr int ArrowWidth = 22;
constexpr int BarHeight = 20;
// The interval between repeats once a held arrow has passed its two longer waits.
constexpr int RepeatMs = 100;
// Two letters for each day, Sunday first: column 3 reads from offset 4 and gets Tu.
constexpr const char* DayNames = "SuMoTuWeThFrSa";
constexpr const char* MonthNames[12] = {"January",   "February", "March",    "April",
                                        "May",       "June",     "July",     "August",
                                        "September", "October",  "November", "December"};

// A 12 x 11 arrow image, scaled: one triangle for a day, two for a month.
QIcon ArrowIcon(bool right, bool twice, double scale) {
    QPixmap image(qRound(12 * scale), qRound(11 * scale));
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    const int width = twice ? 5 : 6;
    const int count = twice ? 2 : 1;
    // Centres the triangles in the 12 units: two of width 5 start at 1 and fill 1 to 11, one of
    // width 6 starts at 3 and fills 3 to 9.
    const int start = (12 - count * width) / 2;
    for (int k = 0; k < count; ++k) {
        const double left = start + k * width;
        QPainterPath path;
        // The base stands on the side the arrow points away from, and the tip lies at 5.5, halfway
        // between 1 and 10.
        path.moveTo(right ? left : left + width, 1);
        path.lineTo(right ? left + width : left, 5.5);
        path.lineTo(right ? left : left + width, 10);
        path.closeSubpath();
        painter.drawPath(path);
    }
    return QIcon(image);
}

} // namespace

// The month grid: day names, six rows of seven days, the selected day framed in blue.
class TDayBox : public QWidget {
public:
    TDayBox(TCalendar& calendar, QWidget* parent) : QWidget(parent), calendar_(calendar) {}

protected:
    void paintEvent(QPaintEvent*) override;
    // The box only passes the position on; DayPressed finds the cell and decides whether the press
    // counts.
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) calendar_.DayPressed(event->pos(), false);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) calendar_.DayPressed(event->pos(), true);
    }

private:
    TCalendar& calendar_;
};

void TDayBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor cream = ToQColor(clCream);
    painter.fillRect(rect(), cream);
    painter.setPen(Qt::black);
    for (int column = 1; column <= 7; ++column) {
        const QRect cell = calendar_.CellBox(column, 1);
        // The day names fill the strip above row 1, each centred over its own column.
        painter.drawText(QRect(cell.left(), 0, cell.width(), cell.top()), Qt::AlignCenter,
                         QString::fromLatin1(DayNames + 2 * (column - 1), 2));
    }
    painter.setPen(ToQColor(clBlue));
    const int lineEnd = width() - calendar_.Scaled(8);
    const int under = calendar_.CellBox(1, 1).top() - 1;
    const int below = calendar_.CellBox(1, 6).bottom() + calendar_.Scaled(3);
    painter.drawLine(calendar_.Scaled(6), under, lineEnd, under);
    painter.drawLine(calendar_.Scaled(6), below, lineEnd, below);

    int day, month, year;
    DayToDMY(TextToDay(calendar_.ShownDate()), day, month, year);
    const double today = TextToDay(TodayText());
    const QPoint selected = calendar_.SelectedCell();
    for (int row = 1; row <= 6; ++row)
        for (int column = 1; column <= 7; ++column) {
            // Cells run on day by day from GridStart: row 2, column 3 is 7 + 2 = 9 days after it.
            const double cellDay = calendar_.GridStart() + (row - 1) * 7 + (column - 1);
            int cellDate, cellMonth, cellYear;
            DayToDMY(cellDay, cellDate, cellMonth, cellYear);
            // Comparing the month alone is enough: 42 days in a row cannot reach the same month of
            // another year.
            const bool inMonth = cellMonth == month;
            const bool weekend = column == 1 || column == 7;
            // Today is tinted only while its own month is shown; as a gray day of a neighbouring
            // month it looks like the rest.
            const bool isToday = inMonth && cellDay == today;
            const QColor background = isToday ? ToQColor(clSkyBlue) : cream;
            const int numberColour = !inMonth  ? clGray
                                     : weekend ? (isToday ? clMaroon : clRed)
                                               : clBlack;
            const QRect cell = calendar_.CellBox(column, row);
            painter.fillRect(cell, background);
            painter.setPen(ToQColor(numberColour));
            painter.drawText(cell.adjusted(0, 0, -calendar_.Scaled(4), 0),
                             Qt::AlignRight | Qt::AlignVCenter, QString::number(cellDate));
            const bool framed = QPoint(column, row) == selected;
            painter.setPen(framed ? ToQColor(clBlue) : background);
            // With a one-pixel pen drawRect covers one pixel more than the rectangle's width and
            // height, so the rectangle is shrunk by one to keep the frame inside the cell.
            painter.drawRect(cell.adjusted(0, 0, -1, -1));
        }
}

TCalendar::TCalendar(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), panel_(new QWidget(this)),
      moveTimer_(new QTimer(this)), home_(parent) {
    setObjectName("TCalendar");
    // The desktop's font and size; the grid, the arrows and the buttons grow with it.
    scale_ = std::max(1.0, double(fontMetrics().height()) / DesignTextHeight);

    panel_->setObjectName("MainPanel");
    panel_->setAutoFillBackground(true);
    QPalette palette = panel_->palette();
    palette.setColor(QPalette::Window, ToQColor(clCream));
    panel_->setPalette(palette);
    // The panel holds the keyboard focus. A plain QWidget ignores key presses, so they pass up to
    // the calendar's keyPressEvent.
    panel_->setFocusPolicy(Qt::StrongFocus);

    // The bar, the day box and the buttons must exist before ArrangeControls, which uses their
    // pointers and looks the buttons up by object name.
    BuildToolBar(panel_);
    dayBox_ = new TDayBox(*this, panel_);
    dayBox_->setObjectName("DayBox");
    BuildButtons(panel_);
    ArrangeControls();

    moveTimer_->setObjectName("MoveTimer");
    connect(moveTimer_, &QTimer::timeout, this, &TCalendar::MoveTimerTimer);

    // The size is fixed by now, so the calendar can be centred; PopUpBeside moves it again for a
    // pick.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TCalendar::~TCalendar() {
    // Clears the global pointer only if it names this instance, so it is not left dangling and a
    // different calendar stays reachable.
    if (Calendar == this) Calendar = nullptr;
}

int TCalendar::Scaled(double pixels) const {
    return qRound(pixels * scale_);
}

QRect TCalendar::CellBox(int column, int row) const {
    // Column j from x 23j - 17, row i from y 15i + 4, 21 by 13 pixels, all scaled; the columns
    // spread out when the calendar is widened for its month title.
    const int margin = Scaled(6), cell = Scaled(21);
    // Column 1 starts at the left margin and column 7 ends at the right one, with six steps
    // between. At scale 1 a box 172 pixels wide gives (172 - 12 - 21) / 6 = 23.17, so column 7
    // starts at 145 and ends at 166, six pixels from the edge.
    const double step = (dayBox_->width() - 2 * margin - cell) / 6.0;
    return {margin + qRound(step * (column - 1)), Scaled(15 * row + 4), cell, Scaled(13)};
}

// The widest month title sets the width, so "September" never loses its last letters.
void TCalendar::ArrangeControls() {
    int title = 0;
    for (const char* month : MonthNames)
        title = std::max(title, monthLabel_->fontMetrics().horizontalAdvance(
                                    QString::fromLatin1(month) + QStringLiteral(" 2088")));
    const int arrow = Scaled(ArrowWidth);
    const int barHeight = std::max(Scaled(BarHeight), fontMetrics().height() + 4);
    // The title must fit between two arrows on each side. At scale 1 a title of 100 pixels gives
    // 88 + 100 + 16 = 204, so the inner width is 196 and the label gets 196 - 88 = 108.
    const int width = std::max(Scaled(FormWidth), 4 * arrow + title + Scaled(16));
    const int inner = width - Scaled(8);

    auto* bar = monthLabel_->parentWidget();
    bar->setGeometry(Scaled(4), Scaled(4), inner, barHeight);
    arrows_[PrevMonth]->setGeometry(0, 0, arrow, barHeight);
    arrows_[PrevDay]->setGeometry(arrow, 0, arrow, barHeight);
    arrows_[NextDay]->setGeometry(inner - 2 * arrow, 0, arrow, barHeight);
    arrows_[NextMonth]->setGeometry(inner - arrow, 0, arrow, barHeight);
    monthLabel_->setGeometry(2 * arrow, 0, inner - 4 * arrow, barHeight);

    // QRect's bottom is the last row inside the rectangle, so one is added to reach the first free
    // row.
    const int dayTop = bar->geometry().bottom() + 1 + Scaled(4);
    dayBox_->setGeometry(Scaled(4), dayTop, inner, Scaled(112));

    // Today at the left; OK and Cancel side by side at the right, each wide enough for its text.
    const int buttonTop = dayBox_->geometry().bottom() + 1 + Scaled(4);
    const int buttonHeight = std::max(Scaled(17), fontMetrics().height() + 4);
    const auto buttonWidth = [this](const QPushButton* button) {
        return std::max(Scaled(37),
                        button->fontMetrics().horizontalAdvance(button->text()) + Scaled(12));
    };
    // Placed from the right edge leftwards, hence Cancel before OK. At scale 1, with both buttons
    // 37 wide in a calendar 180 wide, Cancel starts at 168 - 37 = 131 and OK at 94.
    int right = width - Scaled(12);
    for (const char* name : {"CancelBtn", "OKBtn"}) {
        auto* button = panel_->findChild<QPushButton*>(name);
        right -= buttonWidth(button);
        button->setGeometry(right, buttonTop, buttonWidth(button), buttonHeight);
    }
    auto* today = panel_->findChild<QPushButton*>("TodayBtn");
    today->setGeometry(Scaled(8), buttonTop, buttonWidth(today), buttonHeight);
    const int height = buttonTop + buttonHeight + Scaled(5);
    // The size is set before the panel takes rect(), which would otherwise still give the old
    // size.
    setFixedSize(width, height);
    panel_->setGeometry(rect());

    // Four one-pixel gray lines frame the panel.
    for (const QRect& edge : {QRect(0, 0, width, 1), QRect(0, height - 1, width, 1),
                              QRect(0, 0, 1, height), QRect(width - 1, 0, 1, height)}) {
        auto* line = new QWidget(panel_);
        line->setGeometry(edge);
        line->setAutoFillBackground(true);
        QPalette gray = line->palette();
        gray.setColor(QPalette::Window, ToQColor(clGray));
        line->setPalette(gray);
    }
}

void TCalendar::BuildToolBar(QWidget* panel) {
    auto* bar = new QWidget(panel);
    bar->setObjectName("CalendarBar");
    struct TItem {
        const char* Name;
        const char* Hint;
        bool Right, Twice;
    };
    // The order must match TArrow, because the index of an item is also its place in arrows_ and
    // hit_.
    static constexpr TItem Items[ArrowCount] = {
        {"PrevMonth", "Show previous month", false, true},
        {"PrevDay", "Select previous day", false, false},
        {"NextName", "Select next day", true, false},
        {"NextMonth", "Show next month", true, true},
    };
    for (int i = 0; i < ArrowCount; ++i) {
        auto* arrow = new QToolButton(bar);
        arrow->setObjectName(Items[i].Name);
        arrow->setToolTip(Items[i].Hint);
        arrow->setIcon(ArrowIcon(Items[i].Right, Items[i].Twice, scale_));
        arrow->setIconSize(QSize(Scaled(12), Scaled(11)));
        arrow->setAutoRaise(true);
        // The arrows must not take the focus, or the panel would lose the keys that step through
        // the days.
        arrow->setFocusPolicy(Qt::NoFocus);
        // The arrows work through eventFilter rather than a clicked signal, because they act at
        // the press and repeat until the release.
        arrow->installEventFilter(this);
        arrows_[i] = arrow;
    }
    monthLabel_ = new QLabel(bar);
    monthLabel_->setObjectName("MonthLabel");
    monthLabel_->setAlignment(Qt::AlignCenter);
    monthLabel_->installEventFilter(this);
}

void TCalendar::BuildButtons(QWidget* panel) {
    struct TButton {
        const char* Name;
        const char* Caption;
        void (TCalendar::*Click)();
    };
    static constexpr TButton Buttons[] = {
        {"TodayBtn", "Today", &TCalendar::TodayClick},
        {"OKBtn", "OK", &TCalendar::OKClick},
        {"CancelBtn", "Cancel", &TCalendar::CancelClick},
    };
    for (const TButton& b : Buttons) {
        auto* button = new QPushButton(QString::fromLatin1(b.Caption), panel);
        button->setObjectName(b.Name);
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, b.Click);
    }
    panel->findChild<QPushButton*>("TodayBtn")->setToolTip("Date today");
}

void TCalendar::PopUpBeside(const QWidget& buttonBar, const TDateEdit& field) {
    // Taking the new parent comes first, since setParent hides a widget; the place is then set and
    // corrected before anything is shown.
    StandOver(*buttonBar.window());
    const QPoint bar = buttonBar.mapToGlobal(QPoint(0, 0));
    move(bar.x() + 40, bar.y() - 62);
    KeepOnWorkArea(*this);
    // Must precede show, because showEvent copies this date into the one displayed.
    calendarDate_ = field.DateNow();
    show();
    raise();
    activateWindow();
}

bool TCalendar::TakeDateInto(TDateEdit& field) {
    // The result is cleared before the field's exit handling runs, so a further call made during
    // it finds mrNone and takes nothing. Without OK the field is left alone, but the calendar is
    // hidden all the same.
    const bool taken = result_ == mrOk;
    result_ = mrNone;
    hide();
    if (!taken) return false;
    field.SetDateNow(calendarDate_);
    emit field.OnExit(&field);
    return true;
}

// A modal dialog lets no other window of the program take the mouse or the keys, but its own
// windows it does: the calendar becomes the tool window of the dialog it serves.
void TCalendar::StandOver(QWidget& dialog) {
    if (parentWidget() == &dialog) return;
    // Leaves the previous dialog first, so that its event filter is removed and its hiding no
    // longer affects the calendar.
    GoHome();
    // The flags are passed again because setParent without them would turn the tool window into an
    // embedded child.
    setParent(&dialog, windowFlags());
    dialog.installEventFilter(this);
}

// Back to its owner for the run, hidden, so that a dialog made for one use does not take the
// calendar with it when it is freed.
void TCalendar::GoHome() {
    QWidget* dialog = parentWidget();
    if (dialog == home_) return;
    hide();
    // The filter goes while the dialog is still the parent; eventFilter recognises a dialog by
    // comparing it with parentWidget.
    if (dialog != nullptr) dialog->removeEventFilter(this);
    setParent(home_, windowFlags());
}

// Finds the day in the top left cell, the Sunday before the first of the shown month. If the first
// is a Wednesday, weekday 4, the grid starts three days earlier; if it is a Sunday, 8 stands in
// for 1 and it starts seven days earlier. At most 7 + 31 = 38 of the 42 cells are then needed, so
// six rows hold any month.
double TCalendar::GridStart() const {
    int day, month, year;
    DayToDMY(TextToDay(shownDate_), day, month, year);
    const double first = DMYToDay(1, month, year);
    int weekday = DayOfWeekOfText(DayToText(first));
    // A month that begins on a Sunday starts in the second row.
    if (weekday == 1) weekday = 8;
    return first - (weekday - 1);
}

std::string TCalendar::CellDate(int column, int row) const {
    return DayToText(GridStart() + (row - 1) * 7 + (column - 1));
}

QPoint TCalendar::SelectedCell() const {
    // The inverse of CellDate. The 31st of a month that begins on a Sunday has index 7 + 30 = 37,
    // which gives column 37 % 7 + 1 = 3 and row 37 / 7 + 1 = 6.
    const int index = static_cast<int>(TextToDay(shownDate_) - GridStart());
    return {index % 7 + 1, index / 7 + 1};
}

QString TCalendar::MonthTitle() const {
    int day, month, year;
    DayToDMY(TextToDay(shownDate_), day, month, year);
    return QString::fromLatin1(MonthNames[month - 1]) + ' ' + QString::number(FullYear(year));
}

// The one place where shownDate_ changes, so the title and the grid cannot fall behind it. The
// focus goes back to the panel to keep the keys working.
void TCalendar::SetShownDate(const std::string& date) {
    shownDate_ = date;
    monthLabel_->setText(MonthTitle());
    dayBox_->update();
    panel_->setFocus();
}

void TCalendar::MoveDays(int n) {
    SetShownDate(AddDaysToText(shownDate_, n));
}

void TCalendar::MoveMonths(int n) {
    int day, month, year;
    DayToDMY(TextToDay(shownDate_), day, month, year);
    month += n;
    // Brings the month back into 1 to 12 and carries the year: one month back from January gives
    // 0, which becomes 12 of the year before.
    for (; month < 1; month += 12)
        --year;
    for (; month > 12; month -= 12)
        ++year;
    // A day beyond the month's end runs over into the next month.
    SetShownDate(DayToText(DMYToDay(day, month, year)));
}

void TCalendar::TodayClick() {
    SetShownDate(TodayText());
}

void TCalendar::OKClick() {
    // Only OK commits the shown day; after Cancel calendarDate_ still holds the date the calendar
    // started from.
    calendarDate_ = shownDate_;
    CloseWith(mrOk);
}

void TCalendar::CancelClick() {
    CloseWith(mrCancel);
}

void TCalendar::CloseWith(int result) {
    // Set before hiding, since hiding can make the dialog active again and its call to
    // TakeDateInto needs the result.
    result_ = result;
    hide();
}

void TCalendar::DayPressed(QPoint position, bool doubleClick) {
    // The second press of a double-click that began by turning the month would land on
    // whatever day now lies under the mouse; the day chosen by the first press stands.
    if (doubleClick && monthChanged_) return;
    for (int row = 1; row <= 6; ++row)
        for (int column = 1; column <= 7; ++column) {
            // The hit area reaches one pixel further right and down than the cell. A press in what
            // remains of the gap finds no cell and does nothing.
            const QRect cell = CellBox(column, row).adjusted(0, 0, 1, 1);
            if (!cell.contains(position)) continue;
            const QPoint selected = SelectedCell();
            const std::string before = shownDate_;
            // Whole rows count seven days and columns one: from column 4, row 2 to column 2, row 3
            // is 7 - 2 = 5 days forward.
            MoveDays((row - selected.y()) * 7 + (column - selected.x()));
            // Leaves out the first two characters, so only what follows the day is compared. This
            // relies on date texts that begin with a two-character day.
            monthChanged_ = before.substr(2) != shownDate_.substr(2);
            // The first press of a double-click has already selected the day, so the second
            // normally moves by 0 days and confirms it.
            if (doubleClick && !monthChanged_) OKClick();
            return;
        }
}

// The arrow acts at once; the timer then repeats it for as long as hit_ stays set.
void TCalendar::ArrowPressed(TArrow arrow) {
    hit_[arrow] = true;
    ArrowActs(arrow);
    repeats_ = 0;
    moveTimer_->start(KeyboardDelayMs());
}

void TCalendar::ArrowReleased(TArrow arrow) {
    moveTimer_->stop();
    hit_[arrow] = false;
}

void TCalendar::MoveTimerTimer() {
    ++repeats_;
    // The first two waits are long and the later ones short. With a delay of 500 ms a held arrow
    // acts at 0, 500, 1000, 1100 and 1200 ms.
    moveTimer_->setInterval(repeats_ > 1 ? RepeatMs : KeyboardDelayMs());
    for (int i = 0; i < ArrowCount; ++i)
        if (hit_[i]) ArrowActs(static_cast<TArrow>(i));
}

void TCalendar::ArrowActs(TArrow arrow) {
    switch (arrow) {
    case PrevMonth:
        return MoveMonths(-1);
    case PrevDay:
        return MoveDays(-1);
    case NextDay:
        return MoveDays(1);
    default:
        return MoveMonths(1);
    }
}

void TCalendar::showEvent(QShowEvent* event) {
    // Each showing starts afresh, so a result or a month change left from the last pick cannot
    // affect this one.
    result_ = mrNone;
    monthChanged_ = false;
    SetShownDate(calendarDate_.empty() ? TodayText() : calendarDate_);
    QWidget::showEvent(event);
}

void TCalendar::hideEvent(QHideEvent* event) {
    // A calendar hidden while an arrow is held may get no release, so the repeat is stopped here
    // and no arrow stays marked as held.
    moveTimer_->stop();
    hit_.fill(false);
    QWidget::hideEvent(event);
}

void TCalendar::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
        return MoveDays(-1);
    case Qt::Key_Right:
        return MoveDays(1);
    case Qt::Key_Up:
        return MoveDays(-7);
    case Qt::Key_Down:
        return MoveDays(7);
    case Qt::Key_PageUp:
        return MoveMonths(-1);
    case Qt::Key_PageDown:
        return MoveMonths(1);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return OKClick();
    case Qt::Key_Escape:
        return CancelClick();
    default:
        // Other keys go to the base class, which ignores them and so lets them travel on to the
        // parent as usual.
        QWidget::keyPressEvent(event);
    }
}

bool TCalendar::eventFilter(QObject* watched, QEvent* event) {
    // An arrow acts from the press and stops at the release, wherever the mouse is then: one
    // let go outside its button must stop too.
    const bool press = event->type() == QEvent::MouseButtonPress;
    const bool release = event->type() == QEvent::MouseButtonRelease;
    if ((press || release) && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        for (int i = 0; i < ArrowCount; ++i)
            if (watched == arrows_[i]) {
                if (press) ArrowPressed(static_cast<TArrow>(i));
                if (release) ArrowReleased(static_cast<TArrow>(i));
                // Not consumed, so the button still receives the event and draws itself pressed or
                // raised.
                return false;
            }
    // The dialog it served is done with: the calendar goes with it no longer.
    if (watched == parentWidget() && event->type() == QEvent::Hide) {
        GoHome();
        return false;
    }
    // The calendar is dragged by its month label.
    if (watched == monthLabel_ && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && windowHandle()) {
        // The window system carries out the move, which needs the native window tested for above;
        // the press is consumed because it has done its work.
        windowHandle()->startSystemMove();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
