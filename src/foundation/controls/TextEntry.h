#pragma once

// A plain text field a dialog reads when it acts (a date typed as text, a name a document must
// hold): its rule says why a text cannot be taken. It takes part in the entry fields' one rule
// (EntryFields.h) and lives as long as its edit.

#include <functional>
#include <string>

#include <QObject>

#include "EntryFields.h"

class QLineEdit;
class QString;
class QWidget;

class TTextEntry : public QObject, public TEntryField {
public:
    struct TRule {
        const char* Heading; // of the message ("Invalid Date")
        // Why the text cannot be taken; empty when it can.
        std::function<std::string(const QString& text)> Fault;
        // Only a text the user typed is asked; one the program wrote is taken as it reads.
        bool TypedOnly = true;
    };

    // `keys` is the control the keys go to for the edit: the edit, or an editable list.
    TTextEntry(QLineEdit* edit, QWidget* keys, TRule rule);

    QLineEdit* EntryEdit() const override { return edit_; }
    const char* FaultHeading() const override { return rule_.Heading; }
    std::string EntryFault() const override;
    TEntryTake TakeEntry() override;
    void CommitEntry() override {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* edit_;
    TRule rule_;
};
