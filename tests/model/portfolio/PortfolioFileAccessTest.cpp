#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "Globals.h"
#include "OtherAccounts.h"
#include "Portfolio.h"
#include "TempHome.h"

namespace {

namespace fs = std::filesystem;

constexpr gid_t Club = 4400;
constexpr uid_t User = 4411;
constexpr uid_t Member = 4412;

// What the user does between reading the portfolio and saving it, or what another member does
// meanwhile (with a file it made beforehand, which the user's rename puts at the name).
enum class TMeanwhile {
    Nothing,
    SavedOnce,        // the user saves, then another member puts its own file at the name
    MembersFileThere, // another member puts its own file at the name
    SecondName,       // the file gets a second name (a member's link, or a save keeping a version)
    SavedAsOther,     // the user saves under another name, where a member's file stands
};

struct TCase {
    const char* name;
    mode_t folderMode;
    gid_t folderGroup;
    uid_t readOwner;
    gid_t readGroup;
    unsigned readMode;
    TMeanwhile meanwhile;
    unsigned membersMode; // of the file the member puts at the name
    gid_t membersGroup;
    const char* saved; // owner:group:mode of the file saved
};

} // namespace

// A portfolio knows the file it was read from. A save takes the group's bits and the group only
// from that file, or from a file of the user's own at the name: a file another member has put at
// the name since passes on nothing beyond the user's file-creation mask, whatever group it has,
// and a second name the file has when it is saved changes nothing. A club's file read and saved
// stays the club's, also after another member saved over it meanwhile.
TEST(PortfolioFileAccess, ASaveKeepsTheModeAndGroupOfTheFileReadNotOfOneAnotherMemberPutThere) {
    if (!CanPlayAccounts()) GTEST_SKIP() << "playing two members of a club takes root";
    const std::vector<TCase> cases = {
        {"own file, a member's club file put at the name", 02775, Club, User, Club, 0600,
         TMeanwhile::SavedOnce, 0660, Club, "4411:4400:0600"},
        {"own file, a member's file open to all put at the name", 02775, Club, User, Club, 0600,
         TMeanwhile::SavedOnce, 0666, Club, "4411:4400:0600"},
        {"own file in a folder open to all, a member's file given the club", 0777, Member, User,
         User, 0600, TMeanwhile::SavedOnce, 0660, Club, "4411:4411:0600"},
        {"club file read and saved", 02775, Club, Member, Club, 0660, TMeanwhile::Nothing, 0, 0,
         "4411:4400:0660"},
        {"club file another member saved over since", 02775, Club, Member, Club, 0660,
         TMeanwhile::MembersFileThere, 0660, Club, "4411:4400:0660"},
        {"club file with a second name at the save", 02775, Club, Member, Club, 0660,
         TMeanwhile::SecondName, 0, 0, "4411:4400:0660"},
        {"own club file with a second name at the save", 0775, Club, User, Club, 0664,
         TMeanwhile::SecondName, 0, 0, "4411:4400:0664"},
        {"saved under another name, over a member's club file", 02775, Club, User, Club, 0600,
         TMeanwhile::SavedAsOther, 0660, Club, "4411:4400:0600"},
    };
    TTempHome home;
    ::chmod(home.Path().c_str(), 0755);
    const TAccount user{User, {User, Club}, 077};
    int n = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = home.Sub("club" + std::to_string(++n));
        fs::create_directories(folder);
        ASSERT_TRUE(GiveFile(folder, 0, c.folderGroup, c.folderMode));
        const std::string path = folder + "/mine.ac7";
        const std::string theirs = folder + "/theirs.ac7";
        const std::string other = folder + "/other.ac7";
        {
            TPortfolio maker(TPortfolio::TOwnFileState{});
            maker.InitEmpty();
            ASSERT_EQ(maker.SaveToFile(path), 0);
            ASSERT_EQ(maker.SaveToFile(theirs), 0);
        }
        ASSERT_TRUE(GiveFile(path, c.readOwner, c.readGroup, c.readMode));
        ASSERT_TRUE(GiveFile(theirs, Member, c.membersGroup, c.membersMode));
        if (c.meanwhile == TMeanwhile::SavedAsOther) fs::rename(theirs, other);

        const std::string result = AsAccount(user, [&] {
            TPortfolio doc(TPortfolio::TOwnFileState{});
            if (!doc.LoadFromFile(path)) return std::string("not read");
            switch (c.meanwhile) {
            case TMeanwhile::Nothing:
                break;
            case TMeanwhile::SavedOnce:
                if (doc.SaveToFile(path) != 0) return std::string("first save failed");
                [[fallthrough]];
            case TMeanwhile::MembersFileThere:
                ::rename(theirs.c_str(), path.c_str());
                break;
            case TMeanwhile::SecondName:
                ::link(path.c_str(), (path + ".link").c_str());
                break;
            case TMeanwhile::SavedAsOther:
                break;
            }
            const std::string& saved = c.meanwhile == TMeanwhile::SavedAsOther ? other : path;
            const int status = doc.SaveToFile(saved);
            return std::to_string(status) + " " + OwnerGroupMode(saved);
        });
        EXPECT_EQ(result, std::string("0 ") + c.saved);
    }
}
