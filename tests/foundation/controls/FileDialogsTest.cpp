// The file dialogs as the program asks them: a save dialog keeps every character of the name
// typed and names the file by the type shown in its list.

#include <filesystem>

#include <gtest/gtest.h>

#include <QFileDialog>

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

// Every character typed stays; the type's extension follows unless the name ends in one of its
// extensions. Under "Any file" a name with an extension of its own keeps it.
TEST(FileDialogsTest, ANameKeepsWhatWasTypedAndEndsInTheTypesExtension) {
    const struct {
        const char* name;
        const char* extensions;
        const char* named;
    } cases[] = {
        {"VOD.L", "csv", "VOD.L.csv"},
        {"BT.A", "jpg", "BT.A.jpg"},
        {"VOD.csv", "csv", "VOD.csv"},
        {"report.TSV", "tsv", "report.TSV"},
        {"dot.", "ac7", "dot.ac7"},
        {"VODL.txt", "jpg", "VODL.txt.jpg"},
        {"chart.bmp", "jpg", "chart.bmp.jpg"},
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
        const QStringList extensions =
            *c.extensions ? QString(c.extensions).split(',') : QStringList();
        EXPECT_EQ(FromQString(NameForType(c.name, extensions, "gif")), c.named) << c.name;
    }
    EXPECT_EQ(FromQString(NameForType("chart", {}, "")), "chart");
}

TEST(FileDialogsTest, ChangingTheTypeReplacesOnlyAnExtensionOfTheListsTypes) {
    const struct {
        const char* name;
        int type;
        const char* named;
    } cases[] = {
        {"VOD.L", Csv, "VOD.L"},
        {"report.rtf", Csv, "report.csv"},
        {"report.RTF", Tsv, "report.tsv"},
        {"VOD.L.rtf", Csv, "VOD.L.csv"},
        {"notes.txt", Csv, "notes.txt"},
        {"report.csv", AnyReport, "report.csv"},
        {"dot.", Csv, "dot."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FromQString(NameAfterTypeChange(c.name, Reports, c.type)), c.named) << c.name;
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
