#include "HelpTopic.h"

#include <filesystem>
#include <string>

#include <QDesktopServices>
#include <QUrl>

#include "Folders.h"
#include "MessageBox.h"
#include "QtText.h"

void ShowHelpTopic(int context) {
    // A window or command without a topic of its own opens the contents.
    const std::string page = context > 0 ? std::to_string(context) + ".htm" : "index.htm";
    const std::string topic = AddBackslash(HelpPath()) + page;
    std::error_code ec;
    if (std::filesystem::exists(topic, ec)) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(ToQString(topic)));
        return;
    }
    ShowTaskMessage("Help Not Installed",
                    "The help pages are not installed in the folder [" + HelpPath() + "].", true,
                    mbOK, mtInformation);
}
