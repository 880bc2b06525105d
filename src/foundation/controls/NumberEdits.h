#pragma once

// The number field of the dialogs: one number with its decimal point at a fixed pixel position,
// so that amounts in neighbouring fields line up; optional fractions, limits and a spin.

#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include "EntryFields.h"
#include "NumberEntry.h"

class QToolButton;
class TNumberEdit;

// The visible border of the field; the number itself is typed into the borderless edit on top.
class TEditFrame2 : public QWidget {
    Q_OBJECT
public:
    TEditFrame2(TNumberEdit& owner, QWidget* parent);
    int SpinWidth = 0;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TNumberEdit& owner_;
};

// The edit the number is typed into.
class TNumEdit2 : public QLineEdit {
    Q_OBJECT
public:
    TNumEdit2(TNumberEdit& owner, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The text as the typed character would leave it.
    QString TextAfterKey(char typed) const;

    TNumberEdit& owner_;
};

// The spin: an up and a down arrow that step the value.
class TUpDownEdit2 : public QWidget {
    Q_OBJECT
public:
    explicit TUpDownEdit2(QWidget* parent);

signals:
    void Stepped(bool up);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* up_;
    QToolButton* down_;
};

// An entry that does not read, or a value brought into range, stops Enter and the buttons that
// act with the rule of EntryFields.
class TNumberEdit : public QWidget, public TEntryField {
    Q_OBJECT
public:
    explicit TNumberEdit(QWidget* parent = nullptr);
    ~TNumberEdit() override;

    // The value committed last (on leaving the field, on Enter or on a spin click), not the
    // text being typed. Setting either form sets both and writes the value again.
    double Amount() const { return amount_; }
    void SetAmount(double value);
    int IntAmount() const { return intAmount_; }
    void SetIntAmount(int value);

    int Decimals() const { return rules_.Decimals; }
    void SetDecimals(int decimals);
    int Digits() const { return rules_.Digits; }
    void SetDigits(int digits);
    bool IntegerOnly() const { return rules_.IntegerOnly; }
    void SetIntegerOnly(bool on);
    bool FractOK() const { return rules_.FractOK; }
    void SetFractOK(bool on) { rules_.FractOK = on; }
    // Switching MinusOK off also switches TrailMinus off; switching TrailMinus on also
    // switches MinusOK on.
    bool MinusOK() const { return rules_.MinusOK; }
    void SetMinusOK(bool on);
    bool TrailMinus() const { return rules_.TrailMinus; }
    void SetTrailMinus(bool on);
    int MaxValue() const { return rules_.MaxValue; }
    void SetMaxValue(int value) { rules_.MaxValue = value; }
    int MinValue() const { return rules_.MinValue; }
    void SetMinValue(int value) { rules_.MinValue = value; }
    // Typed values are held within both limits, whatever their sign.
    void SetHoldsBothLimits(bool on) { rules_.HoldsBothLimits = on; }
    bool ShowZeroValue() const { return rules_.ShowZeroValue; }
    void SetShowZeroValue(bool on);
    bool ShowDecmlZero() const { return rules_.ShowDecmlZero; }
    void SetShowDecmlZero(bool on);

    bool SpinVisible() const { return spinVisible_; }
    void SetSpinVisible(bool on);
    int SpinWidth() const { return spinWidth_; }
    void SetSpinWidth(int width);
    // The spin's step: whole on an integer field, 1 in place of a step below 0.000001.
    double SpinIncrement() const { return step_; }
    void SetSpinIncrement(double step) { step_ = NormaliseSpinStep(step, rules_.IntegerOnly); }
    // The same step, taken as it is.
    double Increment() const { return step_; }
    void SetIncrement(double step) { step_ = step; }

    // Enter on an entry that reads moves the focus here. Without one, Enter leaves the field for
    // its dialog's default button, which then acts on the value taken.
    QWidget* FocusNext() const { return focusNext_; }
    void SetFocusNext(QWidget* control) { focusNext_ = control; }

    bool AutoSelect() const { return autoSelect_; }
    void SetAutoSelect(bool on) { autoSelect_ = on; }
    bool ReadOnly() const { return edit_->isReadOnly(); }
    void SetReadOnly(bool on) { edit_->setReadOnly(on); }

    // True when the field shows nothing but blanks.
    bool IsBlank() const;

    // Takes the typed text as the value when it reads, then writes the value again (so an
    // entry that does not read returns to the last value). True when it read. Leaving the
    // field and Enter do it; a handler that acts on Enter before the field sees the key must
    // do it first.
    bool Commit();

    QLineEdit* EntryEdit() const override { return edit_; }
    const char* FaultHeading() const override { return "Invalid Number"; }
    std::string EntryFault() const override;
    TEntryTake TakeEntry() override;
    void CommitEntry() override { Commit(); }

    QLineEdit* InnerEdit() const { return edit_; }
    TUpDownEdit2* Spin() const { return spin_; }
    const TNumberEntryRules& Rules() const { return rules_; }

    // 88 by 22 pixels, or more when the desktop's font needs more room for the digits kept.
    QSize sizeHint() const override;

signals:
    // The inner edit's text changed, typed or written; sender is the inner edit.
    void OnChange(QObject* sender);
    // A key went down in the inner edit, given as its virtual-key code (13 for Enter, digits
    // and capital letters as their characters); fires after the field has handled the key.
    void OnKeyPress(QObject* sender, int key);
    // The spin stepped the value; sender is the spin.
    void OnSpinClick(QObject* sender);
    // The focus left the field, after it took its text.
    void OnExit(QObject* sender);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class TNumEdit2;

    void SpinClick(bool up);
    void SetValue(double value);
    void Format();
    void LayOut();

    TNumberEntryRules rules_;
    double amount_ = 0;
    int intAmount_ = 0;
    bool spinVisible_ = false;
    int spinWidth_ = 15;
    double step_ = 1;
    bool autoSelect_ = true;
    QPointer<QWidget> focusNext_;
    TEditFrame2* frame_;
    TNumEdit2* edit_;
    bool closing_ = false; // being destroyed: leaving the field commits nothing
    TUpDownEdit2* spin_;
};
