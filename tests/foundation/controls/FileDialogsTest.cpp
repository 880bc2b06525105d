// The file dialogs as the program asks them: a save dialog keeps every character of the name
// typed and names the file by the type shown in its list.

#include <filesystem>

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QTest>

#include "FileDialogs.h"
#include "ModalDialogs.h"
#include "QtText.h"
#include "SaveDialogSteps.h"
#include "TempHome.h"

namespace fs = std::filesystem;

namespace {

const char* const Pictures =
    "JPEG file  (*.jpg)|*.jpg|Graphics Interchange Format file  (*.gif)|*.gif|Portable Network "
    "Graphics file  (*.png)|*.png|Bitmap file  (*.bmp)|*.bmp|Any file  (*.*)|*.*";
const char* const Reports =
    "Rich text file  (*.rtf)|*.rtf|Hypertext file  (*.htm)|*.htm|Plain text file  "
    "(*.rpt)|*.rpt|Tab separated file  (*.tsv)|*.tsv|Comma separated file  (*.csv)|*.csv|Any "
    "file  (*.*)|*.*";
constexpr int Rtf = 0, Tsv = 3, Csv = 4, AnyReport = 5;
constexpr int Jpeg = 0, AnyPicture = 4;

std::string Joined(const QStringList& list) {
    return FromQString(list.join(','));
}

} // namespace

TEST(FileDialogsTest, ATypeNamesItsExtensionsAndAnyFileNone) {
    const struct {
        const char* filters;
        int index;
        const char* extensions;
    } cases[] = {
        {Pictures, 0, "jpg"},
        {Pictures, 3, "bmp"},
        {Pictures, 4, ""}, // any file
        {Pictures, 5, ""}, // no such type
        {Pictures, -1, ""},
        {"Companies file  (*.pr5;*.pr4)|*.pr5;*.pr4|", 0, "pr5,pr4"},
        {"Every file|*|", 0, ""},
        {"Old files|*.a?7|", 0, ""},
        {"", 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Joined(TypeExtensionsOf(c.filters, c.index)), c.extensions)
            << c.filters << " " << c.index;
}

// Every character typed stays. A name ending in the extension of any of the dialog's types
// keeps it: the user chose that type by typing it. Any other name takes the shown type's
// extension; under "Any file" a name with an extension of its own keeps it.
TEST(FileDialogsTest, ANameKeepsWhatWasTypedAndEndsInAnOfferedExtension) {
    const QStringList offered{"jpg", "gif", "png", "bmp", "csv", "tsv", "pr5", "pr4"};
    const struct {
        const char* name;
        const char* shown;
        const char* named;
    } cases[] = {
        {"VOD.L", "csv", "VOD.L.csv"},
        {"BT.A", "jpg", "BT.A.jpg"},
        {"VOD.csv", "csv", "VOD.csv"},
        {"report.TSV", "tsv", "report.TSV"},
        {"report.csv", "tsv", "report.csv"},
        {"chart.png", "jpg", "chart.png"},
        {"chart.BMP", "jpg", "chart.BMP"},
        {"club.2024", "csv", "club.2024.csv"},
        {"dot.", "jpg", "dot.jpg"},
        {"VODL.txt", "jpg", "VODL.txt.jpg"},
        {"VOD.L [CGT]", "jpg", "VOD.L [CGT].jpg"},
        {"old.PR4", "pr5,pr4", "old.PR4"},
        {"chart", "jpg", "chart.jpg"},
        {"", "jpg", ""},
        // Any file: the default only where the name has no extension.
        {"chart", "", "chart.gif"},
        {"VOD.L", "", "VOD.L"},
        {"chart.png", "", "chart.png"},
        {"VOD.L [CGT]", "", "VOD.L [CGT].gif"},
        {"Acme Inc.", "", "Acme Inc.gif"},
    };
    for (const auto& c : cases) {
        const QStringList shown = *c.shown ? QString(c.shown).split(',') : QStringList();
        EXPECT_EQ(FromQString(NameForType(c.name, shown, offered, "gif")), c.named) << c.name;
    }
    EXPECT_EQ(FromQString(NameForType("chart", {}, offered, "")), "chart");
}

TEST(FileDialogsTest, TheOfferedExtensionsAreThoseOfEveryTypeOnce) {
    EXPECT_EQ(Joined(ListExtensionsOf(Pictures)), "jpg,gif,png,bmp");
    EXPECT_EQ(Joined(ListExtensionsOf("Portfolio file  (*.ac7)|*.ac7|Old file  (*.AC7;*.ac6)|"
                                      "*.AC7;*.ac6|Any file (*.*)|*.*")),
              "ac7,ac6");
}

TEST(FileDialogsTest, ChangingTheTypeReplacesOnlyAnOfferedExtension) {
    const QStringList offered = ListExtensionsOf(Reports) << "txt";
    const struct {
        const char* name;
        int type;
        const char* named;
    } cases[] = {
        {"VOD.L", Csv, "VOD.L"},
        {"report.rtf", Csv, "report.csv"},
        {"report.RTF", Tsv, "report.tsv"},
        {"VOD.L.rtf", Csv, "VOD.L.csv"},
        {"notes.txt", Csv, "notes.csv"},
        {"notes.text", Csv, "notes.text"},
        {"report.csv", AnyReport, "report.csv"},
        {"dot.", Csv, "dot."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            FromQString(NameAfterTypeChange(c.name, offered, TypeExtensionsOf(Reports, c.type))),
            c.named)
            << c.name;
}

// The user at the dialog: a type chosen before or after typing, Enter or the Save button.
TEST(FileDialogsTest, TheSaveDialogNamesTheFileByTheTypeShownWhateverTheNamesPoints) {
    TTempHome home;
    const fs::path folder = fs::path(home.Path()) / "misc";
    fs::create_directories(folder);
    const struct {
        const char* filters;
        const char* proposed;
        int typeFirst;     // -1: the type shown at the start
        const char* typed; // nullptr: the proposed name as it stands
        int typeAfter;     // -1: none chosen after typing
        bool enter;
        const char* saved;
    } cases[] = {
        {Reports, "report", Csv, "VOD.L", -1, true, "VOD.L.csv"},
        {Reports, "report", Csv, "VOD.L", -1, false, "VOD.L.csv"},
        {Reports, "report", -1, "VOD.L", Csv, true, "VOD.L.csv"},
        {Reports, "report", Rtf, "VOD.rtf", Csv, true, "VOD.csv"},
        {Reports, "report", Csv, "VOD.csv", -1, true, "VOD.csv"},
        {Reports, "report", Tsv, "dot.", -1, false, "dot.tsv"},
        {Reports, "report", AnyReport, "VOD.L", -1, true, "VOD.L"},
        {Reports, "report", AnyReport, "notes", -1, true, "notes.rtf"},
        // A typed extension of one of the types picks that type, whatever type is shown.
        {Reports, "report", Rtf, "report.csv", -1, true, "report.csv"},
        {Reports, "report", Rtf, "page.HTM", -1, false, "page.HTM"},
        {Reports, "report", Csv, "club.2024", -1, true, "club.2024.csv"},
        {Reports, "report", Rtf, "trail.", -1, true, "trail.rtf"},
        {Pictures, "chart", Jpeg, "chart.png", -1, true, "chart.png"},
        {Pictures, "chart", Jpeg, "chart.png", -1, false, "chart.png"},
        {Pictures, "chart", Jpeg, "BT.A", -1, true, "BT.A.jpg"},
        {Pictures, "VODL.txt", -1, nullptr, -1, true, "VODL.txt.jpg"},
        {Pictures, "VODL.txt", AnyPicture, nullptr, -1, false, "VODL.txt"},
    };
    for (const auto& c : cases) {
        TFileDialogSpec spec;
        spec.Title = "Save (print) to file";
        spec.FilterList = c.filters;
        spec.DefaultExtension = c.filters == Reports ? "rtf" : "gif";
        spec.Folder = folder.string();
        spec.FileName = c.proposed;
        WhenModal<QFileDialog>([&c](QFileDialog* dialog) {
            if (c.typeFirst >= 0) ChooseFileType(dialog, c.typeFirst);
            if (c.typed) TypeFileName(dialog, c.typed);
            if (c.typeAfter >= 0) ChooseFileType(dialog, c.typeAfter);
            if (c.enter)
                PressEnterInFileName(dialog);
            else
                PressSaveButton(dialog);
            if (dialog->isVisible()) dialog->reject();
        });
        EXPECT_EQ(AskSaveFileName(nullptr, spec), (folder / c.saved).string())
            << (c.typed ? c.typed : c.proposed) << " " << c.typeFirst << " " << c.typeAfter;
    }
}

// Enter where the user picks a folder or the type chooses it there: the dialog stays open and
// saves nothing. In the file list Enter opens the folder chosen.
TEST(FileDialogsTest, EnterInTheFolderListsOrTheTypesChoosesThereAndSavesNothing) {
    TTempHome home;
    const fs::path folder = fs::path(home.Path()) / "misc";
    fs::create_directories(folder / "sub");
    const struct {
        const char* part;
        const char* openedIn; // the folder shown after Enter
    } cases[] = {{"sidebar", "misc"},
                 {"lookInCombo", "misc"},
                 {"fileTypeCombo", "misc"},
                 {"listView", "sub"}};
    for (const auto& c : cases) {
        TFileDialogSpec spec;
        spec.Title = "Save (print) to file";
        spec.FilterList = Reports;
        spec.Folder = folder.string();
        bool stayed = false;
        std::string shown;
        WhenModal<QFileDialog>([&](QFileDialog* dialog) {
            TypeFileName(dialog, "kept.csv");
            if (std::string(c.part) == "listView") {
                // The folder "sub", once the list has read it, is the one chosen there.
                auto* list = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
                const auto rows = [list] { return list->model()->rowCount(list->rootIndex()); };
                EXPECT_TRUE(QTest::qWaitFor([&] { return rows() > 0; }));
                list->setCurrentIndex(list->model()->index(0, 0, list->rootIndex()));
            }
            PressEnterIn(dialog, c.part);
            stayed = dialog->isVisible();
            shown = fs::path(FromQString(dialog->directory().absolutePath())).filename().string();
            if (stayed) dialog->reject();
        });
        EXPECT_EQ(AskSaveFileName(nullptr, spec), "") << c.part;
        EXPECT_TRUE(stayed) << c.part;
        EXPECT_EQ(shown, c.openedIn) << c.part;
        EXPECT_FALSE(fs::exists(folder / "kept.csv")) << c.part;
    }
}
