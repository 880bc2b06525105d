#pragma once

// The floating report chooser ("Select report..."): one row of report buttons per file kind,
// each a picture above its caption. A button stores its report's code and closes the chooser;
// Escape, a click outside it, or its losing the focus with nothing chosen closes it too. It
// deletes itself when it closes and hands the code chosen (0 for none) to its callback as it
// goes, in every case. It has no window border: a raised panel edge sets it off from what lies
// under it.

#include <functional>

#include <QFrame>

class TAskReport : public QFrame {
    Q_OBJECT
public:
    using TChosen = std::function<void(TAskReport* chooser, int code)>;

    TAskReport(QWidget* owner, TChosen chosen);
    ~TAskReport() override;

    // Shows the chooser with its top left corner at the screen point, moved in to stay on the
    // screen.
    void ShowAt(const QPoint& topLeft);
    int ChosenCode() const { return code_; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int Scaled(int pixels) const;
    void AddRow(const char* row, int top, int& bottom);
    void Choose(int code);

    TChosen chosen_;
    int code_ = 0;
};
