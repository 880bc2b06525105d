#include "QtMessageBox.h"

#include <vector>

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "Beep.h"
#include "QtText.h"

namespace {

// Esc and the window's close button end the box without a choice, whatever buttons it has;
// QMessageBox on its own would turn them into a press of one of its buttons, or refuse them.
class TTaskBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Cancel)) {
            reject();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override { QDialog::closeEvent(event); }
};

QMessageBox::Icon KindIcon(int kind) {
    switch (kind) {
    case mtWarning:
        return QMessageBox::Warning;
    case mtError:
        return QMessageBox::Critical;
    case mtInformation:
        return QMessageBox::Information;
    case mtConfirmation:
        return QMessageBox::Question;
    default:
        return QMessageBox::NoIcon;
    }
}

QMessageBox::ButtonRole ResultRole(int result) {
    switch (result) {
    case mrYes:
        return QMessageBox::YesRole;
    case mrNo:
        return QMessageBox::NoRole;
    case mrCancel:
    case mrAbort:
        return QMessageBox::RejectRole;
    default:
        return QMessageBox::AcceptRole;
    }
}

// Messages separate their lines with CR (paragraphs with two); Qt breaks lines at LF.
QString DisplayText(const std::string& text) {
    QString shown = ToQString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

} // namespace

int TQtMessageBox::Show(const TTaskMessage& message) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return ClosedWithoutChoiceResult(message.Buttons);

    TTaskBox box(KindIcon(message.Kind), ToQString(TaskWindowTitle(message.Kind)),
                 DisplayText(message.Heading), QMessageBox::NoButton, QApplication::activeWindow());
    box.setInformativeText(DisplayText(message.Message));
    // Names of files and securities may hold "<" or "&": never read a message as markup.
    for (QLabel* label : box.findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);

    const std::vector<TTaskButton> buttons = TaskDialogButtons(message.Buttons);
    std::vector<QPushButton*> shown;
    for (const TTaskButton& b : buttons) {
        QPushButton* button = box.addButton(ToQString(b.Caption), ResultRole(b.Result));
        button->setObjectName(QString::fromStdString(b.Name));
        shown.push_back(button);
    }
    if (!shown.empty()) box.setDefaultButton(shown.front());

    box.exec();
    for (size_t i = 0; i < shown.size(); ++i)
        if (box.clickedButton() == shown[i]) return buttons[i].Result;
    return ClosedWithoutChoiceResult(message.Buttons);
}

void InstallQtMessageBox() {
    static TQtMessageBox box;
    SetMessageBoxService(&box);
    SetBeepHandler([] { QApplication::beep(); });
}
