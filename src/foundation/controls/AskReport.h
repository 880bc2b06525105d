#pragma once

// The floating report chooser ("Select report..."): one row of report buttons per file kind,
// each a picture above its caption. A button stores its report's code and closes the chooser;
// Escape, a click outside it, or its losing the focus with nothing chosen closes it too. It
// deletes itself when it closes and hands the code chosen (0 for none) to its callback as it
// goes, in every case. It has no window border: a raised panel edge sets it off from what lies
// under it. The bar and pie chart chooser takes the same look with its own buttons.

#include <functional>
#include <span>

#include <QFrame>

#include "ReportChoices.h"

class TAskReport : public QFrame {
    Q_OBJECT
public:
    using TChosen = std::function<void(TAskReport* chooser, int code)>;

    TAskReport(QWidget* owner, TChosen chosen);
    ~TAskReport() override;

    // Another chooser of the same look: its class name and title, its buttons (each named
    // with the prefix and its code) and their width at 96 dots per inch.
    struct TLook {
        const char* ClassName;
        const char* Title;
        std::span<const TReportChoice> Choices;
        const char* ButtonPrefix;
        int ButtonWidth;
    };
    TAskReport(QWidget* owner, const TLook& look, TChosen chosen);

    // Shows the chooser with its top left corner at the screen point, moved in to stay on the
    // screen.
    void ShowAt(const QPoint& topLeft);
    int ChosenCode() const { return code_; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int Scaled(int pixels) const;
    void AddRow(const TLook& look, const std::string& row, int top, int& bottom);
    void Choose(int code);

    TChosen chosen_;
    int code_ = 0;
};
