#pragma once

// The file dialogs, asked with the filter lists the program keeps as
// "description|pattern|description|pattern|" texts. A cancelled dialog gives an empty result.

#include <string>
#include <vector>

#include <QString>
#include <QStringList>

class QWidget;

// The name filters of a "description|pattern|..." list, one per pair; a description that does
// not show its pattern gets it in parentheses, as the desktop's dialogs read them.
QStringList NameFiltersOf(const std::string& filterList);

// The extensions of the list's type at the index (counted from 0), without their points, in the
// order the type names them ("*.pr5;*.pr4": pr5, pr4); none for a type of any extension ("*.*"),
// a pattern with wildcards in its extension, or no such type.
QStringList TypeExtensionsOf(const std::string& filterList, int filterIndex);

// The extensions of every type of the list, in the list's order, each once (in any case).
QStringList ListExtensionsOf(const std::string& filterList);

// The name a save dialog gives the file: every character typed. A name that ends in one of the
// offered extensions (those of the dialog's types), in any case, keeps it: the user chose that
// type by typing it. Any other name ("VOD.L", "club.2024") takes the extension of the type shown
// (the first of the type's extensions); a name ending in a point takes it after that point. A type
// of any extension keeps a name with an extension of its own and gives one without it the default
// extension.
QString NameForType(const QString& name, const QStringList& shownExtensions,
                    const QStringList& offeredExtensions, const QString& defaultExtension);

// The name as it stands when the user chooses another type: an offered extension gives way to
// the new type's (its first); any other name, or any name under a type of any extension, stays as
// typed.
QString NameAfterTypeChange(const QString& name, const QStringList& offeredExtensions,
                            const QStringList& newTypeExtensions);

struct TFileDialogSpec {
    std::string Title;
    std::string FilterList;
    // Without its point; empty for none. A save dialog gives a name the extension of the type
    // chosen in its list, and this one to a name without one under "any file".
    std::string DefaultExtension;
    // Extensions (without points) a save dialog takes as typed besides those of its types: names
    // the caller writes, by their extension, as one of the types ("txt" for a plain text report).
    std::vector<std::string> MoreExtensions;
    std::string Folder;           // where the dialog starts
    std::string FileName;         // the name proposed (or chosen at the start)
    int TypeIndex = 0;            // the type of the list shown at the start, counted from 0
    bool ConfirmOverwrite = true; // a save dialog asks before it names an existing file
    int HelpContext = 0;          // the page F1 opens; 0 for none
};

// A save dialog; the chosen path or empty.
std::string AskSaveFileName(QWidget* owner, const TFileDialogSpec& spec);
// An open dialog for one existing file; the chosen path or empty.
std::string AskOpenFileName(QWidget* owner, const TFileDialogSpec& spec);
// An open dialog for one or more existing files; none when cancelled.
std::vector<std::string> AskOpenFileNames(QWidget* owner, const TFileDialogSpec& spec);
