#include "HelpTopic.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include <QUrl>

#include "Fixtures.h"
#include "Folders.h"
#include "OpenedPages.h"
#include "ScriptedMessageBox.h"

namespace fs = std::filesystem;

namespace {

// The program as if installed in a folder of the test's home, for as long as it lives.
class TInstalledProgram {
public:
    TInstalledProgram() { SetProgramFolder(std::string(std::getenv("HOME")) + "/prog/quintrel"); }
    ~TInstalledProgram() { SetProgramFolder(""); }
    TInstalledProgram(const TInstalledProgram&) = delete;
    TInstalledProgram& operator=(const TInstalledProgram&) = delete;
};

} // namespace

TEST(HelpTopic, OpensTheProgramsOwnPageOfTheContextAndSaysWhenItIsMissing) {
    TInstalledProgram installed;
    TOpenedPages opened;
    const std::string page = AddBackslash(HelpPath()) + "1065.htm";
    WriteFixture(page, "<html></html>");
    TScriptedMessageBox box({mrOk});

    ShowHelpTopic(1065);
    ASSERT_EQ(opened.Pages.size(), 1u);
    EXPECT_EQ(opened.Pages[0], QUrl::fromLocalFile(QString::fromStdString(page)));
    EXPECT_EQ(box.Count(), 0u);

    // No topic of its own: the contents.
    const std::string contents = AddBackslash(HelpPath()) + "index.htm";
    WriteFixture(contents, "<html></html>");
    ShowHelpTopic(0);
    ASSERT_EQ(opened.Pages.size(), 2u);
    EXPECT_EQ(opened.Pages[1], QUrl::fromLocalFile(QString::fromStdString(contents)));

    ShowHelpTopic(8815);
    EXPECT_EQ(opened.Pages.size(), 2u);
    EXPECT_EQ(box.Headings(), std::vector<std::string>{"Help Not Installed"});
    EXPECT_NE(box.Last().Message.find(HelpPath()), std::string::npos);
}
