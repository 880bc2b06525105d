#include "DialogFrames.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QLayout>

namespace {

constexpr char FixedProperty[] = "q4FixedFrame";
constexpr char ResizableProperty[] = "q4Resizable";

} // namespace

TDialogFrames::TDialogFrames(QObject* parent) : QObject(parent) {}

bool TDialogFrames::IsProgramDialog(const QDialog* dialog) {
    const QString className = QString::fromLatin1(dialog->metaObject()->className());
    return className.startsWith('T') && dialog->objectName() == className &&
           !dialog->isSizeGripEnabled() && !dialog->property(ResizableProperty).toBool();
}

void TDialogFrames::MakeResizable(QDialog& dialog) {
    dialog.setProperty(ResizableProperty, true);
    dialog.setWindowFlag(Qt::WindowMaximizeButtonHint);
}

bool TDialogFrames::SizedByLayout(const QDialog* dialog) {
    const QLayout* layout = dialog->layout();
    return layout && layout->sizeConstraint() == QLayout::SetFixedSize;
}

bool TDialogFrames::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::LayoutRequest) return false;
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (!dialog || !dialog->isWindow() || !IsProgramDialog(dialog) || SizedByLayout(dialog))
        return false;
    if (type == QEvent::LayoutRequest) {
        if (dialog->property(FixedProperty).toBool()) GrowToFit(dialog);
        return false;
    }
    if (showing_.contains(dialog)) return false;
    // The dialog shows itself first (it may fit itself to the screen then); its size is fixed
    // after that and before its window appears, so that the window manager sees a dialog of
    // fixed size from the start.
    showing_.insert(dialog);
    QCoreApplication::sendEvent(dialog, event);
    showing_.remove(dialog);
    Fix(dialog);
    return true;
}

void TDialogFrames::Fix(QDialog* dialog) {
    // The size is settled by now: the dialog has laid itself out or been given its size.
    dialog->setFixedSize(dialog->size().expandedTo(dialog->minimumSizeHint()));
    dialog->setProperty(FixedProperty, true);
}

void TDialogFrames::GrowToFit(QDialog* dialog) {
    const QSize need = dialog->size().expandedTo(dialog->minimumSizeHint());
    if (need != dialog->size()) dialog->setFixedSize(need);
}
