// The journal of a merge cut short, read before files are renamed or deleted on its word: what
// it accepts names only the series' own files in the companies folder, in the order a merge
// writes them, each with its size and digest, and reads back the same once written again.

#include <string>

#include "CompaniesSeries.h"
#include "FileKinds.h"
#include "Folders.h"
#include "FuzzTarget.h"
#include "MergeJournal.h"

namespace {

bool OfLetter(const std::string& name, int letterIndex) {
    int letter = -1;
    int number = 0;
    return ParseSeriesFileName("cmp_", name, letter, number) && letter == letterIndex;
}

void ReadJournal(std::string_view bytes) {
    FuzzFolder();
    const std::string text(bytes);
    for (const int letter : {0, 1, 3}) {
        TMergeJournal journal;
        std::string problem;
        if (!ReadMergeJournal(text, "cmp_", letter, DataPaths[KindCompanies], journal, problem)) {
            FuzzCheck(!problem.empty() && journal.Old.empty() && journal.New.empty(),
                      "a refused journal says why and gives nothing");
            continue;
        }
        FuzzCheck(!journal.Old.empty() && !journal.New.empty(),
                  "a journal names old files and the merged files that replace them");
        for (const TMergeOld& old : journal.Old)
            FuzzCheck(OfLetter(old.Name, letter) && old.Seal.Digest.size() == 64,
                      "an old file is a file of the journal's letter, with its digest");
        for (const TMergeTarget& target : journal.New)
            FuzzCheck(
                (OfLetter(target.Name, letter) || (letter == 1 && OfLetter(target.Name, 0))) &&
                    target.Temp == MergingName(target.Name) && target.Seal.Digest.size() == 64,
                "a merged file is one of the letter's, beside its temporary name, with its "
                "digest");
        TMergeJournal again;
        FuzzCheck(ReadMergeJournal(MergeJournalText(journal), "cmp_", letter,
                                   DataPaths[KindCompanies], again, problem) &&
                      MergeJournalText(again) == MergeJournalText(journal),
                  "a journal written again reads back the same");
    }
}

} // namespace

Q4_FUZZ_TARGET("merge_journal", ReadJournal);
