#pragma once

// The desktop's own file dialogs, asked with the filter lists the program keeps as
// "description|pattern|description|pattern|" texts. A cancelled dialog gives an empty result.

#include <string>
#include <vector>

#include <QStringList>

class QWidget;

// The name filters of a "description|pattern|..." list, one per pair; a description that does
// not show its pattern gets it in parentheses, as the desktop's dialogs read them.
QStringList NameFiltersOf(const std::string& filterList);

struct TFileDialogSpec {
    std::string Title;
    std::string FilterList;
    std::string DefaultExtension; // without its point; empty for none
    std::string Folder;           // where the dialog starts
    std::string FileName;         // the name proposed (or chosen at the start)
    bool ConfirmOverwrite = true; // a save dialog asks before it names an existing file
};

// A save dialog; the chosen path or empty.
std::string AskSaveFileName(QWidget* owner, const TFileDialogSpec& spec);
// An open dialog for one existing file; the chosen path or empty.
std::string AskOpenFileName(QWidget* owner, const TFileDialogSpec& spec);
// An open dialog for one or more existing files; none when cancelled.
std::vector<std::string> AskOpenFileNames(QWidget* owner, const TFileDialogSpec& spec);
