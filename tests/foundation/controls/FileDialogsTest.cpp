// The desktop's file dialogs as the program asks them: a save dialog names the file with the
// extension of the type chosen in its list.

#include <filesystem>

#include <gtest/gtest.h>

#include <QFileDialog>

#include "FileDialogs.h"
#include "ModalDialogs.h"
#include "QtText.h"
#include "TempHome.h"

namespace fs = std::filesystem;

namespace {

const char* const Pictures =
    "JPEG file  (*.jpg)|*.jpg|Graphics Interchange Format file  (*.gif)|*.gif|Portable Network "
    "Graphics file  (*.png)|*.png|Bitmap file  (*.bmp)|*.bmp|Any file  (*.*)|*.*";

} // namespace

TEST(FileDialogsTest, ASaveTakesTheExtensionOfTheTypeChosenAndTheDefaultForAnyFile) {
    const struct {
        const char* filters;
        int index;
        const char* extension;
    } cases[] = {
        {Pictures, 0, "jpg"},
        {Pictures, 1, "gif"},
        {Pictures, 3, "bmp"},
        {Pictures, 4, "gif"}, // any file
        {Pictures, 5, "gif"}, // no such type
        {Pictures, -1, "gif"},
        {"Companies file  (*.pr5;*.pr4)|*.pr5;*.pr4|", 0, "pr5"},
        {"Every file|*|", 0, "gif"},
        {"Old files|*.a?7|", 0, "gif"},
        {"", 0, "gif"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SaveExtensionOf(c.filters, c.index, "gif"), c.extension)
            << c.filters << " " << c.index;
}

TEST(FileDialogsTest, ANameWithoutARealExtensionGetsTheTypes) {
    const struct {
        const char* name;
        const char* named;
    } cases[] = {
        {"chart", "chart.jpg"},
        {"chart.png", "chart.png"},
        {"report.TSV", "report.TSV"},
        {"VOD.L [CGT]", "VOD.L [CGT].jpg"},
        {"Acme Inc.", "Acme Inc..jpg"},
        {"Acme (UK).", "Acme (UK)..jpg"},
        {"a.b c", "a.b c.jpg"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NameWithExtension(c.name, "jpg").toStdString(), c.named) << c.name;
    EXPECT_EQ(NameWithExtension("chart", "").toStdString(), "chart");
}

// The user picks a type (as the dialog shows it), types a name and saves: a name without an extension gets the type's,
// "Any file" the default one, and a name with an extension keeps it.
TEST(FileDialogsTest, TheSaveDialogNamesTheFileByTheTypeShown) {
    TTempHome home;
    const fs::path folder = fs::path(home.Path()) / "misc";
    fs::create_directories(folder);
    const struct {
        const char* type;
        const char* typed;
        const char* saved;
    } cases[] = {
        {"JPEG file (*.jpg)", "chart", "chart.jpg"},
        {"Portable Network Graphics file (*.png)", "chart", "chart.png"},
        {"Any file (*.*)", "chart", "chart.gif"},
        {"JPEG file (*.jpg)", "chart.bmp", "chart.bmp"},
        {"", "chart", "chart.jpg"}, // the first type shows at the start
        {"Any file (*.*)", "VOD.L [CGT]", "VOD.L [CGT].gif"},
    };
    for (const auto& c : cases) {
        TFileDialogSpec spec;
        spec.Title = "Save (print) chart to file";
        spec.FilterList = Pictures;
        spec.DefaultExtension = "gif";
        spec.Folder = folder.string();
        spec.FileName = "proposed";
        WhenModal<QFileDialog>([&c](QFileDialog* dialog) {
            if (*c.type) dialog->selectNameFilter(c.type);
            dialog->selectFile(c.typed);
            static_cast<QDialog*>(dialog)->accept();
        });
        EXPECT_EQ(AskSaveFileName(nullptr, spec), (folder / c.saved).string()) << c.type;
    }
}
