#pragma once

// "Select chart...": the panel of chart kinds that drops down below the main window's chart
// button: rows of buttons for the basic charts, the indicator charts, the diagrams, the custom
// screens and AutoPlot. A button chooses its chart code and closes the panel; Esc or a click
// elsewhere closes it with nothing chosen. The panel deletes itself on closing and reports the
// chosen code (0 for none) through `OnDone`.

#include <functional>

#include <QFrame>

class QGridLayout;
class QToolBar;

class TAskPlotChart : public QFrame {
    Q_OBJECT
public:
    explicit TAskPlotChart(QWidget* owner);
    ~TAskPlotChart() override;

    int ChosenCode = 0;
    std::function<void(int code)> OnDone;

    // Shows the panel with its top left at the point (screen pixels), kept on the screen.
    void ShowAt(const QPoint& at);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QToolBar* AddBar(QGridLayout* grid, int row, const char* name, const QString& label);
    void AddButton(QToolBar* bar, int code, const QString& caption, const QString& hint,
                   int help = 0);
    void CaptionCustomButtons();
    void Choose(int code);
};
