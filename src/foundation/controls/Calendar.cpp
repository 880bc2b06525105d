#include "Calendar.h"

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

constexpr int FormWidth = 180;
constexpr int FormHeight = 166;
constexpr int RepeatMs = 100;
constexpr const char* DayNames = "SuMoTuWeThFrSa";
constexpr const char* MonthNames[12] = {"January",   "February", "March",    "April",
                                        "May",       "June",     "July",     "August",
                                        "September", "October",  "November", "December"};

// Day cells: column j from x 23j - 17, row i from y 15i + 4, 21 by 13 pixels.
QRect CellRect(int column, int row) {
    return {23 * column - 17, 15 * row + 4, 21, 13};
}

// A 12 x 11 arrow image: one triangle for a day, two for a month.
QIcon ArrowIcon(bool right, bool twice) {
    QPixmap image(12, 11);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    const int width = twice ? 5 : 6;
    const int count = twice ? 2 : 1;
    const int start = (12 - count * width) / 2;
    for (int k = 0; k < count; ++k) {
        const double left = start + k * width;
        QPainterPath path;
        path.moveTo(right ? left : left + width, 1);
        path.lineTo(right ? left + width : left, 5.5);
        path.lineTo(right ? left : left + width, 10);
        path.closeSubpath();
        painter.drawPath(path);
    }
    return QIcon(image);
}

QFont SizedFont(const QFont& base, int points) {
    QFont font = base;
    font.setPointSize(points);
    return font;
}

} // namespace

// The month grid: day names, six rows of seven days, the selected day framed in blue.
class TDayBox : public QWidget {
public:
    TDayBox(TCalendar& calendar, QWidget* parent) : QWidget(parent), calendar_(calendar) {}

protected:
    void paintEvent(QPaintEvent*) override;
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
    for (int column = 1; column <= 7; ++column)
        painter.drawText(QRect(23 * column - 12, 0, 20, 15), Qt::AlignLeft | Qt::AlignTop,
                         QString::fromLatin1(DayNames + 2 * (column - 1), 2));
    painter.setPen(ToQColor(clBlue));
    painter.drawLine(6, 16, FormWidth - 12, 16);
    painter.drawLine(6, 110, FormWidth - 12, 110);

    int day, month, year;
    DayToDMY(TextToDay(calendar_.ShownDate()), day, month, year);
    const double today = TextToDay(TodayText());
    const QPoint selected = calendar_.SelectedCell();
    for (int row = 1; row <= 6; ++row)
        for (int column = 1; column <= 7; ++column) {
            const double cellDay = calendar_.GridStart() + (row - 1) * 7 + (column - 1);
            int cellDate, cellMonth, cellYear;
            DayToDMY(cellDay, cellDate, cellMonth, cellYear);
            const bool inMonth = cellMonth == month;
            const bool weekend = column == 1 || column == 7;
            const bool isToday = inMonth && cellDay == today;
            const QColor background = isToday ? ToQColor(clSkyBlue) : cream;
            const int numberColour = !inMonth  ? clGray
                                     : weekend ? (isToday ? clMaroon : clRed)
                                               : clBlack;
            const QRect cell = CellRect(column, row);
            painter.fillRect(cell, background);
            painter.setPen(ToQColor(numberColour));
            painter.drawText(cell.adjusted(0, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter,
                             QString::number(cellDate));
            const bool framed = QPoint(column, row) == selected;
            painter.setPen(framed ? ToQColor(clBlue) : background);
            painter.drawRect(cell.adjusted(0, 0, -1, -1));
        }
}

TCalendar::TCalendar(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), panel_(new QWidget(this)),
      moveTimer_(new QTimer(this)) {
    setObjectName("TCalendar");
    setFixedSize(FormWidth, FormHeight);
    setFont(SizedFont(font(), 8));

    panel_->setObjectName("MainPanel");
    panel_->setGeometry(rect());
    panel_->setAutoFillBackground(true);
    QPalette palette = panel_->palette();
    palette.setColor(QPalette::Window, ToQColor(clCream));
    panel_->setPalette(palette);
    panel_->setFocusPolicy(Qt::StrongFocus);
    for (const QRect& edge : {QRect(0, 0, FormWidth, 1), QRect(0, FormHeight - 1, FormWidth, 1),
                              QRect(0, 0, 1, FormHeight), QRect(FormWidth - 1, 0, 1, FormHeight)}) {
        auto* line = new QWidget(panel_);
        line->setGeometry(edge);
        line->setAutoFillBackground(true);
        QPalette gray = line->palette();
        gray.setColor(QPalette::Window, ToQColor(clGray));
        line->setPalette(gray);
    }

    BuildToolBar(panel_);
    dayBox_ = new TDayBox(*this, panel_);
    dayBox_->setObjectName("DayBox");
    dayBox_->setGeometry(4, 28, FormWidth - 8, 112);
    BuildButtons(panel_);

    moveTimer_->setObjectName("MoveTimer");
    connect(moveTimer_, &QTimer::timeout, this, &TCalendar::MoveTimerTimer);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TCalendar::BuildToolBar(QWidget* panel) {
    auto* bar = new QWidget(panel);
    bar->setObjectName("CalendarBar");
    bar->setGeometry(4, 4, FormWidth - 8, 20);
    struct TItem {
        const char* Name;
        const char* Hint;
        bool Right, Twice;
        int Left;
    };
    static constexpr TItem Items[ArrowCount] = {
        {"PrevMonth", "Show previous month", false, true, 0},
        {"PrevDay", "Select previous day", false, false, 22},
        {"NextName", "Select next day", true, false, FormWidth - 8 - 44},
        {"NextMonth", "Show next month", true, true, FormWidth - 8 - 22},
    };
    for (int i = 0; i < ArrowCount; ++i) {
        auto* arrow = new QToolButton(bar);
        arrow->setObjectName(Items[i].Name);
        arrow->setToolTip(Items[i].Hint);
        arrow->setIcon(ArrowIcon(Items[i].Right, Items[i].Twice));
        arrow->setIconSize(QSize(12, 11));
        arrow->setAutoRaise(true);
        arrow->setFocusPolicy(Qt::NoFocus);
        arrow->setGeometry(Items[i].Left, 0, 22, 20);
        arrow->installEventFilter(this);
        arrows_[i] = arrow;
    }
    monthLabel_ = new QLabel(bar);
    monthLabel_->setObjectName("MonthLabel");
    monthLabel_->setAlignment(Qt::AlignCenter);
    monthLabel_->setGeometry(44, 0, FormWidth - 8 - 88, 20);
    monthLabel_->installEventFilter(this);
}

void TCalendar::BuildButtons(QWidget* panel) {
    struct TButton {
        const char* Name;
        const char* Caption;
        int Left;
        void (TCalendar::*Click)();
    };
    static constexpr TButton Buttons[] = {
        {"TodayBtn", "Today", 8, &TCalendar::TodayClick},
        {"OKBtn", "OK", 94, &TCalendar::OKClick},
        {"CancelBtn", "Cancel", 131, &TCalendar::CancelClick},
    };
    for (const TButton& b : Buttons) {
        auto* button = new QPushButton(QString::fromLatin1(b.Caption), panel);
        button->setObjectName(b.Name);
        button->setFont(SizedFont(font(), 7));
        button->setFocusPolicy(Qt::NoFocus);
        button->setGeometry(b.Left, 144, 37, 17);
        connect(button, &QPushButton::clicked, this, b.Click);
    }
    panel->findChild<QPushButton*>("TodayBtn")->setToolTip("Date today");
}

void TCalendar::PopUpBeside(const QWidget& buttonBar, const TDateEdit& field) {
    const QPoint bar = buttonBar.mapToGlobal(QPoint(0, 0));
    move(bar.x() + 40, bar.y() - 62);
    KeepOnWorkArea(*this);
    calendarDate_ = field.DateNow();
    show();
    raise();
    activateWindow();
}

bool TCalendar::TakeDateInto(TDateEdit& field) {
    const bool taken = result_ == mrOk;
    result_ = mrNone;
    hide();
    if (!taken) return false;
    field.SetDateNow(calendarDate_);
    emit field.OnExit(&field);
    return true;
}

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
    const int index = static_cast<int>(TextToDay(shownDate_) - GridStart());
    return {index % 7 + 1, index / 7 + 1};
}

QString TCalendar::MonthTitle() const {
    int day, month, year;
    DayToDMY(TextToDay(shownDate_), day, month, year);
    return QString::fromLatin1(MonthNames[month - 1]) + ' ' + QString::number(FullYear(year));
}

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
    calendarDate_ = shownDate_;
    CloseWith(mrOk);
}

void TCalendar::CancelClick() {
    CloseWith(mrCancel);
}

void TCalendar::CloseWith(int result) {
    result_ = result;
    hide();
}

void TCalendar::DayPressed(QPoint position, bool doubleClick) {
    // The second press of a double-click that began by turning the month would land on
    // whatever day now lies under the mouse; the day chosen by the first press stands.
    if (doubleClick && monthChanged_) return;
    for (int row = 1; row <= 6; ++row)
        for (int column = 1; column <= 7; ++column) {
            const QRect cell = CellRect(column, row).adjusted(0, 0, 1, 1);
            if (!cell.contains(position)) continue;
            const QPoint selected = SelectedCell();
            const std::string before = shownDate_;
            MoveDays((row - selected.y()) * 7 + (column - selected.x()));
            monthChanged_ = before.substr(2) != shownDate_.substr(2);
            if (doubleClick && !monthChanged_) OKClick();
            return;
        }
}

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
    result_ = mrNone;
    monthChanged_ = false;
    SetShownDate(calendarDate_.empty() ? TodayText() : calendarDate_);
    QWidget::showEvent(event);
}

void TCalendar::hideEvent(QHideEvent* event) {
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
                return false;
            }
    // The calendar is dragged by its month label.
    if (watched == monthLabel_ && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && windowHandle()) {
        windowHandle()->startSystemMove();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
