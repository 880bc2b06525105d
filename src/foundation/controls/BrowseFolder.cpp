#include "BrowseFolder.h"

#include <QFile>
#include <QFileDialog>

#include "QtText.h"

bool BrowseForFolder(std::string& folderName, const std::string& dialogText, int, QWidget* parent) {
    QFileDialog dialog(parent, ToQString(dialogText), QFile::decodeName(folderName.c_str()));
    dialog.setObjectName("BrowseForFolder");
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    folderName = QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString();
    return true;
}
