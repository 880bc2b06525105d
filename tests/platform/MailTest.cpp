/*
 * Checks how a list of name=value strings becomes a mail message and how that message is sent, at
 * two levels. The first tests hold a TMailRecorder, which stands in for the mail program and
 * records messages, logons and logoffs. The MailXdg tests use the xdg-email service itself, with a
 * shell script found through PATH in place of the tool. PATH belongs to the whole process, so a
 * TFakeXdgEmail has to exist before the send and be gone before the next one is built.
 */
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "Mail.h"
#include "MailRecorder.h"
#include "MailXdg.h"
#include "ScriptedMessageBox.h"
#include "TempHome.h"

namespace {

// Puts a stand-in xdg-email first on the search path for as long as it lives. The stand-in
// writes each argument it receives on a line of its own and exits with the given status.
class TFakeXdgEmail {
public:
    // The script opens its record with ">", so the file holds the arguments of the latest run
    // alone. An argument with a line break in it would read back as two lines.
    TFakeXdgEmail(const TTempHome& home, int exitStatus)
        : folder_(home.Sub("bin")), record_(home.Sub("args.txt")) {
        const std::string script =
            "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + record_ +
            "'\nexit " + std::to_string(exitStatus) + "\n";
        WriteFixture(folder_ + "/xdg-email", script);
        // A search of PATH passes over a file that may not be executed, so the script needs the
        // permission before it can be found.
        std::filesystem::permissions(folder_ + "/xdg-email", std::filesystem::perms::owner_all);
        if (const char* path = std::getenv("PATH")) savedPath_ = path;
        // The folder becomes the whole PATH, so an installed xdg-email cannot be picked up
        // instead. The old value is copied first because the pointer from getenv may not survive
        // setenv.
        setenv("PATH", folder_.c_str(), 1);
    }
    ~TFakeXdgEmail() {
        // The optional tells an unset PATH from an empty one, so a variable that was not there is
        // removed again.
        if (savedPath_)
            setenv("PATH", savedPath_->c_str(), 1);
        else
            unsetenv("PATH");
    }
    // A copy would put PATH back a second time, perhaps while another fake is in use.
    TFakeXdgEmail(const TFakeXdgEmail&) = delete;
    TFakeXdgEmail& operator=(const TFakeXdgEmail&) = delete;

    // Meaningful after a send, since it is the script that writes the record.
    std::vector<std::string> Arguments() const { return ReadLines(record_); }

private:
    std::string folder_;
    std::string record_;
    std::optional<std::string> savedPath_;
};

} // namespace

TEST(Mail, TheListBecomesTheMessage) {
    TMailRecorder mail;
    // The key To is recognised with its capital. Attachment numbers are tried from 0 upwards: 0 is
    // there, 1 is not, so number 2 is never reached.
    const int result = SendMailByMapi(
        {"subject=Quintrel 4", "To=someone@example.com", "body=Please see attached file.",
         "attachment0=/home/u/Reports/email.htm", "attachment2=/home/u/never.txt"});
    EXPECT_EQ(result, MailSuccess);
    // Stops the test here on a wrong count, since the next line takes element 0.
    ASSERT_EQ(mail.Sent.size(), 1u);
    const TMailMessage& sent = mail.Sent[0];
    EXPECT_EQ(sent.To, "someone@example.com");
    EXPECT_EQ(sent.Subject, "Quintrel 4");
    EXPECT_EQ(sent.Body, "Please see attached file.");
    // The numbers end at the first gap.
    ASSERT_EQ(sent.Attachments.size(), 1u);
    EXPECT_EQ(sent.Attachments[0].Path, "/home/u/Reports/email.htm");
    EXPECT_EQ(sent.Attachments[0].Name, "email.htm");
    // One entry for the one send: the windows were disabled while it ran, and the next line shows
    // them enabled afterwards.
    EXPECT_EQ(mail.SentWithWindowsDisabled, std::vector<bool>{true});
    EXPECT_TRUE(mail.WindowsEnabled);
    EXPECT_EQ(mail.Logons, 1);
    EXPECT_EQ(mail.Logoffs, 1);
}

TEST(Mail, EmptyValuesLeaveTheirPartsOut) {
    // A value starts after the first equals sign, so "subject=a=b" gives "a=b". An empty
    // attachment1 ends the numbering just as a missing one does, which leaves /a and drops /c.
    const TMailMessage message = MailMessageFromList(
        {"to=", "subject=a=b", "attachment0=/a", "attachment1=", "attachment2=/c"});
    EXPECT_EQ(message.To, "");
    EXPECT_EQ(message.Body, "");
    EXPECT_EQ(message.Subject, "a=b");
    ASSERT_EQ(message.Attachments.size(), 1u);
    EXPECT_EQ(message.Attachments[0].Path, "/a");
}

TEST(Mail, AFailedSendIsReturnedWithoutAMessageAndTheWindowsComeBack) {
    TMailRecorder mail;
    mail.SendResult = MailUserAbort;
    TScriptedMessageBox box;
    EXPECT_EQ(SendMailByMapi({"subject=x"}), MailUserAbort);
    // A send that fails after a good logon is reported through the result alone; the message box
    // is kept for a failed logon.
    EXPECT_EQ(box.Count(), 0u);
    EXPECT_TRUE(mail.WindowsEnabled);
    // The logon succeeded, so it is paired with a logoff even though the send did not.
    EXPECT_EQ(mail.Logoffs, 1);
}

TEST(Mail, WithoutAMailProgramTheUserIsToldAndNothingIsSent) {
    TMailRecorder mail;
    mail.LogonSucceeds = false;
    TScriptedMessageBox box({mrOk});
    EXPECT_EQ(SendMailByMapi({"subject=x", "attachment0=/a"}), MailLoginFailure);
    EXPECT_TRUE(mail.Sent.empty());
    // There was no session to end, so a logoff here would be unpaired.
    EXPECT_EQ(mail.Logoffs, 0);
    ASSERT_EQ(box.Count(), 1u);
    EXPECT_EQ(box.Last().Heading, "Error Sending Email");
    EXPECT_EQ(box.Last().Message,
              "This program uses the default mail handler.\r\rCheck that a mail program (eg. "
              "Windows Mail, Outlook Express) is set as the default mail handler and that you "
              "have set up a valid email account in it.\r\rYou must be able to send emails "
              "normally before emailing from this program.");
    EXPECT_EQ(box.Last().Buttons, static_cast<TMsgDlgButtons>(mbOK));
    EXPECT_EQ(box.Last().Kind, mtWarning);
}

TEST(MailXdg, TheMessageBecomesArgumentsInUtf8) {
    TMailMessage message;
    message.To = "a@example.com";
    // The literal is split because a hex escape takes in every hex digit that follows: "\xA35"
    // would be one escape, not a pound sign and a 5. The single byte A3 becomes C2 A3 in UTF-8.
    message.Subject = "Costs \xA3"
                      "5";
    // The second path is UTF-8 already and must come through byte for byte; converting it again
    // would name another file. The display names do not appear among the arguments.
    message.Attachments = {{"/r/one.htm", "one.htm"}, {"/r/two \xC3\xA9.rpt", "two.rpt"}};
    EXPECT_EQ(
        TXdgEmailService::Arguments(message),
        (std::vector<std::string>{"--utf8", "--to", "a@example.com", "--subject",
                                  "Costs \xC2\xA3"
                                  "5",
                                  "--attach", "/r/one.htm", "--attach", "/r/two \xC3\xA9.rpt"}));
    // Empty parts add no switch, which leaves --utf8 by itself.
    EXPECT_EQ(TXdgEmailService::Arguments(TMailMessage{}), std::vector<std::string>{"--utf8"});
}

TEST(MailXdg, NamesAndAddressesReachTheProgramUnchangedAndRunNothing) {
    TTempHome home;
    TFakeXdgEmail fake(home, 0);
    // The file name carries a semicolon, $( ), backticks and both kinds of quote. If a shell
    // parsed it, the touch commands would create x, y or z in the temporary home.
    const std::string odd = home.Sub("a b; touch " + home.Sub("x") + " $(touch " + home.Sub("y") +
                                     ") 'q\" `touch " + home.Sub("z") + "`.htm");
    TMailMessage message;
    message.To = "-x@example.com?attach=/etc/passwd";
    message.Body = "line 1; $(touch " + home.Sub("w") + ")";
    message.Attachments = {{odd, "odd.htm"}};

    TXdgEmailService service;
    EXPECT_TRUE(service.Logon());
    EXPECT_EQ(service.Send(message), MailSuccess);
    // Each value arrives as one whole argument, spaces and quotes included. There is no --subject
    // because the subject was left empty.
    EXPECT_EQ(fake.Arguments(), (std::vector<std::string>{"--utf8", "--to", message.To, "--body",
                                                          message.Body, "--attach", odd}));
    // None of the marker files exists, so no part of the name or the body was run as a command.
    for (const char* name : {"x", "y", "z", "w"})
        EXPECT_FALSE(FixtureExists(home.Sub(name)));
}

TEST(MailXdg, ExitStatusesBecomeSendResults) {
    // Status 2 has a result of its own, while 3 and 4 both become the general failure.
    const std::vector<std::pair<int, int>> cases = {
        {0, MailSuccess}, {2, MailAttachmentNotFound}, {3, MailFailure}, {4, MailFailure}};
    for (const auto& [status, result] : cases) {
        // The exit status is written into the script, so each case gets a new home and a new fake.
        // Both go at the end of the pass, which restores PATH before the next.
        TTempHome home;
        TFakeXdgEmail fake(home, status);
        TXdgEmailService service;
        EXPECT_EQ(service.Send(TMailMessage{}), result) << status;
    }
}

// xdg-email has no logon: with no mail program set up it exits 3, and any other failure of
// its own is as much a message that did not reach a mail program.
TEST(MailXdg, EveryFailureOfTheMailToolIsShown) {
    for (int status : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(status);
        TTempHome home;
        TFakeXdgEmail fake(home, status);
        // Holds one answer, for the single message expected in this pass.
        TScriptedMessageBox box({mrOk});
        EXPECT_NE(SendMailByMapi({"subject=x"}), MailSuccess);
        ASSERT_EQ(box.Count(), 1u);
        EXPECT_EQ(box.Last().Heading, "Error Sending Email");
        EXPECT_EQ(box.Last().Kind, mtWarning);
    }
    // The counterpart: with exit status 0 no message appears.
    TTempHome home;
    TFakeXdgEmail fake(home, 0);
    TScriptedMessageBox box;
    EXPECT_EQ(SendMailByMapi({"subject=x"}), MailSuccess);
    EXPECT_EQ(box.Count(), 0u);
}

TEST(MailXdg, NoMailToolOnThePathFailsTheLogon) {
    TTempHome home;
    const char* path = std::getenv("PATH");
    const std::string saved = path != nullptr ? path : "";
    // The home folder itself holds no xdg-email, and as the whole PATH it hides an installed one.
    setenv("PATH", home.Path().c_str(), 1);
    TXdgEmailService service;
    EXPECT_FALSE(service.Logon());
    EXPECT_EQ(service.Send(TMailMessage{}), MailFailure);
    // Reached even when a check above fails, because EXPECT records the failure and carries on
    // where ASSERT would leave the test.
    setenv("PATH", saved.c_str(), 1);
}
