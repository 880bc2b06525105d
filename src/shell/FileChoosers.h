#pragma once

// The drop-down choosers of the tool bars' New, Open and Save buttons: one item per file kind
// (portfolio, bank, companies; the tips and club kinds of other editions stay hidden). A click
// records the kind and closes the chooser; Escape, a click elsewhere or the loss of the focus
// closes it with nothing chosen. It deletes itself when it closes and hands the kind chosen (0
// for none) to its callback as it goes, in every case.

#include <functional>

#include <QFrame>

class TAskFileChooser : public QFrame {
    Q_OBJECT
public:
    using TDone = std::function<void(int kind)>;

    // Shows the chooser with its top left corner at the screen point.
    void ShowAt(const QPoint& topLeft);
    int ChosenKind() const { return kind_; }

protected:
    struct TItem {
        int Kind;
        const char* Caption;
        const char* Hint;
        int HelpContext;
    };
    // The items in their order: portfolio, bank, companies, tips, club. The save chooser
    // enables an item only while its kind is open.
    TAskFileChooser(QWidget* owner, const char* className, const TItem (&items)[5],
                    bool onlyOpenKinds, TDone done);
    ~TAskFileChooser() override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Choose(int kind);

    TDone done_;
    int kind_ = 0;
};

class TAskNewFile : public TAskFileChooser {
    Q_OBJECT
public:
    TAskNewFile(QWidget* owner, TDone done);
};

class TAskOpenFile : public TAskFileChooser {
    Q_OBJECT
public:
    TAskOpenFile(QWidget* owner, TDone done);
};

class TAskSaveFile : public TAskFileChooser {
    Q_OBJECT
public:
    TAskSaveFile(QWidget* owner, TDone done);
};
