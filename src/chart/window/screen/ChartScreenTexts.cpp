// Texts on the chart: typed into an entry box where the active chart was clicked in text mode,
// edited in place after a Ctrl-double-click, and dragged to another place with Ctrl held.

#include "ChartScreen.h"

#include <algorithm>
#include <cmath>

#include <QKeyEvent>
#include <QLineEdit>

#include "ChartCanvas.h"
#include "ChartColors.h"
#include "DocumentTextFields.h"
#include "DrawingRecords.h"
#include "PresentationSettings.h"
#include "QtText.h"

namespace {

constexpr int EntryWidth = 120;

} // namespace

void TScreenData::SetTextMode(bool on) {
    if (on == Modes.Text) return;
    Modes.Text = on;
    if (on) return;
    editing_ = false;
    if (entry_) {
        entry_->clear();
        entry_->hide();
    }
    setCursor(Qt::ArrowCursor);
    if (OnTextModeEnd) OnTextModeEnd();
}

void TScreenData::OpenEntry(QPoint at, int width, int height, const std::string& text) {
    if (!entry_) {
        entry_ = new QLineEdit(this);
        entry_->setObjectName(QStringLiteral("TextEntry"));
        entry_->setMaxLength(MaxCaptionChars);
        entry_->installEventFilter(this);
    }
    entry_->setGeometry(at.x(), at.y(), width, height);
    entry_->setText(ToQString(text));
    entry_->show();
    entry_->setFocus();
    editing_ = true;
}

// A new text where the entry box stands, or the text being edited changed; an emptied text
// goes.
bool TScreenData::CommitText() {
    if (!editing_ || !entry_) return true;
    if (!TakesDocumentText(entry_, entry_->text())) return false;
    TChartData& pane = ActivePaneData();
    const std::string text = TidyCaption(FromQString(entry_->text()));
    const int n = pane.Settings.CurrentText;
    if (n < 1 || n > TextSlots) {
        if (!text.empty())
            pane.AddTextAtPoint(text, entry_->x() + 2, ChartColor(ChartDefaults.TextColor),
                                entry_->y() + 2);
    } else if (text.empty()) {
        pane.DeleteText(n);
        pane.SetCurrentText(0);
    } else {
        pane.Text(n).SetText(text);
    }
    pane.RepaintChart();
    DisplayScreenBitmap();
    return true;
}

void TScreenData::CancelText() {
    TChartData& pane = ActivePaneData();
    const int n = pane.Settings.CurrentText;
    if (n >= 1 && n <= TextSlots && pane.Text(n).Placed) {
        pane.RepaintChart();
        DisplayScreenBitmap();
    }
}

// Enter commits and Escape cancels what is typed; both end the text mode.
bool TScreenData::EntryKey(QKeyEvent* event) {
    const int key = event->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (!enter && key != Qt::Key_Escape) return false;
    if (event->type() == QEvent::KeyPress) {
        // A text that cannot be kept stays in the box, to be typed otherwise.
        if (enter && !CommitText()) return true;
        if (!enter) CancelText();
        SetTextMode(false);
        setFocus();
    }
    return true;
}

bool TScreenData::eventFilter(QObject* watched, QEvent* event) {
    if (watched == entry_ &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease))
        return EntryKey(static_cast<QKeyEvent*>(event));
    return QWidget::eventFilter(watched, event);
}

// ---- Placed texts under the mouse ----

QRect TScreenData::TextBox(int n) {
    TChartData& pane = ActivePaneData();
    const TTextData& t = pane.Text(n);
    TChartCanvas* canvas = pane.Canvas();
    if (!canvas || t.Caption.empty()) return {};
    const QPoint at =
        t.Showing ? QPoint(t.ShowX, t.ShowY) : QPoint(pane.DateToX(t.Date), pane.PriceToY(t.Price));
    return QRect(at, QSize(canvas->TextWidth(t.Caption), canvas->TextHeight("ABC")));
}

int TScreenData::PlacedTextAt(QPoint p) {
    const TChartData& pane = ActivePaneData();
    for (int n = 1; n <= TextSlots; ++n)
        if (pane.Text(n).Placed && TextBox(n).contains(p)) return n;
    return 0;
}

// The dragged text moves by the mouse's way from the press, kept inside the plot; a text
// without a price keeps none.
void TScreenData::DropText(QPoint p) {
    TChartData& pane = ActivePaneData();
    const TPaneSettings& s = pane.Settings;
    const QPoint end = KeptInPlot(p);
    const int dx = end.x() - mouse_.Down.x();
    int dy = mouse_.Down.y() - end.y();
    if (dx == 0 && dy == 0) return;
    // Upwards is a higher price, unless the scale stands on its head.
    if (s.Inverted) dy = -dy;
    const double width = std::max(s.Right - s.Left, 1);
    const double height = std::max(s.Bottom - s.Top, 1);
    TTextData& t = pane.Text(mouse_.Text);
    // A text kept inside the chart away from its own date and price moves from where it shows.
    if (t.Showing &&
        QPoint(t.ShowX, t.ShowY) != QPoint(pane.DateToX(t.Date), pane.PriceToY(t.Price))) {
        t.Date = pane.XToDate(t.ShowX);
        if (t.Price != 0) t.Price = pane.YToPrice(t.ShowY);
    }
    t.Date += dx / width * (s.LastDate - s.FirstDate);
    if (t.Price != 0) {
        if (s.LogScale && s.MinPrice > 0 && t.Price > 0)
            t.Price = std::exp(std::log(t.Price) +
                               (std::log(s.MaxPrice) - std::log(s.MinPrice)) * dy / height);
        else
            t.Price += (s.MaxPrice - s.MinPrice) * dy / height;
    }
    t.Placed = true;
    pane.RepaintChart();
    DisplayScreenBitmap();
}

// A placed text opens in the entry box where it stands, to be changed.
void TScreenData::EditTextAt(QPoint p) {
    const int n = PlacedTextAt(p);
    if (n == 0) return;
    TChartData& pane = ActivePaneData();
    pane.SetCurrentText(n);
    const QRect box = TextBox(n);
    const int width = std::max(box.width() + 6, EntryWidth);
    const int left = std::min(box.left() - 2, PlotRect().right() - width);
    Modes.Text = true;
    OpenEntry(QPoint(left, box.top() - 2), width, box.height() + 6, pane.Text(n).Caption);
    if (OnTextEditStart) OnTextEditStart();
}
