#include "DialogFields.h"

#include <algorithm>

#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "DateTimeEdits.h"
#include "Dates.h"
#include "EditKeys.h"
#include "EntryFields.h"
#include "MessageBox.h"
#include "NumberEdits.h"

bool RefuseIncomplete(std::initializer_list<std::pair<QWidget*, bool>> missing) {
    for (const auto& [control, isMissing] : missing)
        if (isMissing && SetFocusSafe(control)) {
            ShowStandardMessage(2);
            return true;
        }
    return false;
}

TNumberEdit* MakeNumberEdit(QWidget* parent, const char* name, int digits, int decimals) {
    auto* edit = new TNumberEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->SetDigits(digits);
    edit->SetDecimals(decimals);
    edit->SetMinusOK(false);
    edit->SetShowZeroValue(true);
    // The whole part takes its digits' room left of the point; the decimals follow it.
    const int digit = QFontMetrics(edit->font()).horizontalAdvance(QLatin1Char('8'));
    edit->setFixedWidth((digits + std::max(decimals, 1) + 2) * digit + 12);
    return edit;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    // Enter in an edit is each dialog's own business, but Enter on a focused button presses it,
    // as the dialogs that move the focus to OK with Enter expect.
    OnEnter(button, [button] { button->click(); });
    return button;
}

TDialogButtons MakeDialogButtons(QDialog* dialog, const QString& okCaption) {
    TDialogButtons b{MakeButton(dialog, "OKBtn", okCaption),
                     MakeButton(dialog, "CancelBtn", QStringLiteral("Cancel")),
                     MakeButton(dialog, "HelpBtn", QStringLiteral("&Help")), new QHBoxLayout};
    // Enter in a control that does not take Enter itself presses OK, once the control took
    // what it shows; a list or a drop-down keeps its Enter.
    b.OK->setDefault(true);
    ActsOnEntries(b.OK);
    RouteDialogEnter(dialog);
    b.Layout->addStretch();
    b.Layout->addWidget(b.OK);
    b.Layout->addWidget(b.Cancel);
    b.Layout->addWidget(b.Help);
    QObject::connect(b.Cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return b;
}

void StackOverButtons(QDialog* dialog, std::initializer_list<QWidget*> groups,
                      const TDialogButtons& buttons) {
    auto* layout = new QVBoxLayout(dialog);
    for (QWidget* group : groups)
        layout->addWidget(group);
    layout->addLayout(buttons.Layout);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, QWidget* buddy) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    if (buddy != nullptr) {
        auto* number = qobject_cast<TNumberEdit*>(buddy);
        label->setBuddy(number != nullptr ? number->InnerEdit() : buddy);
    }
    return label;
}

void DisconnectFields(QObject* dialog) {
    for (QObject* field : dialog->findChildren<QObject*>())
        QObject::disconnect(field, nullptr, dialog, nullptr);
}

QComboBox* MakeList(QWidget* parent, const char* name) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setEditable(false);
    // Lists are mostly filled as their dialog shows, after it took its size: each keeps the
    // width of its longest entry, and its dialog grows to give it that.
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    list->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    return list;
}

QLineEdit* MakeTextEdit(QWidget* parent, const char* name, int characters, const QString& hint) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(characters);
    edit->setToolTip(hint);
    const QFontMetrics metrics(edit->font());
    edit->setMinimumWidth(metrics.horizontalAdvance(QString(characters + 2, QLatin1Char('n'))));
    return edit;
}

TDateRow MakeDateRow(QWidget* parent, const char* field, const char* upDown, const char* calendar,
                     int baseYear) {
    TDateRow row{new TDateEdit(parent), new TUpDownEdit2(parent), new QToolButton(parent),
                 new QHBoxLayout};
    row.Field->setObjectName(QString::fromLatin1(field));
    row.Field->SetBaseYear(baseYear);
    row.UpDown->setObjectName(QString::fromLatin1(upDown));
    row.UpDown->setFixedWidth(16);
    row.Calendar->setObjectName(QString::fromLatin1(calendar));
    row.Calendar->setText(QStringLiteral("Calendar"));
    row.Layout->setSpacing(0);
    row.Layout->addWidget(row.Field);
    row.Layout->addWidget(row.UpDown);
    row.Layout->addSpacing(4);
    row.Layout->addWidget(row.Calendar);
    row.Layout->addStretch();
    return row;
}

void StepDate(TDateEdit* field, QWidget* upDown, bool up) {
    if (field->DateNow().empty()) {
        field->SetDateNow(TodayText());
        upDown->setToolTip(QStringLiteral("Click to change date by one day"));
    } else {
        field->SetDateNow(AddDaysToText(field->DateNow(), up ? 1 : -1));
    }
}
