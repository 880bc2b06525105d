// Merging the companies files of a letter of a data source's series: every name keeps every
// price, failures leave the letter as it was, and a run killed at any step is finished or undone
// by the next run, never losing the old files and the merged files both.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <sstream>

#include <openssl/sha.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Companies.h"
#include "CompaniesSeries.h"
#include "CompaniesTestKit.h"
#include "Dates.h"
#include "FileKinds.h"
#include "Fixtures.h"
#include "Folders.h"
#include "Globals.h"
#include "MergeFileMoves.h"
#include "PriceMerge.h"
#include "SeriesMerge.h"

namespace {

namespace fs = std::filesystem;

const std::string Prefix = "cmp_";

// Each name's code and its dated values, as read back from the series files.
using TSnapshot = std::map<std::string, std::vector<std::string>>;

// The size and SHA-256 of a file's bytes, as a merge journal records them.
std::string SealOf(const std::string& path) {
    const std::string bytes = ReadFixture(path);
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
    std::string hex;
    for (const unsigned char byte : digest) {
        hex += "0123456789abcdef"[byte >> 4];
        hex += "0123456789abcdef"[byte & 0xF];
    }
    return std::to_string(bytes.size()) + "\t" + hex;
}

// The journal's lines without their sizes and digests, as earlier versions wrote them.
std::string Unsealed(const std::string& text) {
    std::istringstream lines(text);
    std::string unsealed;
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields;
        std::istringstream in(line);
        for (std::string field; std::getline(in, field, '\t');)
            fields.push_back(field);
        const size_t kept = fields[0] == "new" ? 3 : fields[0] == "old" ? 2 : fields.size();
        for (size_t f = 0; f < kept; ++f)
            unsealed += (f > 0 ? "\t" : "") + fields[f];
        unsealed += "\n";
    }
    return unsealed;
}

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
        const int letterIndex = letter == '#' ? 0 : letter - 'a' + 1;
        MakeCompaniesFile(SeriesFilePath(Prefix, letterIndex, number), names, number);
    }
    void MakeCompaniesFile(const std::string& path, const std::vector<std::string>& names,
                           int number = 9) {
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
        ASSERT_EQ(0, Companies.SaveToFile(path));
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
    // Everything below the home as it stands: links with what they name, files with their
    // owner, mode, size and digest.
    std::map<std::string, std::string> Tree() const {
        std::map<std::string, std::string> tree;
        for (const auto& entry : fs::recursive_directory_iterator(home.Path())) {
            const std::string path = entry.path().string();
            struct stat st {};
            EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
            if (S_ISLNK(st.st_mode))
                tree[path] = "link to " + fs::read_symlink(path).string();
            else if (S_ISREG(st.st_mode))
                tree[path] = std::to_string(st.st_uid) + " " + std::to_string(st.st_mode) + " " +
                             SealOf(path);
        }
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
    // A file of the letter 'd' of three names merged by a run that died right after writing its
    // journal.
    void CutOneFileAfterJournal() {
        MakeSeriesFile('d', 1, Names("Delta", 3));
        TRecordingView view;
        Merge(4, view, 2);
        Companies.NewFile();
        FileOpen[KindCompanies] = false;
        ASSERT_EQ(Files(),
                  (std::vector<std::string>{"cmp_d.merge", "cmp_d01.merging.oc1", "cmp_d01.oc1"}));
    }
    // The files 'c' 01 and 03 merged into one by a run that died right after its journal.
    void CutGapAfterJournal() {
        MakeSeriesFile('c', 1, Names("Crane 1", 3));
        MakeSeriesFile('c', 3, Names("Crane 3", 3));
        TRecordingView view;
        Merge(3, view, 2);
        Companies.NewFile();
        FileOpen[KindCompanies] = false;
        ASSERT_EQ(Files(), (std::vector<std::string>{"cmp_c.merge", "cmp_c01.merging.oc1",
                                                     "cmp_c01.oc1", "cmp_c03.oc1"}));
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
// run finishes or undoes it, also when that run is killed after any of its own steps and a
// third finishes it, and nothing of the run is left behind. So for a letter's files merged into
// fewer, and for 'a' files whose names not beginning with A move into new '#' files.
TEST_F(SeriesMergeTest, ARunKilledAtAnyStepIsFinishedOrUndoneByTheNext) {
    using TFiles = std::vector<std::string>;
    const struct {
        const char* Case;
        int Letter;
        std::function<void()> Make;
        std::initializer_list<int> Letters;
        TFiles Old, Merged;
    } series[] = {
        {"three files into two",
         3,
         [&] {
             for (int n = 1; n <= 3; ++n)
                 MakeSeriesFile('c', n, Names("Crane " + std::to_string(n), 3));
         },
         {3},
         {"cmp_c01.oc1", "cmp_c02.oc1", "cmp_c03.oc1"},
         {"cmp_c01.oc1", "cmp_c02.oc1"}},
        {"'a' files split",
         MergeAllLetters,
         [&] {
             MakeSeriesFile('a', 1, {"Acme", "3i Group", "Alpha", "&Co"});
             MakeSeriesFile('a', 2, {"Avon", "1st Trust"});
         },
         {0, 1},
         {"cmp_a01.oc1", "cmp_a02.oc1"},
         {"cmp_#01.oc1", "cmp_a01.oc1"}},
    };
    for (const auto& s : series) {
        SCOPED_TRACE(s.Case);
        for (int step = 0;; ++step) {
            ASSERT_LT(step, 50);
            bool finished = false;
            // The next run killed after so many steps of its own, then a third run.
            for (int again = 0;; ++again) {
                ASSERT_LT(again, 50);
                SCOPED_TRACE("step " + std::to_string(step) + ", then " + std::to_string(again));
                fs::remove_all(DataPaths[KindCompanies]);
                fs::create_directories(DataPaths[KindCompanies]);
                s.Make();
                const TSnapshot before = Snapshot(s.Letters);
                TRecordingView view;
                // Small files: three of three names become two of five and four.
                Merge(s.Letter, view, step, 4);
                finished = merged;
                // The killed run's document goes with it.
                Companies.NewFile();
                FileOpen[KindCompanies] = false;
                TSeriesMerge next;
                next.Prefix = Prefix;
                next.DieAfterFileSteps = again;
                std::string problem;
                const bool whole = next.Recover(problem);
                Companies.NewFile();
                FileOpen[KindCompanies] = false;
                if (!whole) {
                    ASSERT_TRUE(Recover(problem)) << problem;
                }
                EXPECT_EQ(Snapshot(s.Letters), before);
                const TFiles files = Files();
                EXPECT_TRUE(files == s.Old || files == s.Merged) << ::testing::PrintToString(files);
                if (whole) break;
            }
            if (finished) break;
        }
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
        const std::string seal = SealOf(folder + "/cmp_c01.oc1");
        WriteFixture(journal, "old\tcmp_c01.oc1\t" + seal + "\n" + line + "\t" + seal + "\n");
        const auto before = Tree();
        std::string problem;
        EXPECT_FALSE(Recover(problem));
        const std::string what = line.rfind("delete", 0) == 0
                                     ? "holds a line that a merge does not write there:\r"
                                     : "names something other than the Companies files of the "
                                       "series cmp_:\r";
        EXPECT_EQ(problem.rfind("The record of a merge cut short, cmp_c.merge, " + what, 0), 0u)
            << problem;
        EXPECT_EQ(Tree(), before);
    }
    // Merge files itself says so and leaves the letter C as it stands; the letter D, which the
    // journal does not name, is merged.
    const auto c = Tree();
    TRecordingView view;
    Merge(MergeAllLetters, view);
    EXPECT_TRUE(merged);
    ASSERT_EQ(view.Left.size(), 1u);
    EXPECT_EQ(view.Left[0].rfind("C: The record of a merge cut short, cmp_c.merge", 0), 0u);
    EXPECT_TRUE(fs::exists(document));
    const auto after = Tree();
    for (const auto& [path, what] : c)
        if (path.find("/cmp_c") != std::string::npos) {
            EXPECT_EQ(after.at(path), what) << path;
        }
}

// A run cut short after its journal is finished from a journal whose data folder was moved
// since. A journal of an earlier version, which kept no sizes and digests, names bare names or
// full paths in the folder: whether its files are still those cannot be told, so it is refused
// with why and every file stays as it was.
TEST_F(SeriesMergeTest, ACutRunIsFinishedInAMovedFolderAndRefusedFromAnEarlierJournal) {
    for (const char* kind : {"moved folder", "earlier journal", "earlier journal of full paths"}) {
        SCOPED_TRACE(kind);
        const bool moved = kind == std::string("moved folder");
        fs::remove_all(home.Sub("Moved"));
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
                            (kind == std::string("earlier journal")
                                 ? ""
                                 : AddBackslash(DataPaths[KindCompanies]));
                text += full + line.substr(start) + "\n";
            }
            WriteFixture(journal, Unsealed(text));
        }
        const auto tree = Tree();
        std::string problem;
        if (moved) {
            EXPECT_TRUE(Recover(problem)) << problem;
            EXPECT_EQ(Files(), (std::vector<std::string>{"cmp_c01.oc1", "cmp_c02.oc1"}));
        } else {
            EXPECT_FALSE(Recover(problem));
            EXPECT_NE(problem.find("cmp_c.merge, was written by an earlier version of the "
                                   "program, which did not record the files it wrote"),
                      std::string::npos)
                << problem;
            EXPECT_EQ(Tree(), tree);
        }
        EXPECT_EQ(Snapshot({3}), before);
    }
}

// A journal is acted on only in a state a merge leaves, on files that are the user's own and
// still as the merge found or wrote them, and only for merged files that hold every name and
// price of the old files. Anything else is refused with why, and every file stays as it was, byte
// for byte, links and modes with it: a journal of merged files alone beside any companies file,
// the merge's journal beside a planted merged file or backup, or with one more merged file over
// a file it did not merge, links, files of another user or that others can change, journals of
// an earlier version, old files alone, merged files missing, cut short or out of order.
TEST_F(SeriesMergeTest, PlantedJournalsAndFilesAreRefusedKeepingEveryFile) {
    const std::string folder = DataPaths[KindCompanies];
    const auto in = [&](const std::string& name) { return folder + "/" + name; };
    const std::string elsewhere = home.Sub("elsewhere.oc1");
    const std::string merged = in("cmp_c01.merging.oc1");
    // A whole companies file of names of its own (the writer keeps its own extension).
    const auto plant = [&](const std::string& path) {
        MakeCompaniesFile(home.Sub("planted.oc1"), Names("Planted", 3));
        fs::rename(home.Sub("planted.oc1"), path);
    };
    const auto append = [](const std::string& path, const std::string& line) {
        WriteFixture(path, ReadFixture(path) + line + "\n");
    };
    const auto relink = [&](const std::string& path) {
        fs::rename(path, elsewhere);
        fs::create_symlink(elsewhere, path);
    };
    const std::string files = "names merged files that cannot take the place of the old files:\r";
    const std::string order = files + "The files do not stand as a merge leaves them: ";
    const std::string line = "holds a line that a merge does not write there:\r";
    const std::string earlier =
        "was written by an earlier version of the program, which did not record the files it "
        "wrote: whether they are still those cannot be told.\rFiles ending \".premerge\" are the "
        "old files kept aside; files ending \".merging.oc1\" are merged files that have not "
        "taken their names.";
    const std::string notSealed = files + "The merged file cmp_c01.merging.oc1 is not the one "
                                          "the merge wrote.";
    const struct {
        const char* Case;
        char Letter; // 'c' three files cut after the journal, 'd' one, 'g' two with a gap
        std::function<bool()> Plant; // false: the case cannot be made here
        std::string Why;
    } cases[] = {
        {"a merged file alone beside a whole companies file at its temporary name", 'c',
         [&] {
             fs::copy_file(in("cmp_c03.oc1"), merged, fs::copy_options::overwrite_existing);
             WriteFixture(in("cmp_c.merge"),
                          "new\tcmp_c01.merging.oc1\tcmp_c01.oc1\t" + SealOf(merged) + "\n");
             return true;
         },
         "names no old file for the merged files to replace."},
        {"the same as an earlier version wrote it", 'c',
         [&] {
             fs::copy_file(in("cmp_c03.oc1"), merged, fs::copy_options::overwrite_existing);
             WriteFixture(in("cmp_c.merge"), "new\tcmp_c01.merging.oc1\tcmp_c01.oc1\n");
             return true;
         },
         earlier},
        {"the merge's journal beside a planted merged file and backup", 'd',
         [&] {
             plant(in("cmp_d01.merging.oc1"));
             fs::copy_file(in("cmp_d01.merging.oc1"), in("cmp_d01.oc1.premerge"));
             return true;
         },
         // Told before a byte is hashed: the files stand as no merge leaves them, whatever
         // they hold.
         order + "cmp_d01.oc1 stands beside its backup cmp_d01.oc1.premerge."},
        {"the same with an earlier version's journal", 'd',
         [&] {
             plant(in("cmp_d01.merging.oc1"));
             fs::copy_file(in("cmp_d01.merging.oc1"), in("cmp_d01.oc1.premerge"));
             WriteFixture(in("cmp_d.merge"), Unsealed(ReadFixture(in("cmp_d.merge"))));
             return true;
         },
         earlier},
        {"the merged file the merge wrote beside a planted backup", 'd',
         [&] {
             plant(in("cmp_d01.oc1.premerge"));
             return true;
         },
         order + "cmp_d01.oc1 stands beside its backup cmp_d01.oc1.premerge."},
        {"a backup beside the old file it copies", 'c',
         [&] {
             fs::copy_file(in("cmp_c01.oc1"), in("cmp_c01.oc1.premerge"));
             return true;
         },
         order + "cmp_c01.oc1 stands beside its backup cmp_c01.oc1.premerge."},
        {"one more merged file over a file the merge did not merge", 'g',
         [&] {
             MakeSeriesFile('c', 2, Names("Cedar", 3));
             plant(in("cmp_c02.merging.oc1"));
             append(in("cmp_c.merge"),
                    "new\tcmp_c02.merging.oc1\tcmp_c02.oc1\t" + SealOf(in("cmp_c02.merging.oc1")));
             return true;
         },
         "names merged files of more names than its old files have room for."},
        {"the same with an earlier version's journal", 'g',
         [&] {
             MakeSeriesFile('c', 2, Names("Cedar", 3));
             plant(in("cmp_c02.merging.oc1"));
             WriteFixture(in("cmp_c.merge"), Unsealed(ReadFixture(in("cmp_c.merge"))) +
                                                 "new\tcmp_c02.merging.oc1\tcmp_c02.oc1\n");
             return true;
         },
         earlier},
        {"one more merged file far beyond the merge's", 'c',
         [&] {
             MakeSeriesFile('c', 9, Names("Cedar", 3));
             plant(in("cmp_c09.merging.oc1"));
             append(in("cmp_c.merge"),
                    "new\tcmp_c09.merging.oc1\tcmp_c09.oc1\t" + SealOf(in("cmp_c09.merging.oc1")));
             return true;
         },
         line + "new cmp_c09.merging.oc1 cmp_c09.oc1"},
        {"a link as the merged file", 'c',
         [&] {
             relink(merged);
             return true;
         },
         files + "The file cmp_c01.merging.oc1 is a link, not a file."},
        {"a merged file others can change", 'c',
         [&] {
             fs::permissions(merged, fs::perms(0666));
             return true;
         },
         files + "The file cmp_c01.merging.oc1 can be changed by other users."},
        {"a merged file of another user", 'c',
         [&] { return ::geteuid() == 0 && ::chown(merged.c_str(), 4242, 4242) == 0; },
         files + "The file cmp_c01.merging.oc1 belongs to another user."},
        {"an old file that is a link", 'c',
         [&] {
             relink(in("cmp_c03.oc1"));
             return true;
         },
         files + "The file cmp_c03.oc1 is a link, not a file."},
        {"the journal a link", 'c',
         [&] {
             relink(in("cmp_c.merge"));
             return true;
         },
         "is not one to act on:\rThe file cmp_c.merge is a link, not a file."},
        {"a journal others can change", 'c',
         [&] {
             fs::permissions(in("cmp_c.merge"), fs::perms(0646));
             return true;
         },
         "is not one to act on:\rThe file cmp_c.merge can be changed by other users."},
        {"the merge's journal as an earlier version wrote it", 'c',
         [&] {
             WriteFixture(in("cmp_c.merge"), Unsealed(ReadFixture(in("cmp_c.merge"))));
             return true;
         },
         earlier},
        {"old files alone", 'c',
         [&] {
             const std::vector<std::string> lines = ReadLines(in("cmp_c.merge"));
             WriteFixture(in("cmp_c.merge"), lines[0] + "\n" + lines[1] + "\n" + lines[2] + "\n");
             fs::remove(merged);
             fs::remove(in("cmp_c02.merging.oc1"));
             return true;
         },
         "names no merged file to take the place of the old files."},
        {"merged file missing", 'c', [&] { return fs::remove(merged); },
         files + "The merged file cmp_c01.merging.oc1 is missing."},
        {"merged file cut short", 'c',
         [&] {
             fs::resize_file(merged, fs::file_size(merged) / 2);
             return true;
         },
         notSealed},
        {"merged file not a companies file", 'c',
         [&] {
             WriteFixture(merged, "planted");
             return true;
         },
         notSealed},
        {"another file as the merged one", 'c',
         [&] {
             return fs::copy_file(in("cmp_c03.oc1"), merged, fs::copy_options::overwrite_existing);
         },
         notSealed},
        {"merged files out of order", 'c',
         [&] {
             const std::vector<std::string> l = ReadLines(in("cmp_c.merge"));
             WriteFixture(in("cmp_c.merge"),
                          l[0] + "\n" + l[1] + "\n" + l[2] + "\n" + l[4] + "\n" + l[3] + "\n");
             return true;
         },
         line + "new cmp_c02.merging.oc1 cmp_c02.oc1"},
        {"marked placed while the merged files wait", 'c',
         [&] {
             append(in("cmp_c.merge"), "placed");
             return true;
         },
         order + "cmp_c01.oc1 stands where cmp_c01.merging.oc1 is to go."},
        {"marked placed over an old file that the merged file is not", 'c',
         [&] {
             append(in("cmp_c.merge"), "placed");
             return fs::remove(merged);
         },
         files + "The merged file cmp_c01.merging.oc1 is missing."},
        {"an old file changed since", 'c',
         [&] {
             MakeSeriesFile('c', 2, Names("Changed", 3));
             return true;
         },
         files + "The old file cmp_c02.oc1 is not the one the merge read."},
        {"an old file missing", 'c', [&] { return fs::remove(in("cmp_c03.oc1")); },
         files + "The old file cmp_c03.oc1 is missing."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        fs::remove_all(folder);
        fs::remove(elsewhere);
        fs::create_directories(folder);
        if (c.Letter == 'c') CutAfterJournal();
        if (c.Letter == 'd') CutOneFileAfterJournal();
        if (c.Letter == 'g') CutGapAfterJournal();
        if (!c.Plant()) continue;
        const auto before = Tree();
        TSeriesMerge merge;
        merge.Prefix = Prefix;
        std::string problem;
        EXPECT_FALSE(merge.Recover(problem));
        EXPECT_EQ(problem, std::string("The record of a merge cut short, cmp_") +
                               (c.Letter == 'd' ? 'd' : 'c') + ".merge, " + c.Why +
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
    TSeriesMerge merge;
    merge.Prefix = Prefix;
    std::string problem;
    EXPECT_TRUE(merge.Recover(problem)) << problem;
    EXPECT_EQ(Files(), (std::vector<std::string>{"cmp_c01.oc1", "cmp_c02.oc1"}));
    EXPECT_EQ(Snapshot({3}), before);
}

// The merge never takes a name that holds anything else: the backup name of an old file, or a
// file of the letter that it did not find (the scan stops after five missing numbers). The
// letter is left as it was, with why.
TEST_F(SeriesMergeTest, AMergeLeavesTheLetterWhenANameItTakesHoldsAnotherFile) {
    const std::string folder = DataPaths[KindCompanies];
    const struct {
        const char* Case;
        std::function<void()> Make;
        std::string Why;
    } cases[] = {
        {"a merged file over a file beyond those found",
         [&] {
             MakeSeriesFile('c', 1, Names("Crane", 14));
             MakeSeriesFile('c', 7, Names("Cedar", 3));
         },
         "The merged file cmp_c07.merging.oc1 would replace cmp_c07.oc1, which is not one of the "
         "files merged."},
        {"a backup name in use",
         [&] {
             MakeSeriesFile('c', 1, Names("Crane", 14));
             WriteFixture(folder + "/cmp_c01.oc1.premerge", "the user's own");
         },
         "The file cmp_c01.oc1.premerge is in the way of a backup of cmp_c01.oc1."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        fs::remove_all(folder);
        fs::remove(home.Sub("elsewhere.oc1"));
        fs::create_directories(folder);
        c.Make();
        const auto before = Tree();
        TRecordingView view;
        // Two names a file: the fourteen names take seven files.
        Merge(3, view, -1, 1);
        EXPECT_FALSE(merged);
        EXPECT_EQ(view.Left, std::vector<std::string>{"C: " + c.Why});
        EXPECT_EQ(Tree(), before);
    }
}

// Only the user's own files are acted on. The table above gives a file another owner only when
// the tests run as root; here the run takes the user for another: the journal of a killed merge
// is then not one to act on, and nothing is touched.
TEST_F(SeriesMergeTest, FilesOfAnotherUserAreNotActedOn) {
    CutAfterJournal();
    const auto before = Tree();
    TSeriesMerge merge;
    merge.Prefix = Prefix;
    merge.Owner = CurrentUserId() + 1;
    std::string problem;
    EXPECT_FALSE(merge.Recover(problem));
    EXPECT_EQ(problem.rfind("The record of a merge cut short, cmp_c.merge, is not one to act "
                            "on:\rThe file cmp_c.merge belongs to another user.\r\r",
                            0),
              0u)
        << problem;
    EXPECT_EQ(Tree(), before);
}

// A file of another size than the journal gives is told apart by its size alone, however large:
// a sparse file of 8 GiB at a merged file's name is refused without a byte of it being read,
// and so is a journal giving a size no Companies file can have.
TEST_F(SeriesMergeTest, AFileOfAnotherSizeIsRefusedWithoutBeingRead) {
    const std::string folder = DataPaths[KindCompanies];
    const std::string merged = folder + "/cmp_c01.merging.oc1";
    constexpr off_t Huge = off_t{8} << 30;
    const auto sparse = [&] {
        fs::remove(merged);
        WriteFixture(merged, "");
        ASSERT_EQ(::truncate(merged.c_str(), Huge), 0);
    };
    const struct {
        const char* Case;
        std::function<void()> Plant;
        std::string Why;
    } cases[] = {
        {"a sparse file at the merged file's name", sparse,
         "names merged files that cannot take the place of the old files:\rThe merged file "
         "cmp_c01.merging.oc1 is not the one the merge wrote."},
        {"the same with the journal giving its size",
         [&] {
             sparse();
             const std::vector<std::string> lines = ReadLines(folder + "/cmp_c.merge");
             WriteFixture(folder + "/cmp_c.merge",
                          lines[0] + "\n" + lines[1] + "\n" + lines[2] + "\n" + "new\t" +
                              "cmp_c01.merging.oc1\tcmp_c01.oc1\t" + std::to_string(Huge) +
                              lines[3].substr(lines[3].rfind('\t')) + "\n" + lines[4] + "\n");
         },
         "holds a line that a merge does not write there:\rnew cmp_c01.merging.oc1 "
         "cmp_c01.oc1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        fs::remove_all(folder);
        fs::create_directories(folder);
        CutAfterJournal();
        c.Plant();
        const std::uintmax_t before = SealBytesRead();
        std::string problem;
        EXPECT_FALSE(Recover(problem));
        EXPECT_EQ(problem.rfind("The record of a merge cut short, cmp_c.merge, " + c.Why, 0), 0u)
            << problem;
        EXPECT_LT(SealBytesRead() - before, std::uintmax_t{1} << 20);
        EXPECT_EQ(fs::file_size(merged), static_cast<std::uintmax_t>(Huge));
    }
}

// Each journal is judged on its own: beside a journal refused, in either order, a sound one is
// finished. The refused letter's files, its merged files among them, stay as they were; a merged
// file of a letter without a journal goes.
TEST_F(SeriesMergeTest, ASoundJournalIsFinishedBesideARefusedOne) {
    const std::string folder = DataPaths[KindCompanies];
    const auto in = [&](const std::string& name) { return folder + "/" + name; };
    for (const char refusedLetter : {'c', 'd'}) {
        SCOPED_TRACE(std::string("refused ") + refusedLetter);
        fs::remove_all(folder);
        fs::remove_all(home.Sub("aside"));
        fs::create_directories(folder);
        CutAfterJournal();
        fs::rename(folder, home.Sub("aside"));
        fs::create_directories(folder);
        CutOneFileAfterJournal();
        for (const auto& entry : fs::directory_iterator(home.Sub("aside")))
            fs::rename(entry.path(), in(entry.path().filename().string()));
        WriteFixture(in("cmp_e01.merging.oc1"), "left before its journal");
        const bool cRefused = refusedLetter == 'c';
        if (cRefused)
            MakeSeriesFile('c', 2, Names("Changed", 3));
        else
            WriteFixture(in("cmp_d01.merging.oc1"), "planted");
        const int soundLetter = cRefused ? 4 : 3;
        const TSnapshot sound = Snapshot({soundLetter});
        std::map<std::string, std::string> refused;
        for (const auto& [path, what] : Tree())
            if (fs::path(path).filename().string().rfind(std::string("cmp_") + refusedLetter, 0) ==
                0)
                refused[path] = what;
        std::string problem;
        EXPECT_FALSE(Recover(problem));
        EXPECT_EQ(problem,
                  std::string("The record of a merge cut short, cmp_") + refusedLetter +
                      ".merge, names merged files that cannot take the place of the old files:\r" +
                      (cRefused ? "The old file cmp_c02.oc1 is not the one the merge read."
                                : "The merged file cmp_d01.merging.oc1 is not the one the merge "
                                  "wrote.") +
                      "\r\rNothing was renamed or deleted on its word. Check the files of the "
                      "series in " +
                      folder + ", then delete that record.");
        std::map<std::string, std::string> after;
        for (const auto& [path, what] : Tree())
            if (refused.count(path) != 0) after[path] = what;
        EXPECT_EQ(after, refused);
        const std::vector<std::string> soundFiles =
            cRefused ? std::vector<std::string>{"cmp_d01.oc1"}
                     : std::vector<std::string>{"cmp_c01.oc1", "cmp_c02.oc1"};
        for (const std::string& file : Files()) {
            if (file[4] == refusedLetter) continue;
            EXPECT_NE(std::find(soundFiles.begin(), soundFiles.end(), file), soundFiles.end())
                << file;
        }
        EXPECT_EQ(Snapshot({soundLetter}), sound);
    }
}

// A merged file's name the recovery cannot clear (a folder under it, or another user's file) is
// named, with why and what the user can do, and left as it is; a sound journal beside it is
// finished all the same.
TEST_F(SeriesMergeTest, AMergedFileThatCannotBeRemovedIsNamedWithWhy) {
    const std::string folder = DataPaths[KindCompanies];
    const std::string stray = folder + "/cmp_e01.merging.oc1";
    const struct {
        const char* Case;
        std::function<void()> Plant;
        bool Stranger; // the run takes the user for another
        std::string Why;
    } cases[] = {
        {"a folder", [&] { WriteFixture(stray + "/inside", "kept"); }, false,
         "cmp_e01.merging.oc1 is a folder, not a file."},
        {"an empty folder", [&] { fs::create_directories(stray); }, false,
         "cmp_e01.merging.oc1 is a folder, not a file."},
        {"another user's file", [&] { WriteFixture(stray, "not the user's"); }, true,
         "The file cmp_e01.merging.oc1 belongs to another user."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        fs::remove_all(folder);
        fs::create_directories(folder);
        if (!c.Stranger) CutOneFileAfterJournal();
        c.Plant();
        const auto before = Tree();
        TSeriesMerge merge;
        merge.Prefix = Prefix;
        if (c.Stranger) merge.Owner = CurrentUserId() + 1;
        std::string problem;
        EXPECT_FALSE(merge.Recover(problem));
        EXPECT_EQ(problem, "A merged file left by a merge cut short, cmp_e01.merging.oc1, cannot "
                           "be removed:\r" +
                               c.Why +
                               "\r\rNo file of the series was changed on its account. Remove it "
                               "from " +
                               folder +
                               " (or have its owner do so): until then no files of the letter E "
                               "are merged.");
        EXPECT_TRUE(fs::exists(stray));
        const auto after = Tree();
        for (const auto& [path, what] : before) {
            if (path.find("cmp_e01") == std::string::npos) continue;
            EXPECT_EQ(after.count(path) != 0 ? after.at(path) : "", what) << path;
        }
        if (!c.Stranger) {
            EXPECT_EQ(Files(), (std::vector<std::string>{"cmp_d01.oc1", "cmp_e01.merging.oc1"}));
        }
    }
}

// A name that something took after the files were looked at is never renamed over: the old
// file's backup name, or a new series name the merge gives a merged file. The merge stops there
// and says why; no file is lost, and once the file in the way is gone the merge is finished.
TEST_F(SeriesMergeTest, ANameTakenBeforeTheRenamesIsNotReplaced) {
    const std::string folder = DataPaths[KindCompanies];
    const struct {
        const char* Case;
        int Letter;
        std::function<void()> Make;
        std::string Taken, Going;
        std::initializer_list<int> Letters;
        std::vector<std::string> Merged;
    } cases[] = {
        {"an old file's backup name",
         3,
         [&] {
             for (int n = 1; n <= 3; ++n)
                 MakeSeriesFile('c', n, Names("Crane " + std::to_string(n), 3));
         },
         "cmp_c02.oc1.premerge",
         "cmp_c02.oc1",
         {3},
         {"cmp_c01.oc1", "cmp_c02.oc1"}},
        {"a new '#' file's name",
         MergeAllLetters,
         [&] {
             MakeSeriesFile('a', 1, {"Acme", "3i Group", "Alpha", "&Co"});
         },
         "cmp_#01.oc1",
         "cmp_#01.merging.oc1",
         {0, 1},
         {"cmp_#01.oc1", "cmp_a01.oc1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        fs::remove_all(folder);
        fs::create_directories(folder);
        c.Make();
        const TSnapshot before = Snapshot(c.Letters);
        const std::string taken = folder + "/" + c.Taken;
        TRecordingView view;
        TSeriesMerge merge;
        merge.Prefix = Prefix;
        merge.NamesPerFile = 4;
        merge.BeforeRenames = [&] { WriteFixture(taken, "someone else's"); };
        merge.Run(c.Letter, view);
        EXPECT_FALSE(merge.Merged);
        EXPECT_EQ(view.Left, std::vector<std::string>{
                                 std::string(c.Letter == 3 ? "C" : "A") +
                                 ": The merged files could not take the places of the old ones:\r"
                                 "The file " +
                                 c.Taken + " stands where " + c.Going +
                                 " was to go, and was left as it is.\r\rNo file was lost. The "
                                 "merge is finished the next time the download list is shown, or "
                                 "files are merged."});
        EXPECT_EQ(ReadFixture(taken), "someone else's");
        Companies.NewFile();
        FileOpen[KindCompanies] = false;
        std::string problem;
        EXPECT_FALSE(Recover(problem));
        fs::remove(taken);
        EXPECT_TRUE(Recover(problem)) << problem;
        EXPECT_EQ(Files(), c.Merged);
        EXPECT_EQ(Snapshot(c.Letters), before);
    }
}

// The renames of the merge take a free name, and refuse a taken one leaving both files as they
// were: with the flag of the rename that keeps a taken name, and without it, as on a filesystem
// that refuses the flag.
TEST_F(SeriesMergeTest, TheMergesRenamesNeverReplaceAFile) {
    const std::string from = home.Sub("from.oc1");
    const std::string to = home.Sub("to.oc1");
    for (const auto rename : {RenameToFreeName, RenameToFreeNameWithoutFlag}) {
        for (const bool taken : {false, true}) {
            SCOPED_TRACE(taken ? "taken" : "free");
            fs::remove(to);
            WriteFixture(from, "merged");
            if (taken) WriteFixture(to, "someone else's");
            std::string why;
            EXPECT_EQ(rename(from, to, why), !taken);
            EXPECT_EQ(ReadFixture(to), taken ? "someone else's" : "merged");
            EXPECT_EQ(fs::exists(from), taken);
            EXPECT_EQ(why, taken ? "The file to.oc1 stands where from.oc1 was to go, and was left "
                                   "as it is."
                                 : "");
        }
    }
}

// Every file a journal names is looked at (its type, owner, who may change it, its size and its
// head) before a byte of any is hashed: a file of zeros of the sealed size, a huge one, or one
// others can change named last, each refuses the journal with nothing hashed and nothing touched.
TEST_F(SeriesMergeTest, AJournalNamingAFileOfNoUseIsRefusedBeforeAnyByteIsHashed) {
    const std::string folder = DataPaths[KindCompanies];
    const auto in = [&](const std::string& name) { return folder + "/" + name; };
    const auto zeros = [&](const std::string& name, std::uintmax_t size) {
        fs::remove(in(name));
        WriteFixture(in(name), "");
        ASSERT_EQ(::truncate(in(name).c_str(), static_cast<off_t>(size)), 0);
    };
    const struct {
        const char* Case;
        std::function<void()> Plant;
        std::string Why;
    } cases[] = {
        {"zeros of the merged file's size",
         [&] { zeros("cmp_c01.merging.oc1", fs::file_size(in("cmp_c01.merging.oc1"))); },
         "names merged files that cannot take the place of the old files:\rThe merged file "
         "cmp_c01.merging.oc1 is not the one the merge wrote."},
        {"zeros of the old file's size",
         [&] { zeros("cmp_c03.oc1", fs::file_size(in("cmp_c03.oc1"))); },
         "names merged files that cannot take the place of the old files:\rThe old file "
         "cmp_c03.oc1 is not the one the merge read."},
        {"25 MB of zeros the journal gives as a merged file",
         [&] {
             zeros("cmp_c01.merging.oc1", std::uintmax_t{25} << 20);
             std::string text = ReadFixture(in("cmp_c.merge"));
             const std::string line = ReadLines(in("cmp_c.merge"))[3];
             const std::string seal = SealOf(in("cmp_c01.merging.oc1"));
             text.replace(text.find(line), line.size(),
                          "new\tcmp_c01.merging.oc1\tcmp_c01.oc1\t" + seal);
             WriteFixture(in("cmp_c.merge"), text);
         },
         "holds a line that a merge does not write there:\rnew cmp_c01.merging.oc1 cmp_c01.oc1"},
        {"the last old file open to other users",
         [&] {
             fs::permissions(in("cmp_c03.oc1"), fs::perms::others_write, fs::perm_options::add);
         },
         "names merged files that cannot take the place of the old files:\rThe file "
         "cmp_c03.oc1 can be changed by other users."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        fs::remove_all(folder);
        fs::create_directories(folder);
        CutAfterJournal();
        c.Plant();
        const auto before = Tree();
        const std::uintmax_t hashed = SealBytesRead();
        std::string problem;
        EXPECT_FALSE(Recover(problem));
        EXPECT_EQ(problem.rfind("The record of a merge cut short, cmp_c.merge, " + c.Why, 0), 0u)
            << problem;
        EXPECT_EQ(SealBytesRead() - hashed, 0u);
        EXPECT_EQ(Tree(), before);
    }
}

// What checking a journal hashes is bounded by what its files hold by its own account: each file
// is hashed once however often the journal names it, and merged files said to hold more names
// than the old files have room for are refused unread.
TEST_F(SeriesMergeTest, AJournalsHashingIsBoundedByWhatItsFilesHold) {
    const std::string folder = DataPaths[KindCompanies];
    CutOneFileAfterJournal();
    const std::uintmax_t files =
        fs::file_size(folder + "/cmp_d01.oc1") + fs::file_size(folder + "/cmp_d01.merging.oc1");
    const std::uintmax_t hashed = SealBytesRead();
    std::string problem;
    EXPECT_TRUE(Recover(problem)) << problem;
    EXPECT_LE(SealBytesRead() - hashed, files);

    fs::remove_all(folder);
    fs::create_directories(folder);
    CutAfterJournal();
    const std::vector<std::string> lines = ReadLines(folder + "/cmp_c.merge");
    const std::string digest = lines[3].substr(lines[3].rfind('\t'));
    // A merged file of 500 names, from old files of three names each.
    const std::string full = std::to_string(160 + 5250 + 500 * (26328 + 8));
    WriteFixture(folder + "/cmp_c.merge", lines[0] + "\n" + lines[1] + "\n" + lines[2] + "\n" +
                                              "new\tcmp_c01.merging.oc1\tcmp_c01.oc1\t" + full +
                                              digest + "\n" + lines[4] + "\n");
    const auto before = Tree();
    const std::uintmax_t start = SealBytesRead();
    EXPECT_FALSE(Recover(problem));
    EXPECT_EQ(problem.rfind("The record of a merge cut short, cmp_c.merge, names merged files of "
                            "more names than its old files have room for.",
                            0),
              0u)
        << problem;
    EXPECT_EQ(SealBytesRead() - start, 0u);
    EXPECT_EQ(Tree(), before);
}

// A merged file's name that another user holds stops only the letter whose names it takes:
// merging 'a', or every letter, goes on beside hundreds of them of the letters L and Q, which are
// left as they stand; one message names a few and counts the rest.
TEST_F(SeriesMergeTest, StrayNamesOfOtherLettersDoNotStopALettersMerge) {
    const std::string folder = DataPaths[KindCompanies];
    for (const int letter : {1, MergeAllLetters}) {
        SCOPED_TRACE(letter);
        fs::remove_all(folder);
        fs::create_directories(folder);
        MakeSeriesFile('a', 1, Names("Apple", 3));
        MakeSeriesFile('a', 2, Names("Apricot", 3));
        MakeSeriesFile('q', 1, Names("Quince", 2));
        std::vector<std::string> strays;
        for (const char l : {'l', 'q'})
            for (int n = 1; n <= LastSeriesNumber; ++n) {
                char name[32];
                std::snprintf(name, sizeof name, "cmp_%c%02d.merging.oc1", l, n);
                strays.push_back(name);
                WriteFixture(folder + "/" + name, "another user's");
            }
        const TSnapshot a = Snapshot({1});
        const std::string q01 = SealOf(folder + "/cmp_q01.oc1");
        TSeriesMerge merge;
        merge.Prefix = Prefix;
        merge.Owner = CurrentUserId() + 1; // the strays are another user's
        TRecordingView view;
        merge.Run(letter, view);
        EXPECT_TRUE(merge.Merged);
        EXPECT_EQ(SeriesFilesOfLetter(Prefix, 1),
                  std::vector<std::string>{SeriesFilePath(Prefix, 1, 1)});
        EXPECT_EQ(Snapshot({1}), a);
        EXPECT_EQ(SealOf(folder + "/cmp_q01.oc1"), q01);
        for (const std::string& stray : strays)
            EXPECT_TRUE(fs::exists(folder + "/" + stray)) << stray;
        ASSERT_EQ(view.Left.size(), 1u);
        EXPECT_EQ(view.Left[0],
                  "L, Q: 196 merged files left by a merge cut short cannot be removed:\r"
                  "    The file cmp_l01.merging.oc1 belongs to another user.\r"
                  "    The file cmp_l02.merging.oc1 belongs to another user.\r"
                  "    The file cmp_l03.merging.oc1 belongs to another user.\r"
                  "    The file cmp_l04.merging.oc1 belongs to another user.\r"
                  "    The file cmp_l05.merging.oc1 belongs to another user.\r"
                  "    and 191 more.\r\r"
                  "No file of the series was changed on their account. Remove them from " +
                      folder +
                      " (or have their owner do so): until then no files of the letters L, Q "
                      "are merged.");
    }
}
