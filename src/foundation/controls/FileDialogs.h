#pragma once

// The desktop's own file dialogs, asked with the filter lists the program keeps as
// "description|pattern|description|pattern|" texts. A cancelled dialog gives an empty result.

#include <string>
#include <vector>

#include <QString>
#include <QStringList>

class QWidget;

// The name filters of a "description|pattern|..." list, one per pair; a description that does
// not show its pattern gets it in parentheses, as the desktop's dialogs read them.
QStringList NameFiltersOf(const std::string& filterList);

// The extension a save dialog gives a name typed without one: that of the type chosen in its
// list (the list's entry at the index, counted from 0), or the default for a type of any
// extension ("*.*") or none; without its point.
std::string SaveExtensionOf(const std::string& filterList, int filterIndex,
                            const std::string& defaultExtension);

// A file name given the extension when it has none: a name whose last point is followed by
// nothing, a blank or a bracket ("VOD.L [CGT]", "Acme Inc.") has none either.
QString NameWithExtension(const QString& name, const QString& extension);

struct TFileDialogSpec {
    std::string Title;
    std::string FilterList;
    // Without its point; empty for none. A save dialog gives a name typed without an extension
    // the extension of the type chosen in its list, and this one for "any file".
    std::string DefaultExtension;
    std::string Folder;           // where the dialog starts
    std::string FileName;         // the name proposed (or chosen at the start)
    bool ConfirmOverwrite = true; // a save dialog asks before it names an existing file
    int HelpContext = 0;          // the page F1 opens; 0 for none
};

// A save dialog; the chosen path or empty.
std::string AskSaveFileName(QWidget* owner, const TFileDialogSpec& spec);
// An open dialog for one existing file; the chosen path or empty.
std::string AskOpenFileName(QWidget* owner, const TFileDialogSpec& spec);
// An open dialog for one or more existing files; none when cancelled.
std::vector<std::string> AskOpenFileNames(QWidget* owner, const TFileDialogSpec& spec);
