#pragma once

// The journal of a merge: written once the merged files of a letter are complete and checked,
// it names the letter's old files and the merged files with the names they take, each with the
// size and digest it had as the merge wrote the journal, so that a run cut short after it is
// finished by the next. Its file, "cmp_c.merge" for the letter 'c' of the series "cmp_", lies in
// the Companies data folder beside the files it names. One line a file, in the order the merge
// found or wrote them: "old", the name, the size and the digest; "new", the name the merged file
// was written under, the name it takes, its size and digest; then "placed" once every merged
// file has taken its name.
//
// Files are renamed and deleted on its word, so it is read as if it came from outside: only a
// journal the merge could have written is accepted. Its old files are files of its letter in the
// order a merge finds them; its merged files take the letter's names from number 01 on (merging
// 'a' may move names into '#' files, from '#01' on), each written under its temporary name. A
// journal holding anything else, or of an earlier version that kept no digests, is refused whole.

#include <string>
#include <vector>

#include "MergeFileSeal.h"

struct TMergeOld {
    std::string Name; // the series file name
    TFileSeal Seal;
};

struct TMergeTarget {
    std::string Temp; // the name the merged file was written under
    std::string Name; // the series file name it takes
    TFileSeal Seal;
};

struct TMergeJournal {
    std::vector<TMergeOld> Old;
    std::vector<TMergeTarget> New;
    // Every merged file has taken its name: only the old files' backups are left to remove.
    bool Placed = false;
};

// "cmp_c01.merging.oc1" for "cmp_c01.oc1": the name a merged file is written under.
std::string MergingName(const std::string& seriesName);
// The letter index of the series file whose merged file is written under the name; -1 for any
// other name.
int MergingNameLetter(const std::string& prefix, const std::string& name);
// "cmp_c.merge" for the series "cmp_" and the letter index 3.
std::string MergeJournalName(const std::string& prefix, int letterIndex);
// The letter index of a journal of the series by its file name; -1 for any other name.
int MergeJournalLetter(const std::string& prefix, const std::string& name);

// The journal as it is written.
std::string MergeJournalText(const TMergeJournal& journal);
// Why the journal of the letter is not acted on, as a message says it: the journal's name, then
// what is wrong with it, then that nothing was done on its word.
std::string MergeJournalRefusal(const std::string& prefix, int letterIndex,
                                const std::string& folder, const std::string& what);
// Reads the journal of the letter of the series kept in the folder; false, with why, for any
// journal the merge could not have written.
bool ReadMergeJournal(const std::string& text, const std::string& prefix, int letterIndex,
                      const std::string& folder, TMergeJournal& journal, std::string& problem);
