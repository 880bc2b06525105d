#include "NumberEdits.h"

#include <algorithm>

#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QToolButton>

#include "EditKeys.h"
#include "QtText.h"

namespace {

// QLineEdit keeps this many pixels between its left edge and its text.
constexpr int LineEditTextMargin = 2;

// The key as owners know it: the virtual-key code of the desktop the program came from.
int VirtualKeyOf(const QKeyEvent* event) {
    const int key = event->key();
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return key; // the digit or the capital letter
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 112 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    case Qt::Key_Minus:
        return 189;
    case Qt::Key_Period:
        return 190;
    case Qt::Key_Slash:
        return 191;
    default:
        return 0;
    }
}

QToolButton* SpinButton(Qt::ArrowType arrow, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

TEditFrame2::TEditFrame2(TNumberEdit& owner, QWidget* parent) : QWidget(parent), owner_(owner) {
    setFocusPolicy(Qt::NoFocus);
}

void TEditFrame2::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionFrame option;
    option.initFrom(this);
    option.rect = rect();
    option.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (owner_.InnerEdit()->hasFocus()) option.state |= QStyle::State_HasFocus;
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
}

TNumEdit2::TNumEdit2(TNumberEdit& owner, QWidget* parent) : QLineEdit(parent), owner_(owner) {
    setFrame(false);
}

void TNumEdit2::keyPressEvent(QKeyEvent* event) {
    if (IsEnterKey(event)) {
        const bool taken = TakeEnteredEntry(owner_);
        QWidget* next = owner_.FocusNext();
        if (next != nullptr && taken && CanTakeFocus(next)) next->setFocus(Qt::TabFocusReason);
        emit owner_.OnKeyPress(this, VirtualKeyOf(event));
        // The Enter is spent on moving on or on saying what the field cannot take, or else it is
        // the default button's, which acts on what the field shows. Last: the button may close
        // the dialog.
        if (!taken || next != nullptr || PressDefaultButton(this))
            event->accept();
        else
            event->ignore();
        return;
    }
    const char typed = TypedChar(event);
    const bool whole = !text().isEmpty() && selectedText() == text();
    if (typed != '\0' &&
        (!AcceptNumberEntryKey(owner_.Rules(), FromQString(text()), whole, typed) ||
         !NumberEntryDigitsFit(owner_.Rules(), FromQString(TextAfterKey(typed)))))
        event->accept();
    else
        QLineEdit::keyPressEvent(event);
    emit owner_.OnKeyPress(this, VirtualKeyOf(event));
}

QString TNumEdit2::TextAfterKey(char typed) const {
    QString after = text();
    const int at = hasSelectedText() ? selectionStart() : cursorPosition();
    if (hasSelectedText()) after.remove(at, selectedText().size());
    return after.insert(at, QLatin1Char(typed));
}

void TNumEdit2::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (!owner_.AutoSelect()) deselect();
    owner_.frame_->update();
}

void TNumEdit2::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (owner_.closing_) return;
    owner_.frame_->update();
    // Another window or a popup taking the keyboard is not leaving the field.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    LeaveEntry(owner_);
    emit owner_.OnExit(&owner_);
}

TUpDownEdit2::TUpDownEdit2(QWidget* parent)
    : QWidget(parent), up_(SpinButton(Qt::UpArrow, this)), down_(SpinButton(Qt::DownArrow, this)) {
    up_->setObjectName("Up");
    down_->setObjectName("Down");
    setFocusPolicy(Qt::NoFocus);
    connect(up_, &QToolButton::clicked, this, [this] { emit Stepped(true); });
    connect(down_, &QToolButton::clicked, this, [this] { emit Stepped(false); });
}

void TUpDownEdit2::resizeEvent(QResizeEvent*) {
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    down_->setGeometry(0, half, width(), height() - half);
}

// The field goes first, while this object is whole: a field that has the focus gets its
// focus-out as it is destroyed, and that must not reach a half-destroyed owner.
TNumberEdit::~TNumberEdit() {
    closing_ = true;
    delete edit_;
}

TNumberEdit::TNumberEdit(QWidget* parent)
    : QWidget(parent), frame_(new TEditFrame2(*this, this)), edit_(new TNumEdit2(*this, this)),
      spin_(new TUpDownEdit2(this)) {
    edit_->setObjectName("InnerEdit");
    spin_->setObjectName("Spin");
    setFocusPolicy(Qt::StrongFocus);
    // As high as its text, like any line edit, whatever room a layout offers.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFocusProxy(edit_);
    frame_->setFocusProxy(edit_);
    connect(edit_, &QLineEdit::textChanged, this, [this] { emit OnChange(edit_); });
    connect(spin_, &TUpDownEdit2::Stepped, this, &TNumberEdit::SpinClick);
    resize(sizeHint());
    LayOut();
}

void TNumberEdit::SetAmount(double value) {
    SetValue(value);
    Format();
}

void TNumberEdit::SetIntAmount(int value) {
    amount_ = value;
    intAmount_ = value;
    Format();
}

void TNumberEdit::SetDecimals(int decimals) {
    rules_.Decimals = decimals;
    Format();
}

void TNumberEdit::SetDigits(int digits) {
    rules_.Digits = digits;
    Format();
}

void TNumberEdit::SetIntegerOnly(bool on) {
    rules_.IntegerOnly = on;
    Format();
}

void TNumberEdit::SetMinusOK(bool on) {
    rules_.MinusOK = on;
    if (!on) rules_.TrailMinus = false;
    Format();
}

void TNumberEdit::SetTrailMinus(bool on) {
    rules_.TrailMinus = on;
    if (on) rules_.MinusOK = true;
    Format();
}

void TNumberEdit::SetShowZeroValue(bool on) {
    rules_.ShowZeroValue = on;
    Format();
}

void TNumberEdit::SetShowDecmlZero(bool on) {
    rules_.ShowDecmlZero = on;
    Format();
}

void TNumberEdit::SetSpinVisible(bool on) {
    spinVisible_ = on;
    LayOut();
}

void TNumberEdit::SetSpinWidth(int width) {
    spinWidth_ = width;
    LayOut();
}

bool TNumberEdit::IsBlank() const {
    return edit_->text().trimmed().isEmpty();
}

void TNumberEdit::resizeEvent(QResizeEvent*) {
    LayOut();
}

void TNumberEdit::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        QPalette palette = edit_->palette();
        palette.setColor(QPalette::Text, isEnabled() ? Qt::black : Qt::gray);
        edit_->setPalette(palette);
    }
    QWidget::changeEvent(event);
}

bool TNumberEdit::Commit() {
    bool ok = false;
    const double value = ReadNumberEntry(rules_, FromQString(edit_->text()), ok);
    if (ok) SetValue(value);
    Format();
    return ok;
}

std::string TNumberEdit::EntryFault() const {
    if (!edit_->isModified()) return {};
    return TypedNumberFault(rules_, FromQString(edit_->text()));
}

TEntryTake TNumberEdit::TakeEntry() {
    const std::string text = FromQString(edit_->text());
    if (!EntryFault().empty()) return TEntryTake::Refused;
    // Only a typed value is brought into range in the user's sight; one the program wrote is
    // taken as it reads.
    const bool held = edit_->isModified() && NumberEntryHeldToLimit(rules_, text);
    Commit();
    return held ? TEntryTake::Adjusted : TEntryTake::Taken;
}

void TNumberEdit::SpinClick(bool up) {
    edit_->setFocus(Qt::OtherFocusReason);
    Commit();
    SetValue(SpinNumberEntry(rules_, amount_, step_, up));
    Format();
    emit OnSpinClick(spin_);
}

void TNumberEdit::SetValue(double value) {
    amount_ = value;
    intAmount_ = WholeOfAmount(value, intAmount_);
}

void TNumberEdit::Format() {
    const QFontMetrics metrics(edit_->font());
    const int digitWidth = metrics.horizontalAdvance(QLatin1Char('8'));
    const int room = rules_.Digits * digitWidth;
    const QString core = ToQString(NumberEntryText(rules_, amount_));
    const qsizetype point = core.indexOf('.');
    QString whole = point < 0 ? core : core.left(point);
    // Blanks in front until the whole part takes its room; the edit is then placed so that the
    // whole part ends at the same pixel in every field with the same Digits.
    const int blankWidth = metrics.horizontalAdvance(QLatin1Char(' '));
    int padding = 0;
    while (blankWidth > 0 && metrics.horizontalAdvance(whole) < room) {
        whole.prepend(' ');
        ++padding;
    }
    QString text = QString(padding, ' ') + core;
    if (NumberEntryTrailsMinus(rules_, amount_)) text += '-';

    const QRect frame = frame_->geometry();
    const int left = frame.left() + room - metrics.horizontalAdvance(whole) + 4;
    edit_->setGeometry(left - LineEditTextMargin, edit_->y(),
                       frame.width() - frame_->SpinWidth - 6 + LineEditTextMargin, edit_->height());
    edit_->setText(text);
    edit_->setCursorPosition(0);
}

QSize TNumberEdit::sizeHint() const {
    const QFontMetrics metrics(edit_->font());
    const int digit = metrics.horizontalAdvance(QLatin1Char('8'));
    const int decimals = rules_.IntegerOnly ? 0 : rules_.Decimals;
    // The whole part's room, the point and decimals, and a sign.
    const int text = (rules_.Digits + (decimals > 0 ? decimals + 1 : 0) + 1) * digit;
    const int spin = spinVisible_ ? spinWidth_ : 0;
    return {std::max(88, 4 + text + spin + 6), std::max(22, metrics.height() + 8)};
}

void TNumberEdit::LayOut() {
    const int spinWidth = spinVisible_ ? spinWidth_ : 0;
    frame_->SpinWidth = spinWidth;
    frame_->setGeometry(rect());
    const int editHeight = QFontMetrics(edit_->font()).height() + 1;
    edit_->setGeometry(edit_->x(), (height() - editHeight) / 2, edit_->width(), editHeight);
    spin_->setGeometry(width() - spinWidth - 1, 1, spinWidth, height() - 2);
    spin_->setVisible(spinWidth > 0);
    Format();
}
