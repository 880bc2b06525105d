#pragma once

// Text fields whose text goes into a document: a security's name, a reference, a description,
// a payee, a list's name, a chart's text. Documents hold Windows-1252 text, so a character typed
// or pasted that it has no byte for ("Г", "中") cannot be stored: rather than become "?" (and
// two names of seven such letters one name), it is refused as any text a field cannot take is
// (EntryFields.h): at Enter in the field and before OK acts, with a message that shows the
// characters, the focus in the field, and nothing stored.

class QComboBox;
class QLineEdit;
class QString;
class QWidget;

void HoldsDocumentText(QLineEdit* edit);
// An editable list: the text typed into it.
void HoldsDocumentText(QComboBox* box);

// For a text a window takes by a step of its own (a grid's cell, a text typed on a chart): true
// when a document can hold it; else the message is shown and the focus goes to the field.
bool TakesDocumentText(QWidget* field, const QString& text);

// True when a document can hold every character of the text. A field's own step on leaving
// (trimming, cutting to a width, looking up a name) leaves a text that is not alone: converted,
// it would read as another text ("?"), which OK would then take.
bool DocumentHolds(const QString& text);

// For a window of pages (tabs) whose OK acts on every page: the first field of the window, on
// whichever page, whose text a document cannot hold is shown on its page and said as Enter in it
// would. True when there was one. (Fields hidden for the window's mode do not count.)
bool RefuseUnheldTextOnPages(QWidget* window);
