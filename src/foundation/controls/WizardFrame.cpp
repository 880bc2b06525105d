/*
 * Creates the four buttons as children of the wizard and stacks the given pages above the button
 * row.
 */
#include "WizardFrame.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "EntryFields.h"

namespace {

QPushButton* Button(QDialog& wizard, const char* name, const char* caption) {
    auto* button = new QPushButton(QString::fromLatin1(caption), &wizard);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

TWizardButtons BuildWizardFrame(QDialog& wizard, QWidget* pages) {
    const TWizardButtons b{
        Button(wizard, "BackBtn", "<  &Back"), Button(wizard, "NextBtn", "&Next  >"),
        Button(wizard, "CancelBtn", "Cancel"), Button(wizard, "HelpBtn", "&Help")};
    b.Next->setDefault(true);
    // Next takes the page's entries, and the last page's Finish stores them.
    ActsOnEntries(b.Next);
    auto* row = new QHBoxLayout;
    // The stretch takes the row's spare width, which pushes the buttons to the right.
    row->addStretch(1);
    for (QPushButton* button : {b.Back, b.Next, b.Cancel, b.Help})
        row->addWidget(button);
    // A layout constructed on the wizard installs itself there, so the wizard must not have one
    // yet.
    auto* layout = new QVBoxLayout(&wizard);
    // Stretch factor 1 gives the pages the extra height when the wizard grows.
    layout->addWidget(pages, 1);
    layout->addLayout(row);
    return b;
}
