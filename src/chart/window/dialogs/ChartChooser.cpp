/*
 * Builds a popup of five rows of buttons in which each button carries a number code, and hands the
 * code of the clicked one to a callback. A click runs Choose, which stores the code and closes the
 * panel; closing deletes it, and the destructor makes the callback. Every way of closing thus ends
 * in the same place, with 0 when nothing was chosen, so OnDone has to be set before the panel
 * closes. The custom buttons take their texts from the global ScreenSave, once while the panel is
 * built and again each time it is shown.
 */
#include "ChartChooser.h"

#include <QAction>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>

#include "DialogToolBar.h"
#include "PresentationSettings.h"
#include "QtText.h"
#include "WindowPlace.h"

namespace {

// Custom entry n has the code FirstCustomCode + n - 1, so the four shown run from 301 to 304.
// Building the buttons and captioning them both rely on this sum.
constexpr int FirstCustomCode = 301;
constexpr int SelectScreenCode = 399;
constexpr int AutoPlotCode = 1001;
constexpr int ShownCustomEntries = 4;

} // namespace

// Qt::Popup is what makes a click outside the panel close it.
TAskPlotChart::TAskPlotChart(QWidget* owner) : QFrame(owner, Qt::Popup) {
    setObjectName(QStringLiteral("TAskPlotChart"));
    setWindowTitle(QStringLiteral("Select chart..."));
    // Because closing deletes the panel, it must be created with new, and its owner must not use
    // the pointer once it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    QToolBar* basic = AddBar(grid, 0, "BasicBar", QStringLiteral("Basic:"));
    AddButton(basic, 1, QStringLiteral("Price"), QStringLiteral("Plot chart of share price"), 5111);
    AddButton(basic, 2, QStringLiteral("OCHL"),
              QStringLiteral("Plot chart of OCHL lines (requires OCHLV data)"), 5112);
    AddButton(basic, 3, QStringLiteral("Candle"),
              QStringLiteral("Plot candlestick chart (requires OCHLV data)"), 5113);
    AddButton(basic, 5, QStringLiteral("Average"),
              QStringLiteral("Plot chart of share price and moving averages 1&2"), 5115);
    AddButton(basic, 7, QStringLiteral("Bollinger"),
              QStringLiteral("Plot chart of share price and Bollinger Bands"), 5117);
    basic->addSeparator();
    AddButton(basic, 9, QStringLiteral("Compare"),
              QStringLiteral("Plot chart of share price + comparison with another share/index"),
              5118);
    QToolBar* indicators = AddBar(grid, 1, "IndicatorsBar", QStringLiteral("Indicators:"));
    AddButton(indicators, 101, QStringLiteral("ROC"),
              QStringLiteral("Plot charts of share price and Rate of Change oscillator"), 5131);
    AddButton(indicators, 102, QStringLiteral("Moment"),
              QStringLiteral("Plot charts of share price and Momentum oscillator"), 5132);
    AddButton(indicators, 103, QStringLiteral("MACD"),
              QStringLiteral("Plot charts of share price and Moving Ave Conv/Div oscillator"),
              5133);
    AddButton(
        indicators, 109, QStringLiteral("MFI"),
        QStringLiteral("Plot charts of share price and Money Flow index (requires OCHLV data)"),
        5134);
    AddButton(indicators, 110, QStringLiteral("Force"),
              QStringLiteral("Plot charts of share price and Force index"), 5135);
    indicators->addSeparator();
    AddButton(
        indicators, 112, QStringLiteral("Volume"),
        QStringLiteral("Plot chart of share price and volume indicator (requires OCHLV data)"),
        5141);
    QToolBar* diagrams = AddBar(grid, 2, "DiagramsBar", QStringLiteral("Diagrams:"));
    AddButton(diagrams, 201, QStringLiteral("PointFig"),
              QStringLiteral("Plot Point and Figure diagram"), 5151);
    AddButton(diagrams, 202, QStringLiteral("Kagi"), QStringLiteral("Plot Kagi diagram"), 5152);
    QToolBar* custom = AddBar(grid, 3, "CustomBar", QStringLiteral("Custom:"));
    for (int n = 1; n <= ShownCustomEntries; ++n)
        AddButton(custom, FirstCustomCode + n - 1, QStringLiteral("<%1>").arg(n), QString());
    custom->addSeparator();
    AddButton(custom, SelectScreenCode, QStringLiteral("Select"),
              QStringLiteral("Select screen file"));
    QToolBar* autoPlot = AddBar(grid, 4, "AutoBar", QStringLiteral("Auto:"));
    AddButton(autoPlot, AutoPlotCode, QStringLiteral("AutoPlot"),
              QStringLiteral("Autoplot: Plot each company in turn automatically"), 5180);
    // Has to follow the making of the custom buttons, as it finds them by name.
    CaptionCustomButtons();
}

// OnDone runs while the panel is being destroyed. The code is passed by value, so the callback has
// no need of the panel and must not delete it. It also runs when the panel goes because its owner
// is deleted.
TAskPlotChart::~TAskPlotChart() {
    if (OnDone) OnDone(ChosenCode);
}

QToolBar* TAskPlotChart::AddBar(QGridLayout* grid, int row, const char* name,
                                const QString& label) {
    auto* caption = new QLabel(label, this);
    caption->setMinimumWidth(ScaledPixels(*this, 80) - 8);
    QToolBar* bar = MakeTextToolBar(this, name);
    grid->addWidget(caption, row, 0);
    grid->addWidget(bar, row, 1);
    return bar;
}

void TAskPlotChart::AddButton(QToolBar* bar, int code, const QString& caption, const QString& hint,
                              int help) {
    // The name, such as "Chart301", is how CaptionCustomButtons finds the action later. The byte
    // array is a named variable so that constData() stays valid through the call.
    const QByteArray name = QStringLiteral("Chart%1").arg(code).toLatin1();
    QAction* action = AddToolAction(bar, name.constData(), caption, hint);
    action->setProperty("helpContext", help);
    // The width belongs to the button the bar made for the action, not to the action, and the bar
    // may have none to give.
    if (QWidget* button = bar->widgetForAction(action))
        button->setMinimumWidth(ScaledPixels(*this, 60));
    connect(action, &QAction::triggered, this, [this, code] { Choose(code); });
}

// The custom buttons take the entries' button texts and hints; an entry without a file or a
// description cannot be chosen.
void TAskPlotChart::CaptionCustomButtons() {
    // The captions count entries from 1, the ScreenSave arrays from 0.
    for (int n = 1; n <= ShownCustomEntries; ++n) {
        const auto i = static_cast<size_t>(n - 1);
        QAction* action =
            findChild<QAction*>(QStringLiteral("Chart%1").arg(FirstCustomCode + n - 1));
        const std::string& text = ScreenSave.ButtonText[i];
        // An entry without a button text shows its number, such as "<2>".
        action->setText(text.empty() ? QStringLiteral("<%1>").arg(n) : ToQString(text));
        action->setToolTip(ToQString(ScreenSave.Description[i]));
        action->setEnabled(!ScreenSave.ScreenFile[i].empty() && !ScreenSave.Description[i].empty());
    }
}

void TAskPlotChart::ShowAt(const QPoint& at) {
    // The size must be settled first, since width() decides below how far the panel moves left.
    adjustSize();
    QPoint place = at;
    const QScreen* screen = QGuiApplication::screenAt(at);
    // A point that lies on no screen is treated as if on one of 1366 by 768 pixels.
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1366, 768);
    // On a screen whose right edge is 1919, a panel 400 wide asked for at 1700 would reach 2100,
    // so it moves to 1919 - 400 - 2 = 1517. The left edge is tested last and wins when the panel
    // is wider than the screen.
    if (place.x() + width() > area.right() - 2) place.setX(area.right() - width() - 2);
    place.setX(std::max(place.x(), area.left() + 2));
    move(place);
    CaptionCustomButtons();
    show();
}

void TAskPlotChart::Choose(int code) {
    // Stored before close(), because closing leads to the destructor that reports it.
    ChosenCode = code;
    close();
}

void TAskPlotChart::keyPressEvent(QKeyEvent* event) {
    // ChosenCode is still 0 here, so the callback reports that nothing was chosen.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QFrame::keyPressEvent(event);
}
