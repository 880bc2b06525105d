/*
 * Builds the headings, captions and titled groups of option pages, each returned without a parent,
 * so that it belongs to the caller until a layout or parent widget takes it.
 */
#include "OptionPage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QWidget>

#include "DesktopFonts.h"
#include "Globals.h"
#include "QtText.h"
#include "ReportDraw.h"

namespace {

void SetTextColour(QWidget& widget, const QColor& colour) {
    QPalette palette = widget.palette();
    // Only this role changes in the copied palette; the widget's other colours stay.
    palette.setColor(QPalette::WindowText, colour);
    widget.setPalette(palette);
}

} // namespace

void ApplyPresentationFont(QWidget& widget) {
    widget.setFont(ToQFont(PresentationFont));
    SetTextColour(widget, ToQColor(PresentationFont.Color));
}

QLabel* PageHeading(const char* text) {
    auto* heading = new QLabel(QString::fromLatin1(text));
    heading->setObjectName(QStringLiteral("PageHeading"));
    ApplyPresentationFont(*heading);
    return heading;
}

QLabel* BuddyLabel(const char* caption, QWidget* buddy) {
    auto* label = new QLabel(QString::fromLatin1(caption));
    label->setBuddy(buddy);
    return label;
}

QGroupBox* TitledGroup(const char* title, QGridLayout*& grid) {
    auto* group = new QGroupBox(QString::fromLatin1(title));
    // The group owns this grid; the caller only fills it.
    grid = new QGridLayout(group);
    return group;
}
