// Merging the companies files of a letter of a data source's series: every name keeps every
// price, failures leave the letter as it was, and a run killed at any step is finished or undone
// by the next run, never losing the old files and the merged files both.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "Companies.h"
#include "CompaniesSeries.h"
#include "CompaniesTestKit.h"
#include "Dates.h"
#include "FileKinds.h"
#include "Fixtures.h"
#include "Folders.h"
#include "Globals.h"
#include "PriceMerge.h"
#include "SeriesMerge.h"

namespace {

namespace fs = std::filesystem;

const std::string Prefix = "cmp_";

// Each name's code and its dated values, as read back from the series files.
using TSnapshot = std::map<std::string, std::vector<std::string>>;

class TRecordingView : public TSeriesMergeView {
public:
    std::vector<std::string> Left;
    int StopAfterNames = -1;
    void ShowName(int, const std::string&) override { ++names_; }
    bool StopRequested() override { return StopAfterNames >= 0 && names_ >= StopAfterNames; }
    void LetterLeft(const std::string& letter, const std::string& reason) override {
        Left.push_back(letter + ": " + reason);
    }

private:
    int names_ = 0;
};

class SeriesMergeTest : public TCompaniesTest {
protected:
    // A series file of the letter and number holding the names, each with its own open, close,
    // high, low and volume on three dates.
    void MakeSeriesFile(char letter, int number, const std::vector<std::string>& names) {
        Companies.NewFile();
        TDatePrices& p = Companies.Prices;
        for (const char* date : {"08Jan24", "09Jan24", "10Jan24"})
            p.AddDate(date);
        int c = 0;
        for (const std::string& name : names) {
            p.InsertCompany(++c);
            p.Company[static_cast<size_t>(c)].Name = name;
            p.Company[static_cast<size_t>(c)].Code = "C" + std::to_string(number * 1000 + c);
            for (int d = 1; d <= 3; ++d) {
                for (int series : {SeriesOpen, SeriesClose, SeriesHigh, SeriesLow}) {
                    double value = 10 + number + c * 0.5 + d + series * 0.1;
                    p.SetPrice(series, c, value, d);
                }
                double volume = 1000 * c + d * 100;
                p.SetPrice(SeriesVolume, c, volume, d);
            }
        }
        FileDescription[KindCompanies] = "old";
        const int letterIndex = letter == '#' ? 0 : letter - 'a' + 1;
        ASSERT_EQ(0, Companies.SaveToFile(SeriesFilePath(Prefix, letterIndex, number)));
        Companies.NewFile();
    }
    static std::vector<std::string> Names(const std::string& stem, int count) {
        std::vector<std::string> names;
        for (int i = 1; i <= count; ++i)
            names.push_back(stem + " " + std::to_string(i));
        return names;
    }
    // Every name of the letters' series files with its code and prices.
    TSnapshot Snapshot(std::initializer_list<int> letters) {
        TSnapshot snapshot;
        for (int letter : letters)
            for (const std::string& file : SeriesFilesOfLetter(Prefix, letter)) {
                EXPECT_TRUE(Companies.ListFileNames(file, 2));
                const std::vector<std::string> names = Companies.ChoiceList;
                for (const std::string& name : names) {
                    TCompanyRec rec;
                    TCodeRows dates{};
                    int count = 0;
                    Companies.ReadEntryFromFile(file, name, "", rec, dates, count);
                    std::vector<std::string>& rows = snapshot[name];
                    rows.push_back(rec.Code);
                    for (int i = 1; i <= count; ++i) {
                        std::string row = DayToText(TDatePrices::DateInBlock(dates, i));
                        for (int s = 1; s <= 5; ++s)
                            row += " " + std::to_string(RecordSeriesValue(rec, s, i));
                        rows.push_back(row);
                    }
                }
            }
        return snapshot;
    }
    // The files of the companies folder, by name.
    std::vector<std::string> Files() const {
        std::vector<std::string> files;
        for (const auto& entry : fs::directory_iterator(DataPaths[KindCompanies]))
            files.push_back(entry.path().filename().string());
        std::sort(files.begin(), files.end());
        return files;
    }
    void Merge(int letter, TRecordingView& view, int dieAfter = -1, int namesPerFile = -1) {
        TSeriesMerge merge;
        merge.Prefix = Prefix;
        if (namesPerFile > 0) merge.NamesPerFile = namesPerFile;
        merge.DieAfterFileSteps = dieAfter;
        merge.Run(letter, view);
        merged = merge.Merged;
    }
    // Every file below the home with a digest of its bytes.
    std::map<std::string, size_t> Tree() const {
        std::map<std::string, size_t> tree;
        for (const auto& entry : fs::recursive_directory_iterator(home.Path()))
            if (entry.is_regular_file())
                tree[entry.path().string()] =
                    std::hash<std::string>{}(ReadFixture(entry.path().string()));
        return tree;
    }
    // Three files of the letter 'c' of three names each, merged into two files by a run that
    // died right after writing its journal, before any file took another's name.
    void CutAfterJournal() {
        for (int n = 1; n <= 3; ++n)
            MakeSeriesFile('c', n, Names("Crane " + std::to_string(n), 3));
        TRecordingView view;
        Merge(3, view, 3, 4);
        Companies.NewFile();
        FileOpen[KindCompanies] = false;
        ASSERT_EQ(Files(),
                  (std::vector<std::string>{"cmp_c.merge", "cmp_c01.merging.oc1", "cmp_c01.oc1",
                                            "cmp_c02.merging.oc1", "cmp_c02.oc1", "cmp_c03.oc1"}));
    }
    // The next run's finishing or undoing of a run cut short; the problem says why it did not.
    static bool Recover(std::string& problem) {
        TSeriesMerge next;
        next.Prefix = Prefix;
        return next.Recover(problem);
    }
    bool merged = false;
};

} // namespace

// Four files of 200 names become two of 491 and 309 names; every name keeps its code and every
// price of every series; the merged files are described by their letter.
TEST_F(SeriesMergeTest, ALetterIsMergedIntoAsFewFilesAsHoldItsNames) {
    for (int n = 1; n <= 4; ++n)
        MakeSeriesFile('b', n, Names("Bolt " + std::to_string(n), 200));
    MakeSeriesFile('c', 1, Names("Crane", 3));
    const TSnapshot before = Snapshot({2});
    const std::vector<std::string> otherLetter = Files();
    TRecordingView view;
    Merge(2, view);
    EXPECT_TRUE(merged);
    EXPECT_TRUE(view.Left.empty());
    EXPECT_EQ(Files(), (std::vector<std::string>{"cmp_b01.oc1", "cmp_b02.oc1", "cmp_c01.oc1"}));
    EXPECT_EQ(Snapshot({2}), before);
    EXPECT_EQ(before.size(), 800u);
    Open("cmp_b01");
    EXPECT_EQ(Companies.Prices.CompanyCount, 491);
    EXPECT_EQ(FileDescription[KindCompanies], "Names starting:  B");
    Open("cmp_b02");
    EXPECT_EQ(Companies.Prices.CompanyCount, 309);
    EXPECT_FALSE(FileOpen[KindCompanies] && Companies.IsOpenFile("cmp_c01"));
}

// A run killed after any step on the files leaves the old files or the merged ones: the next
// run finishes or undoes it, and nothing of the run is left behind.
TEST_F(SeriesMergeTest, ARunKilledAtAnyStepIsFinishedOrUndoneByTheNext) {
    for (int step = 0;; ++step) {
        ASSERT_LT(step, 50);
        fs::remove_all(DataPaths[KindCompanies]);
        fs::create_directories(DataPaths[KindCompanies]);
        for (int n = 1; n <= 3; ++n)
            MakeSeriesFile('c', n, Names("Crane " + std::to_string(n), 3));
        const TSnapshot before = Snapshot({3});
        TRecordingView view;
        // Small files: three of three names become two of five and four.
        Merge(3, view, step, 4);
        const bool finished = merged;
        // The killed run's document goes with it.
        Companies.NewFile();
        FileOpen[KindCompanies] = false;
        std::string problem;
        ASSERT_TRUE(Recover(problem)) << "step " << step << ": " << problem;
        EXPECT_EQ(Snapshot({3}), before) << "step " << step;
        const std::vector<std::string> files = Files();
        const bool old =
            files == std::vector<std::string>{"cmp_c01.oc1", "cmp_c02.oc1", "cmp_c03.oc1"};
        const bool merged2 = files == std::vector<std::string>{"cmp_c01.oc1", "cmp_c02.oc1"};
        std::string listed;
        for (const std::string& f : files)
            listed += f + " ";
        EXPECT_TRUE(old || merged2) << "step " << step << ": " << listed;
        if (finished) break;
    }
}

// A series file that cannot be read, a stop confirmed by the user: the letter's files stay as
// they were, byte for byte, with no merged file left, and the user's own files of any name
// beside them are not touched.
TEST_F(SeriesMergeTest, AFailureOrAStopLeavesTheLetterAsItWas) {
    for (int n = 1; n <= 2; ++n)
        MakeSeriesFile('d', n, Names("Delta " + std::to_string(n), 10));
    WriteFixture(SeriesFilePath(Prefix, 4, 3), "not a companies file");
    WriteFixture(CompaniesPath("temp01"), "the user's own");
    const std::vector<std::string> files = Files();
    std::vector<std::string> bytes;
    for (const std::string& f : files)
        bytes.push_back(ReadFixture(DataPaths[KindCompanies] + "/" + f));
    TRecordingView view;
    Merge(4, view);
    EXPECT_FALSE(merged);
    ASSERT_EQ(view.Left.size(), 1u);
    EXPECT_EQ(view.Left[0], "D: The file cmp_d03.oc1 cannot be read.");
    EXPECT_EQ(Files(), files);
    for (size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(ReadFixture(DataPaths[KindCompanies] + "/" + files[i]), bytes[i]);

    fs::remove(SeriesFilePath(Prefix, 4, 3));
    const TSnapshot before = Snapshot({4});
    TRecordingView stopping;
    stopping.StopAfterNames = 12;
    Merge(4, stopping);
    EXPECT_FALSE(merged);
    EXPECT_TRUE(stopping.Left.empty());
    EXPECT_EQ(Snapshot({4}), before);
    EXPECT_EQ(Files(), (std::vector<std::string>{"cmp_d01.oc1", "cmp_d02.oc1", "temp01.oc1"}));
}

// "All" on a series without '#' files skips that letter and moves the names of the 'a' files that
// do not begin with A into new '#' files.
TEST_F(SeriesMergeTest, MergingAllSplitsTheNamesOfTheAFilesThatDoNotBeginWithA) {
    MakeSeriesFile('a', 1, {"Acme", "3i Group", "Alpha", "&Co"});
    MakeSeriesFile('a', 2, {"Avon", "1st Trust"});
    MakeSeriesFile('b', 1, {"Bolt"});
    const TSnapshot before = Snapshot({0, 1, 2});
    TRecordingView view;
    Merge(MergeAllLetters, view);
    EXPECT_TRUE(merged);
    EXPECT_EQ(Snapshot({0, 1, 2}), before);
    EXPECT_EQ(Files(), (std::vector<std::string>{"cmp_#01.oc1", "cmp_a01.oc1", "cmp_b01.oc1"}));
    Open("cmp_#01");
    EXPECT_EQ(Companies.Prices.CompanyCount, 3);
    EXPECT_EQ(FileDescription[KindCompanies], "Names starting: 0-9");
    Open("cmp_a01");
    EXPECT_EQ(Companies.Prices.CompanyCount, 3);
}

// A journal planted or damaged to name anything but the series' own files is refused whole,
// with why: nothing in the companies folder or outside it is renamed or deleted on its word.
TEST_F(SeriesMergeTest, AJournalNamingAnythingButTheSeriesFilesIsRefusedTouchingNothing) {
    MakeSeriesFile('c', 1, Names("Crane", 3));
    MakeSeriesFile('d', 1, Names("Delta", 3));
    const std::string folder = DataPaths[KindCompanies];
    const std::string document = home.Sub("Letters/will.txt");
    WriteFixture(document, "the user's will");
    WriteFixture(home.Sub(".bashrc"), "export PATH=/usr/bin");
    WriteFixture(home.Sub("planted"), "rm -rf ~");
    WriteFixture(folder + "/notes.txt", "the user's notes");
    WriteFixture(folder + "/cmp_c01.merging.oc1", "a merged file");
    const std::string journal = folder + "/cmp_c.merge";
    for (const std::string& line : std::vector<std::string>{
             "old\t" + document,
             "new\t" + home.Sub("planted") + "\t" + home.Sub(".bashrc"),
             "old\t" + folder + "/../Letters/will.txt",
             "old\t../Letters/will.txt",
             "old\tnotes.txt",
             "old\tcmp_d01.oc1",
             "new\tcmp_c01.merging.oc1\tcmp_d01.oc1",
             "new\tnotes.txt\tcmp_c01.oc1",
             "new\tcmp_c01.merging.oc1\t" + home.Sub("cmp_c01.oc1"),
             "delete\tcmp_c01.oc1",
         }) {
        SCOPED_TRACE(line);
        WriteFixture(journal, "old\tcmp_c01.oc1\n" + line + "\n");
        const std::map<std::string, size_t> before = Tree();
        std::string problem;
        EXPECT_FALSE(Recover(problem));
        EXPECT_EQ(problem.rfind("The record of a merge cut short, cmp_c.merge, names something "
                                "other than the Companies files of the series cmp_:\r",
                                0),
                  0u)
            << problem;
        EXPECT_EQ(Tree(), before);
    }
    // Merge files itself says so and merges nothing.
    TRecordingView view;
    Merge(MergeAllLetters, view);
    EXPECT_FALSE(merged);
    ASSERT_EQ(view.Left.size(), 1u);
    EXPECT_EQ(view.Left[0].rfind(": The record of a merge cut short, cmp_c.merge", 0), 0u);
    EXPECT_TRUE(fs::exists(document));
}

// A run cut short after its journal is finished from a journal of the earlier version, which
// named full paths in the folder, and from a journal whose data folder was moved since.
TEST_F(SeriesMergeTest, ACutRunIsFinishedFromAnEarlierJournalAndInAMovedFolder) {
    for (const bool moved : {false, true}) {
        SCOPED_TRACE(moved ? "moved folder" : "earlier journal");
        fs::remove_all(DataPaths[KindCompanies]);
        fs::create_directories(DataPaths[KindCompanies]);
        CutAfterJournal();
        const TSnapshot before = Snapshot({3});
        const std::string journal = DataPaths[KindCompanies] + "/cmp_c.merge";
        if (moved) {
            const std::string to = home.Sub("Moved/Companies");
            fs::create_directories(home.Sub("Moved"));
            fs::rename(DataPaths[KindCompanies], to);
            DataPaths[KindCompanies] = to;
        } else {
            std::string text;
            for (const std::string& line : ReadLines(journal)) {
                std::string full;
                size_t start = 0;
                for (size_t tab = line.find('\t'); tab != std::string::npos;
                     start = tab + 1, tab = line.find('\t', start))
                    full += line.substr(start, tab - start + 1) +
                            AddBackslash(DataPaths[KindCompanies]);
                text += full + line.substr(start) + "\n";
            }
            WriteFixture(journal, text);
        }
        std::string problem;
        EXPECT_TRUE(Recover(problem)) << problem;
        EXPECT_EQ(Files(), (std::vector<std::string>{"cmp_c01.oc1", "cmp_c02.oc1"}));
        EXPECT_EQ(Snapshot({3}), before);
    }
}

// The old files go only for whole merged files that hold every name and price of theirs: a
// journal of old files alone, or one whose merged file is missing, cut short or another file, is
// refused with why, and every file stays as it was.
TEST_F(SeriesMergeTest, OldFilesGoOnlyForWholeMergedFilesThatHoldThem) {
    const std::string folder = DataPaths[KindCompanies];
    const std::string merged = folder + "/cmp_c01.merging.oc1";
    const struct {
        const char* Case;
        std::function<void()> Plant;
        const char* Why;
    } cases[] = {
        {"old files only",
         [&] {
             WriteFixture(folder + "/cmp_c.merge",
                          "old\tcmp_c01.oc1\nold\tcmp_c02.oc1\nold\tcmp_c03.oc1\n");
             fs::remove(merged);
             fs::remove(folder + "/cmp_c02.merging.oc1");
         },
         "names no merged file to take the place of the old files."},
        {"merged file missing", [&] { fs::remove(merged); },
         "names merged files that cannot take the place of the old files:\rThe merged file "
         "cmp_c01.merging.oc1 is missing."},
        {"merged file cut short", [&] { fs::resize_file(merged, fs::file_size(merged) / 2); },
         "names merged files that cannot take the place of the old files:\rThe merged file "
         "cmp_c01.merging.oc1 is not a whole Companies file."},
        {"merged file not a companies file", [&] { WriteFixture(merged, "planted"); },
         "names merged files that cannot take the place of the old files:\rThe merged file "
         "cmp_c01.merging.oc1 is not a whole Companies file."},
        {"another file as the merged one",
         [&] {
             fs::copy_file(folder + "/cmp_c03.oc1", merged, fs::copy_options::overwrite_existing);
         },
         "names merged files that cannot take the place of the old files:\rThe merged files do "
         "not hold Crane 1 1."},
        {"merged file placed over an old file it is not",
         [&] {
             fs::remove(merged);
             WriteFixture(folder + "/cmp_c.merge", "old\tcmp_c01.oc1\nold\tcmp_c02.oc1\nold\t"
                                                   "cmp_c03.oc1\nnew\tcmp_c01.merging.oc1\t"
                                                   "cmp_c01.oc1\nplaced\n");
         },
         "names merged files that cannot take the place of the old files:\rThe merged files do "
         "not hold Crane 2 1."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        fs::remove_all(folder);
        fs::create_directories(folder);
        CutAfterJournal();
        c.Plant();
        const std::map<std::string, size_t> before = Tree();
        std::string problem;
        EXPECT_FALSE(Recover(problem));
        EXPECT_EQ(problem, std::string("The record of a merge cut short, cmp_c.merge, ") + c.Why +
                               "\r\rNothing was renamed or deleted on its word. Check the files "
                               "of the series in " +
                               folder + ", then delete that record.");
        EXPECT_EQ(Tree(), before);
    }
    // The sound journal finishes the merge.
    fs::remove_all(folder);
    fs::create_directories(folder);
    CutAfterJournal();
    const TSnapshot before = Snapshot({3});
    std::string problem;
    EXPECT_TRUE(Recover(problem)) << problem;
    EXPECT_EQ(Files(), (std::vector<std::string>{"cmp_c01.oc1", "cmp_c02.oc1"}));
    EXPECT_EQ(Snapshot({3}), before);
}
