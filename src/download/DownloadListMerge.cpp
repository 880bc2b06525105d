// "Merge files" of the download list window: the letter chosen, the merge run behind its gauge
// with the other windows disabled, and the companies document let go afterwards.

#include "DownloadListWindow.h"

#include <algorithm>

#include <QApplication>
#include <QPointer>

#include "CompanySwitch.h"
#include "Companies.h"
#include "DownloadSwitch.h"
#include "FileKinds.h"
#include "Gauges.h"
#include "Globals.h"
#include "MergeFilesDialog.h"
#include "MessageBox.h"
#include "PriceUpdate.h"
#include "SeriesMerge.h"
#include "SwitchServices.h"
#include "TextCompare.h"

namespace {

void ShowLetterLeft(const std::string& letter, const std::string& reason) {
    // One letter ("C"), or several ("C, L").
    const std::string which = letter.empty() ? std::string("The Companies files")
                              : letter.find(',') == std::string::npos
                                  ? "The Companies files of the letter " + letter
                                  : "The Companies files of the letters " + letter;
    ShowTaskMessage("Merge Files", which + " were left as they were.\r\r" + reason, true, mbOK,
                    mtWarning);
}

// The merge's progress on its gauge; Cancel on the gauge asks before the run stops.
class TMergeView : public TSeriesMergeView {
public:
    explicit TMergeView(TMergeGauge& gauge) : gauge_(gauge) {}
    void ProcessMessages() override { QCoreApplication::processEvents(); }
    void ShowLetter(int percent, const std::string& letter) override {
        gauge_.SetLetterPosition(percent);
        gauge_.SetLetter(letter);
    }
    void ShowFile(int percent, const std::string& fileName) override {
        gauge_.SetFilePosition(percent);
        gauge_.SetFileName(fileName);
    }
    void ShowName(int percent, const std::string& name) override {
        gauge_.SetNamePosition(percent);
        gauge_.SetCompanyName(name);
    }
    bool StopRequested() override {
        if (gauge_.ModalResult() != mrCancel) return false;
        if (ShowTaskMessage("Cancel Merge",
                            "Are you sure that you want to stop merging the Companies files?", true,
                            mbYesNo, mtConfirmation) == mrYes)
            return true;
        gauge_.SetModalResult(0);
        gauge_.show();
        return false;
    }
    void LetterLeft(const std::string& letter, const std::string& reason) override {
        ShowLetterLeft(letter, reason);
    }

private:
    TMergeGauge& gauge_;
};

} // namespace

void TEnterMaster::MergeFiles() {
    HideSortButtons();
    TMergeFilesDlg dialog(this);
    if (dialog.exec() != QDialog::Accepted) return;
    const int letter = dialog.Letter();
    if (!GenSwitch().AskSaveModified(KindCompanies)) return;
    Progress().DisableTaskWindows(true);
    TMergeGauge gauge(window());
    gauge.show();
    TMergeView view(gauge);
    TSeriesMerge merge;
    merge.Prefix = SeriesPrefix();
    merge.Run(letter, view);
    gauge.hide();
    // The merge worked on the companies document: it is let go with every window over it.
    GenSwitch().UpdateFileBar(KindCompanies);
    GenSwitch().CloseWindowsOfKind(KindCompanies);
    if (merge.Merged) TCompSwitch::Instance().IndexCompanyNames("");
    Progress().DisableTaskWindows(false);
}

// A merge cut short (the program killed part way) would leave the old files' backups, or its
// merged files, lying about until the next merge: the next showing of the list finishes or
// undoes it. Not while a file of the series is the open companies document, whose window
// would go on showing, and could save, a file that the recovery renamed or deleted. A record
// refused is told to the user, or, when nobody is at the program, noted in the download log;
// once for this window, until something else is wrong.
void TEnterMaster::FinishCutMerge() {
    TSeriesMerge merge;
    merge.Prefix = SeriesPrefix();
    if (FileOpen[KindCompanies] &&
        SameTextNoCase(FileShortName[KindCompanies].substr(0, merge.Prefix.size()), merge.Prefix))
        return;
    std::string problem;
    const bool recovered = merge.Recover(problem);
    if (problem == toldMergeProblem_) return;
    toldMergeProblem_ = problem;
    if (recovered) return;
    if (!Automatic && !GenSwitch().AutomaticMode())
        return ShowLetterLeft(merge.HeldLetters(), problem);
    std::vector<std::string> lines;
    for (size_t start = 0; start <= problem.size();) {
        const size_t end = std::min(problem.find('\r', start), problem.size());
        if (end > start) lines.push_back(problem.substr(start, end - start));
        start = end + 1;
    }
    TDownSwitch::Instance().NoteInDownloadLog(source_, "Merge files", lines);
}
