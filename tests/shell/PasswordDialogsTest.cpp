/*
 * Tests the stored program password and the two dialogs that ask for it and set it. The first
 * tests call the password functions directly and look at the record file: its text, its
 * permissions and the state read from it. The dialog tests seed that same record, drive the
 * widgets by object name, and check the dialog's result, the message boxes raised and what the
 * record holds afterwards. The round count and the save hook outlive a test, so the base fixture
 * resets both.
 */
#include "PasswordDialogs.h"

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "DialogTestKit.h"
#include "Fixtures.h"
#include "GeneralSwitch.h"
#include "MessageBox.h"
#include "ProgramPassword.h"
#include "SafeFile.h"
#include "ScriptedMessageBox.h"
#include "TempHome.h"

namespace fs = std::filesystem;

namespace {

class PasswordTest : public ::testing::Test {
protected:
    void SetUp() override { SetPasswordHashRoundsForTests(1000); }
    void TearDown() override {
        SetPasswordHashRoundsForTests(0);
        SetSaveFault(nullptr);
    }
    // Members of the derived fixtures are destroyed before these two, so a dialog left open by a
    // test goes first.
    TTempHome home;
    TScriptedMessageBox box;
};

TEST_F(PasswordTest, OnlyASaltedHashIsKeptAndItChecksTheFirstTwelveCharacters) {
    EXPECT_EQ(ReadPasswordState(), TPasswordState::None);
    EXPECT_EQ(SetPassword("Sixteen-letters!"), "");
    const std::string first = ReadFixture(PasswordRecordPath());
    EXPECT_EQ(first.find("Sixteen"), std::string::npos);
    EXPECT_EQ(fs::status(PasswordRecordPath()).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadPasswordState(), TPasswordState::Set);
    // "Sixteen-lett" is exactly twelve characters, so whatever follows it is ignored, while the
    // eleven of "Sixteen-let" and a different case fail.
    EXPECT_TRUE(CheckPassword("Sixteen-lett"));
    EXPECT_TRUE(CheckPassword("Sixteen-letters!"));
    EXPECT_TRUE(CheckPassword("Sixteen-lettXXXX"));
    EXPECT_FALSE(CheckPassword("Sixteen-let"));
    EXPECT_FALSE(CheckPassword("sixteen-lett"));

    // The same password again is kept under a fresh salt.
    EXPECT_EQ(SetPassword("Sixteen-lett"), "");
    EXPECT_NE(ReadFixture(PasswordRecordPath()), first);
    EXPECT_EQ(ClearPassword(), "");
    EXPECT_FALSE(fs::exists(PasswordRecordPath()));
    EXPECT_FALSE(PasswordInUse());
}

TEST_F(PasswordTest, TheRecordIsNeverReadableByOthersNotEvenWhileItIsWritten) {
    mode_t whileWritten = 0;
    // The hook only observes: returning 0 lets the save go on. It refers to a local variable, so
    // it must be cleared before another test saves; TearDown does that.
    SetSaveFault([&](TSaveStep step, const std::string& path) {
        struct stat info {};
        if (step == TSaveStep::Write && stat(path.c_str(), &info) == 0)
            whileWritten = info.st_mode & 0777;
        return 0;
    });
    // Under mask 022 a file created with 0666 would come out as 0644, so 0600 shows that the save
    // restricts it. The mask belongs to the whole process: a failing ASSERT before it is restored
    // would return early and leave it changed, hence EXPECT.
    const mode_t mask = umask(022);
    EXPECT_EQ(SetPassword("Secret"), "");
    EXPECT_EQ(whileWritten, 0600u);
    // A record that an older version left open to others is replaced by a private one.
    fs::permissions(PasswordRecordPath(), fs::perms(0644));
    // Without this reset the mode seen in the first save would satisfy the check below even if the
    // hook never ran.
    whileWritten = 0;
    EXPECT_EQ(SetPassword("Secret"), "");
    umask(mask);
    EXPECT_EQ(whileWritten, 0600u);
    EXPECT_EQ(fs::status(PasswordRecordPath()).permissions(), fs::perms(0600));
}

// A record of the program's layout asking for that many rounds.
std::string RecordWithRounds(long long rounds) {
    return "PBKDF2-HMAC-SHA256\r\n" + std::to_string(rounds) +
           "\r\n00112233445566778899aabbccddeeff\r\n"
           "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff\r\n";
}

TEST_F(PasswordTest, ARecordThatCannotBeCheckedCountsAsInUse) {
    // With the program's own round count this layout reads as Set, so the larger counts below are
    // refused for their rounds alone.
    WriteFixture(PasswordRecordPath(), RecordWithRounds(PasswordHashRounds));
    EXPECT_EQ(ReadPasswordState(), TPasswordState::Set);
    // Far more rounds than the program writes would hold up every start: damaged.
    for (const std::string& text :
         {std::string(), std::string("PBKDF2-HMAC-SHA256\r\n1000\r\n00\r\n00\r\n"),
          std::string("not a record"), RecordWithRounds(999999999999), RecordWithRounds(20000000),
          RecordWithRounds(PasswordHashRounds * 3LL)}) {
        // Even three times the normal count is refused. An unreadable record still counts as in
        // use and an empty entry fails, so emptying the file does not lift the password.
        WriteFixture(PasswordRecordPath(), text);
        EXPECT_EQ(ReadPasswordState(), TPasswordState::Unreadable) << text;
        EXPECT_TRUE(PasswordInUse());
        EXPECT_FALSE(CheckPassword(""));
    }
}

class EnterPasswordTest : public PasswordTest {
protected:
    void Open() {
        dialog = std::make_unique<TEnterPasswordDlg>();
        dialog->FailureDelaySeconds = 0;
        ShowActive(*dialog);
    }
    // Shows the dialog, which closes by itself before a user could type.
    void OpenClosing() {
        dialog = std::make_unique<TEnterPasswordDlg>();
        dialog->show();
        // Runs the event loop until the dialog has hidden itself or the wait times out, so a close
        // that comes from a queued event is seen too.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !dialog->isVisible(); }));
    }
    void Enter(const char* text) {
        auto* edit = Find<QLineEdit>(*dialog, "PasswordEdit");
        edit->setText(QString::fromLatin1(text));
        Click(Find<QPushButton>(*dialog, "OKBtn"));
    }
    std::unique_ptr<TEnterPasswordDlg> dialog;
};

TEST_F(EnterPasswordTest, WithoutAPasswordTheStartAsksNothing) {
    // Asking is switched on here, so the dialog accepts because there is no record, not because
    // the question is turned off.
    EXPECT_TRUE(TGenSwitch::Instance().AskProgramPassword());
    OpenClosing();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(box.Count(), 0u);
}

TEST_F(EnterPasswordTest, TheRightPasswordOpensAndWrongOnesAskToTryAgain) {
    ASSERT_EQ(SetPassword("Secret"), "");
    Open();
    EXPECT_TRUE(dialog->isVisible());
    // Answers are queued before the entry because the box comes up while the click is handled.
    box.Answer({mrYes});
    Enter("secret");
    EXPECT_EQ(box.Last().Heading, "Enter Password");
    EXPECT_TRUE(Find<QLineEdit>(*dialog, "PasswordEdit")->text().isEmpty());
    Enter("Secret");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(box.Count(), 1u);
}

TEST_F(EnterPasswordTest, FiveWrongEntriesOrANoEndTheStart) {
    ASSERT_EQ(SetPassword("Secret"), "");
    Open();
    // Four answers serve five entries: the first four each raise a box, and the fifth ends the
    // start without asking. That leaves four boxes against five tries.
    box.Answer({mrYes, mrYes, mrYes, mrYes});
    for (int i = 0; i < 5; ++i)
        Enter("wrong");
    EXPECT_EQ(box.Count(), 4u);
    EXPECT_EQ(dialog->Tries, 5);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(dialog->isVisible());

    Open();
    // The second Open made a new dialog, so this No comes after its first wrong entry and ends the
    // start at once.
    box.Answer({mrNo});
    Enter("wrong");
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

TEST_F(EnterPasswordTest, ARecordThatCannotBeCheckedStopsTheStartAndIsNamed) {
    for (const std::string& record : {std::string("damaged"), RecordWithRounds(20000000)}) {
        WriteFixture(PasswordRecordPath(), record);
        box.Answer({mrOk});
        OpenClosing();
        EXPECT_EQ(box.Last().Heading, "Cannot Find Password");
        EXPECT_EQ(box.Last().Message, "Cannot find existing password.\r\rThe password record [" +
                                          PasswordRecordPath() +
                                          "] is damaged or cannot be read.\r\rCannot run "
                                          "program.\r\rDeleting that file removes the password: "
                                          "see program manual for help.");
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
    }
    EXPECT_EQ(box.Count(), 2u);
}

class SetPasswordTest : public PasswordTest {
protected:
    void Open() {
        dialog = std::make_unique<TSetPasswordDlg>();
        ShowActive(*dialog);
    }
    void Type2(const char* first, const char* second) {
        Find<QLineEdit>(*dialog, "PasswordEdit1")->setText(QString::fromLatin1(first));
        Find<QLineEdit>(*dialog, "PasswordEdit2")->setText(QString::fromLatin1(second));
        Click(Find<QPushButton>(*dialog, "OKBtn"));
    }
    QGroupBox* Use() { return Find<QGroupBox>(*dialog, "UsePasswordBox"); }
    std::unique_ptr<TSetPasswordDlg> dialog;
};

TEST_F(SetPasswordTest, EntriesMustAgreeAndHaveFourCharacters) {
    Open();
    EXPECT_FALSE(Use()->isChecked());
    EXPECT_FALSE(Find<QLineEdit>(*dialog, "PasswordEdit1")->isEnabled());
    Use()->setChecked(true);
    // Qt emits clicked only for a user's action, not for setChecked, so the test emits it by hand
    // to have the dialog react.
    emit Use()->clicked(true);
    EXPECT_TRUE(Find<QLineEdit>(*dialog, "PasswordEdit1")->isEnabled());
    struct TCase {
        const char *first, *second, *heading;
    };
    for (const TCase& c :
         {TCase{"abc", "abd", "Password Not Correct"}, TCase{"abc", "abc", "Password Too Short"}}) {
        // "abc" and "abd" are both too short as well, yet the mismatch is what gets reported:
        // agreement is tested before length.
        box.Answer({mrOk});
        Type2(c.first, c.second);
        EXPECT_EQ(box.Last().Heading, c.heading);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(Find<QLineEdit>(*dialog, "PasswordEdit2")->text().isEmpty());
    }
    EXPECT_FALSE(PasswordInUse());
    // The two entries differ only after the twelfth character, so they count as equal.
    Type2("Sixteen-letters!", "Sixteen-lettXXXX");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(CheckPassword("Sixteen-lett"));
}

TEST_F(SetPasswordTest, UntickingRemovesThePasswordAndCancelChangesNothing) {
    ASSERT_EQ(SetPassword("Secret"), "");
    // Each save takes a fresh salt, so comparing the whole text would reveal even a new save of
    // the same password.
    const std::string record = ReadFixture(PasswordRecordPath());
    Open();
    EXPECT_TRUE(Use()->isChecked());
    Find<QLineEdit>(*dialog, "PasswordEdit1")->setText("Other1");
    Find<QLineEdit>(*dialog, "PasswordEdit2")->setText("Other1");
    Click(Find<QPushButton>(*dialog, "CancelBtn"));
    EXPECT_EQ(ReadFixture(PasswordRecordPath()), record);
    EXPECT_TRUE(CheckPassword("Secret"));
    Open();
    Use()->setChecked(false);
    emit Use()->clicked(false);
    Click(Find<QPushButton>(*dialog, "OKBtn"));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(PasswordInUse());
}

TEST_F(SetPasswordTest, AFailedWriteIsReportedAndTheDialogStaysOpen) {
    Open();
    Use()->setChecked(true);
    emit Use()->clicked(true);
    // Only the write step fails, with the errno value that the dialog turns into "The disc is
    // full."
    SetSaveFault(
        [](TSaveStep step, const std::string&) { return step == TSaveStep::Write ? ENOSPC : 0; });
    box.Answer({mrOk});
    Type2("Secret", "Secret");
    EXPECT_EQ(box.Last().Heading, "Password Not Saved");
    EXPECT_EQ(box.Last().Message, "The new password could not be saved.\r\rThe disc is full.");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(PasswordInUse());
}

} // namespace
