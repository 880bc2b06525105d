#pragma once

// "Merge files": the companies files of one letter of a source's series (or of every letter)
// rewritten into as few files as hold their names, up to 491 names a file. The merged files are
// written and read back beside the old ones first; only when every name and price of the old
// files is found in them do they take the series' names, in three steps that a run killed at
// any point can finish or undo: the old files are kept as backups, the merged files take their
// places, the backups go. A journal beside them marks the point from which the merge is
// finished rather than undone. Any failure before it leaves the letter's files as they were.
// A series that kept names not beginning with a letter in its 'a' files has them moved into
// new '#' files on the way.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "CompaniesSeries.h"
#include "MergeFileSeal.h"

struct TMergeJournal;

// Every letter.
constexpr int MergeAllLetters = -1;
// A merged file is closed once it holds more names than this.
constexpr int MergedFileNames = 490;

// What the run shows while it works, and asks.
class TSeriesMergeView {
public:
    virtual ~TSeriesMergeView() = default;
    virtual void ProcessMessages() {}
    virtual void ShowLetter(int percent, const std::string& letter) { (void)percent, (void)letter; }
    virtual void ShowFile(int percent, const std::string& fileName) {
        (void)percent, (void)fileName;
    }
    virtual void ShowName(int percent, const std::string& name) { (void)percent, (void)name; }
    // True when the user asked to stop and confirmed it.
    virtual bool StopRequested() { return false; }
    // The letter was left as it was, for the reason given.
    virtual void LetterLeft(const std::string& letter, const std::string& reason) {
        (void)letter, (void)reason;
    }
};

class TSeriesMerge {
public:
    // The series prefix with its "_".
    std::string Prefix;
    // A merged file is closed once it holds more names than this.
    int NamesPerFile = MergedFileNames;
    // At least one letter was merged.
    bool Merged = false;
    bool Stopped = false;
    // For tests of a run killed part way: after this many steps on files the run ends where it
    // stands, cleaning nothing up. -1 runs to the end.
    int DieAfterFileSteps = -1;
    // The user whose own files a journal may name; tests name another to see the user's files
    // as a stranger's.
    unsigned Owner = CurrentUserId();
    // For tests of a name taken by someone else after the files were looked at: called just
    // before the renames.
    std::function<void()> BeforeRenames;

    // Merges the letter (0 '#', 1 to 26 'a' to 'z') or every letter. A run cut short before is
    // first finished or undone. The open companies document is emptied.
    void Run(int letter, TSeriesMergeView& view);
    // Finishes or undoes a run of the series cut short; true when nothing was left to do or it
    // was done. A journal the merge could not have written, or one whose files are not all
    // the user's own and as the merge wrote them, is refused, nothing is touched on its word,
    // and the problem says why. So is a merged file left by a run cut short that cannot be
    // removed. Either holds only the letter whose files it names: its files stay as they are
    // and it is not merged (Held), while the other letters are finished and merged.
    bool Recover(std::string& problem);
    // The letters a problem of the last recovery holds, by index.
    std::array<bool, SeriesLetters> Held{};
    // Their captions, "C" or "C, L", as a message names them.
    std::string HeldLetters() const;

private:
    struct TTarget {
        std::string Temp; // where the merged file stands
        std::string Path; // the series name it takes
    };
    struct TLetterFiles {
        std::vector<std::string> Old;
        std::vector<TTarget> New;
    };

    void MergeLetter(int letter, bool splitHash, TSeriesMergeView& view);
    bool WriteMergedFiles(int letter, bool splitHash, TLetterFiles& files, TSeriesMergeView& view,
                          std::string& reason);
    static bool MergedFilesHold(const TLetterFiles& files, std::string& reason);
    bool SealFiles(const TLetterFiles& files, TMergeJournal& journal, std::string& reason) const;
    bool WriteJournal(const std::string& path, const TMergeJournal& journal, std::string& reason);
    bool Step();
    bool FinishJournal(int letter, std::string& problem);
    bool ApplyJournal(TMergeJournal journal, const std::string& path, std::string& why);
    // What stands under a name a journal gives.
    enum class TFound { Nothing, Sealed, Other };
    static bool Look(TJournalFiles& files, const std::string& name, const TFileSeal& seal,
                     TFound& found, std::string& reason);
    bool CheckJournalFiles(const TMergeJournal& journal, TLetterFiles& now,
                           std::string& reason) const;
    static bool JudgeJournalFiles(const TMergeJournal& journal, TJournalFiles& files,
                                  TLetterFiles& now, std::string& reason);
    std::string StuckMergedFiles(const std::vector<std::string>& names,
                                 const std::vector<std::string>& whys) const;

    int steps_ = 0;
    bool died_ = false;
};

// The old files of a letter: its series files found from number 1 on, a scan stopping after
// five missing numbers.
std::vector<std::string> SeriesFilesOfLetter(const std::string& prefix, int letter);
