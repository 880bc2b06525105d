// The chart window's screen files: a screen loaded into the window from a chosen file, and
// saved under its own name or a new one, optionally onto a custom-screen menu entry, or deleted;
// the menu entries edited.

#include "ChartWindow.h"

#include <string>

#include "ChartNameChoice.h"
#include "ChartNameDialog.h"
#include "ChartScreen.h"
#include "ChartServices.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "MessageBox.h"
#include "PresentationSettings.h"
#include "SafeFile.h"
#include "SaveScreenDialog.h"
#include "ScreenMenuDialog.h"
#include "SetupFile.h"
#include "Win1252.h"

namespace {

// Joins the screen folder, the file name and the extension for screens, so the name passed in has
// to come without either.
std::string ScreenPath(const std::string& file) {
    return AddBackslash(DataPaths[KindScreen]) + file + "." + KindsTable.Extension[KindScreen];
}

} // namespace

void TPlotChart4::SetScreenFileHandlers() {
    // Button, main menu and popup entry share one handler, so the three ways of giving the command
    // cannot drift apart.
    for (const char* name : {"LoadScreenBtn", "Plot_LoadScreen", "Popup_LoadScreen"})
        SetCommandHandler(QString::fromLatin1(name), [this] { LoadScreenCommand(); });
    for (const char* name : {"SaveScreenBtn", "Plot_SaveScreen", "Popup_SaveScreen"})
        SetCommandHandler(QString::fromLatin1(name), [this] { SaveScreenCommand(); });
    for (const char* name : {"Plot_DeleteScreen", "Popup_DeleteScreen"})
        SetCommandHandler(QString::fromLatin1(name), [this] {
            CancelModes();
            ChartServices().DeleteScreenFile();
        });
    for (const char* name : {"Plot_EditMenuEntries", "Popup_MenuEntries"})
        SetCommandHandler(QString::fromLatin1(name), [this] { EditMenuEntriesCommand(); });
}

void TPlotChart4::EditMenuEntriesCommand() {
    CancelModes();
    TDeleteScreenMenuDlg dialog(this);
    dialog.exec();
    // The dialog's result is not looked at: captions and menu are renewed after a cancel too.
    RefreshCustomCaptions();
    ChartServices().NotifyScreenMenu();
}

// A file without a stored security is plotted for a security chosen first; nothing is loaded
// when none is. The description kept is the file's own: the list shows "-" for none.
void TPlotChart4::LoadScreenCommand() {
    CancelModes();
    std::string listed;
    const std::string path = ChartServices().ChooseScreenFile(listed);
    if (path.empty()) return;
    // The security is read before anything is loaded, because a file without one needs a name
    // chosen first, and cancelling that choice must leave the present screen in place.
    const std::string security = ChartServices().ReadScreenSecurity(path);
    if (security.empty()) {
        if (!ShowChartNameDialog(this)) return;
        SetDefaultName(ChartNameChoice().Chosen);
    }
    if (!screen_->LoadFromFile(path)) return;
    // Reached after a successful load alone, so a failed one keeps the file name and description
    // of the screen loaded before.
    ScreenFileName = FileNameNoExt(path);
    ScreenDescription = screen_->Description;
    StoredSecurity = security;
    if (security.empty()) {
        // ReplaceActiveName writes into the active slot, so slot 1 is selected first for the
        // chosen name to land there.
        screen_->SelectName(1);
        ReplaceActiveName();
    } else {
        UpdateNameHint();
        UpdateNameStatus();
        screen_->RefreshScreen();
    }
    UpdateScaleButtons();
    UpdateItemTicks();
    UpdateCommands();
}

// Only Yes gives true; any other answer sends SaveScreenCommand on to its dialog.
bool TPlotChart4::SaveUnderOriginalName() {
    return ShowTaskMessage(
               "Save Screen",
               "Screen file: \t" + ScreenFileName + "\rScreen desc: \t" + ScreenDescription +
                   "\rComp name: \t" + (StoredSecurity.empty() ? "-" : StoredSecurity) +
                   "\r\rDo you want to save this screen under its original name?\rThis will "
                   "overwrite the existing file.\r\r(Answer No to save the file under another "
                   "name.)",
               true, mbYesNo, mtConfirmation) == mrYes;
}

void TPlotChart4::SaveScreenCommand() {
    CancelModes();
    TScreenData& s = *screen_;
    if (!s.HasName(1)) return;
    std::string file = ScreenFileName;
    std::string description = ScreenDescription;
    // A screen that was stored without a security is saved without one again, unless the dialog
    // says otherwise.
    bool withoutFirstName = StoredSecurity.empty();
    // The question is asked just when there is a plain file name to overwrite. An empty or
    // unsuitable name skips it and opens the dialog at once.
    if (file.empty() || !IsPlainFileName(file) || !SaveUnderOriginalName()) {
        TSaveScreenDlg dialog(this);
        const int n = s.ActiveName();
        dialog.SecurityName = s.HasName(n) ? s.ScreenName(n).Record().Name : "-";
        dialog.Code = s.ActiveCode();
        dialog.ItemsText = s.ShownItemsText();
        // Cancelling leaves here before the description, the menu entries or the file have been
        // touched.
        if (dialog.exec() != QDialog::Accepted) return;
        file = dialog.FileName;
        description = dialog.Description;
        withoutFirstName = dialog.WithoutFirstName;
        // Menu entries count from 1 and the arrays from 0, so entry 3 is stored at index 2. A
        // number outside the range, such as 0, puts the screen on no entry.
        if (dialog.MenuEntry >= 1 && dialog.MenuEntry <= ScreenSaveCount) {
            const auto i = static_cast<size_t>(dialog.MenuEntry - 1);
            ScreenSave.ScreenFile[i] = file;
            ScreenSave.Description[i] = dialog.MenuText;
            ScreenSave.ButtonText[i] = dialog.ButtonText;
            SetupFile.Changed[SetupPartPres] = true;
        }
    }
    // The description is cut to 24 characters; a shorter one is kept whole.
    s.Description = description.substr(0, 24);
    const std::string target = ScreenPath(file);
    const int status = s.SaveToFile(target, withoutFirstName);
    if (status == SaveWritten) {
        // The window takes over the new name once the file is written, so a failed save still
        // offers the former one next time. Slot 1 is known to be filled here, as the command
        // returned at the top otherwise.
        ScreenFileName = file;
        ScreenDescription = s.Description;
        StoredSecurity = withoutFirstName ? std::string() : s.ScreenName(1).Record().Name;
    } else {
        ShowTaskMessage("Cannot Save File",
                        std::string(status == SaveDiscFull ? "Disc Full: " : "") +
                            "Cannot save screen file\r\r" + FileNameText(target),
                        true, mbOK, mtWarning);
    }
    RefreshCustomCaptions();
    ChartServices().NotifyScreenMenu();
}
