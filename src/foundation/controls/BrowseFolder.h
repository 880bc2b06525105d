#pragma once

// Picking a folder with the desktop's own folder dialog.

#include <string>

class QWidget;

// Shows the folder dialog at the folder, with the text as its title. On OK the folder becomes
// the one chosen and the result is true; on Cancel it stays as it was. The desktop's dialog
// has no help button, so the help context is not used.
bool BrowseForFolder(std::string& folderName, const std::string& dialogText, int helpContext,
                     QWidget* parent = nullptr);
