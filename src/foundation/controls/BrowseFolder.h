#pragma once

// Picking a folder, or a file to read, with the desktop's own file dialogs.

#include <string>

class QWidget;

// Shows the folder dialog at the folder, with the text as its title. On OK the folder becomes
// the one chosen and the result is true; on Cancel it stays as it was. The desktop's dialog
// has no help button, so the help context is not used.
bool BrowseForFolder(std::string& folderName, const std::string& dialogText, int helpContext,
                     QWidget* parent = nullptr);

// Shows the open-file dialog at the folder with the title and the filters (Qt's form:
// "Text file (*.txt);;Any file (*)"). On OK the path is the file chosen and the result is true.
bool ChooseFileToOpen(std::string& path, const std::string& title, const std::string& folder,
                      const std::string& filters, QWidget* parent = nullptr);
