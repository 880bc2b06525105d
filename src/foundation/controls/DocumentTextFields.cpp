#include "DocumentTextFields.h"

#include <string>
#include <vector>

#include <QComboBox>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>

#include "EditKeys.h"
#include "EntryFields.h"
#include "MessageBox.h"
#include "QtText.h"
#include "TextEntry.h"
#include "Win1252.h"

namespace {

constexpr const char* Heading = "Invalid Character";

std::string UnheldFault(const QString& text) {
    const std::vector<char32_t> unheld = UnheldCharacters(text.toStdString());
    // The characters are shown themselves: carried past the program's 8-bit text.
    return unheld.empty() ? std::string() : Utf8ToShownText(UnheldCharactersFault(unheld));
}

// The field's part in the rule: it refuses its text while the text holds such a character,
// whoever put it there.
class TDocumentTextEntry : public TTextEntry {
public:
    TDocumentTextEntry(QLineEdit* edit, QWidget* keys)
        : TTextEntry(edit, keys, {Heading, UnheldFault, false}) {}
};

// The field is shown, or stands on a page of pages that is not the current one.
bool OnSomePage(QWidget* field, const QWidget* window) {
    for (QWidget* w = field; w != nullptr && w != window; w = w->parentWidget())
        if (w->isHidden() && qobject_cast<QStackedWidget*>(w->parentWidget()) == nullptr)
            return false;
    return field->isEnabled();
}

// Each page the field stands on becomes the current one.
void BringForward(QWidget* field, const QWidget* window) {
    for (QWidget* w = field; w != nullptr && w != window; w = w->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
        if (stack == nullptr) continue;
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
            tabs->setCurrentWidget(w);
        else
            stack->setCurrentWidget(w);
    }
}

} // namespace

void HoldsDocumentText(QLineEdit* edit) {
    new TDocumentTextEntry(edit, edit);
}

void HoldsDocumentText(QComboBox* box) {
    // An editable list has the focus itself and hands the keys to its edit.
    if (box->lineEdit() != nullptr) new TDocumentTextEntry(box->lineEdit(), box);
}

bool DocumentHolds(const QString& text) {
    return UnheldCharacters(text.toStdString()).empty();
}

bool RefuseUnheldTextOnPages(QWidget* window) {
    for (QObject* object : window->findChildren<QObject*>()) {
        auto* field = dynamic_cast<TDocumentTextEntry*>(object);
        if (field == nullptr || field->EntryFault().empty() ||
            !OnSomePage(field->EntryEdit(), window))
            continue;
        BringForward(field->EntryEdit(), window);
        TakeEnteredEntry(*field);
        return true;
    }
    return false;
}

bool TakesDocumentText(QWidget* field, const QString& text) {
    const std::string fault = UnheldFault(text);
    if (fault.empty()) return true;
    SetFocusSafe(field);
    // A field without a caption of its own (a grid's cell, a text typed on a chart) is not
    // named by its object's name, which means nothing to the user.
    const std::string caption = FieldCaption(field);
    const bool named = caption != FromQString(field->objectName());
    ShowTaskMessage(Heading, named ? caption + ": " + fault : fault, true, mbOK, mtWarning);
    return false;
}
