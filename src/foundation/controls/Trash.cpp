#include "Trash.h"

#include <QFile>
#include <QStandardPaths>

#include "Folders.h"
#include "MessageBox.h"
#include "QtText.h"
#include "SwitchServices.h"
#include "Win1252.h"

bool RecycleFile(const std::string& path) {
    if (path.empty() || !QFile::exists(PathToQString(path))) return false;
    // The desktop asks before it sends a file to the trash; so does the program, and a run that
    // may not ask deletes nothing.
    if (GenSwitch().AutomaticMode() ||
        ShowTaskMessage("Delete File",
                        "Do you want to move this file to the trash?\r\r      " +
                            FileNameText(path),
                        true, mbYesNo, mtConfirmation) != mrYes)
        return false;
    // The toolkit makes the trash inside the user's data folder but not that folder itself: in a
    // home without it the file would go into a "files" folder wherever the program runs. The data
    // folder is the user's alone.
    ForcePrivateFolders(
        QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
            .toStdString());
    if (QFile::moveToTrash(PathToQString(path))) return true;
    ShowTaskMessage("Cannot Delete File",
                    "Cannot move this file to the trash:\r\r      " + FileNameText(path), true,
                    mbOK, mtWarning);
    return false;
}
