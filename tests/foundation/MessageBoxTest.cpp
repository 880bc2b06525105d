/*
 * Checks what a message box shows and what it answers: titles, heading text, buttons, standard
 * messages and the result when it is closed without a choice. A TScriptedMessageBox takes over
 * ShowTaskMessage while it lives, gives its listed answers in order, records the messages and
 * hands back to the previous box when destroyed. With no box in place ShowTaskMessage answers as
 * if the box had been closed. The installed box and the application title are shared state, so a
 * test must leave them as it found them.
 */
#include "MessageBox.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "ScriptedMessageBox.h"

namespace {

// Reduces the buttons to their names, so that a whole row and its order compare in one check.
std::vector<std::string> Names(const std::vector<TTaskButton>& buttons) {
    std::vector<std::string> names;
    for (const TTaskButton& b : buttons)
        names.push_back(b.Name);
    return names;
}

TEST(MessageBoxTest, WindowTitleOfEachKind) {
    EXPECT_EQ(TaskWindowTitle(mtWarning), "Warning");
    EXPECT_EQ(TaskWindowTitle(mtError), "Error");
    EXPECT_EQ(TaskWindowTitle(mtInformation), "Information");
    EXPECT_EQ(TaskWindowTitle(mtConfirmation), "Confirmation");
    EXPECT_EQ(TaskWindowTitle(mtCustom), "Quintrel 4");
    EXPECT_EQ(TaskWindowTitle(5), "");

    // The custom kind takes its title from the application title, so it follows the change at
    // once.
    SetApplicationTitle("Qnt4  [2:7]");
    EXPECT_EQ(TaskWindowTitle(mtCustom), "Qnt4  [2:7]");
    // The title outlives this test. Left changed, it would fail the mtCustom check above when the
    // tests are repeated in one process.
    SetApplicationTitle("Quintrel 4");
}

// A full stop is added to a heading that lacks one and not doubled where it is there. An empty
// heading gets no stop, yet the two carriage returns stay.
TEST(MessageBoxTest, MessageDialogTextPutsTheHeadingInFront) {
    EXPECT_EQ(MessageDialogText("Cannot Save File", "Disc full"), "Cannot Save File.\r\rDisc full");
    EXPECT_EQ(MessageDialogText("File saved.", "Done"), "File saved.\r\rDone");
    EXPECT_EQ(MessageDialogText("", "Done"), "\r\rDone");
}

// Three choices make two buttons: Ignore has none, and Abort appears as Close but still answers
// mrAbort.
TEST(MessageBoxTest, ButtonsShownForASet) {
    const std::vector<TTaskButton> abortRetry = TaskDialogButtons(mbAbortRetryIgnore);
    ASSERT_EQ(abortRetry.size(), 2u);
    EXPECT_EQ(abortRetry[0].Name, "RetryBtn");
    EXPECT_EQ(abortRetry[0].Result, mrRetry);
    EXPECT_EQ(abortRetry[1].Name, "CloseBtn");
    EXPECT_EQ(abortRetry[1].Caption, "&Close");
    EXPECT_EQ(abortRetry[1].Result, mrAbort);

    // Sets the bit of mbHelp and those below it. Six buttons come out, and the flags tested next
    // add none of their own.
    const TMsgDlgButtons all = (mbHelp << 1) - 1;
    EXPECT_EQ(Names(TaskDialogButtons(all)),
              (std::vector<std::string>{"OKBtn", "YesBtn", "NoBtn", "CancelBtn", "RetryBtn",
                                        "CloseBtn"}));
    EXPECT_TRUE(TaskDialogButtons(mbIgnore | mbAll | mbNoToAll | mbYesToAll | mbHelp).empty());
}

TEST(MessageBoxTest, ClosedWithoutChoiceNeverAgrees) {
    // Cancel wins wherever it is offered, then No or Abort. OK is the answer only when it is the
    // one button shown, and a lone Yes gives mrNone, since closing must not count as agreeing.
    const struct {
        TMsgDlgButtons Buttons;
        int Result;
    } cases[] = {
        {mbYesNoCancel, mrCancel},      {mbOKCancel, mrCancel},
        {mbRetry | mbCancel, mrCancel}, {mbYesNo, mrNo},
        {mbAbortRetryIgnore, mrAbort},  {mbOK, mrOk},
        {mbOK | mbHelp, mrOk}, // Help is not shown: OK is still the one button
        {mbOK | mbRetry, mrNone},       {mbYes, mrNone},
        {mbYes | mbIgnore, mrNone},     {0, mrNone},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClosedWithoutChoiceResult(c.Buttons), c.Result) << "buttons " << c.Buttons;
}

// Relies on no box being installed, which holds because the scripted boxes of other tests end with
// their scope.
TEST(MessageBoxTest, WithNothingInstalledNothingIsAgreed) {
    EXPECT_EQ(ShowTaskMessage("Save File", "Save?", false, mbYesNo, mtConfirmation), mrNo);
    EXPECT_EQ(ShowTaskMessage("Delete", "Delete?", false, mbOKCancel, mtWarning), mrCancel);
    EXPECT_EQ(ShowTaskMessage("Note", "Done", false, mbOK, mtInformation), mrOk);
}

TEST(MessageBoxTest, ShowTaskMessageHandsTheMessageToTheBox) {
    TScriptedMessageBox box{mrRetry};
    EXPECT_EQ(ShowTaskMessage("Cannot Read", "Line 1\r\rLine 2", true, mbRetry | mbCancel, mtError),
              mrRetry);
    ASSERT_EQ(box.Count(), 1u);
    const TTaskMessage& m = box.Last();
    EXPECT_EQ(m.Heading, "Cannot Read");
    EXPECT_EQ(m.Message, "Line 1\r\rLine 2");
    EXPECT_TRUE(m.MessageOnly);
    EXPECT_EQ(m.Buttons, mbRetry | mbCancel);
    EXPECT_EQ(m.Kind, mtError);
}

TEST(MessageBoxTest, StandardMessages) {
    const std::pair<const char*, const char*> expected[] = {
        {"Duplicate Name", "This is a duplicate name."},
        {"Name Already Exists", "This name already exists in the file."},
        {"Incomplete Information", "At least one item on the form has not been completed."},
        {"Not Portfolio File", "This is not a Portfolio file."},
        {"Not Companies File", "This is not a Companies file."},
        {"Not Bank File", "This is not a Bank file."},
        {"Cannot Copy", "Cannot copy from same file as active file."},
        {"Reserved Name", "Reserved name; cannot be edited or deleted."},
    };
    TScriptedMessageBox box{mrOk, mrOk, mrOk, mrOk, mrOk, mrOk, mrOk, mrOk};
    // Ten codes are tried for eight messages, so two codes must stay silent; a ninth message would
    // find no answer left and fail the test.
    for (int code = -1; code <= 8; ++code)
        ShowStandardMessage(code);

    // Stops the test on a wrong count, before the loop indexes eight messages.
    ASSERT_EQ(box.Count(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        const TTaskMessage& m = box.Messages()[i];
        EXPECT_EQ(m.Heading, expected[i].first);
        EXPECT_EQ(m.Message, expected[i].second);
        EXPECT_TRUE(m.MessageOnly);
        EXPECT_EQ(m.Buttons, mbOK);
        EXPECT_EQ(m.Kind, mtWarning);
    }
}

TEST(ScriptedMessageBox, AnswersInOrderAndRestoresThePreviousBox) {
    TScriptedMessageBox outer{mrNo};
    {
        // While inner lives, outer is not asked and keeps its one answer. The closing brace
        // destroys inner, so the third message reaches outer.
        TScriptedMessageBox inner{mrYes, mrCancel};
        EXPECT_EQ(ShowTaskMessage("First", "", false, mbYesNoCancel, mtConfirmation), mrYes);
        EXPECT_EQ(ShowTaskMessage("Second", "", false, mbYesNoCancel, mtConfirmation), mrCancel);
        EXPECT_EQ(inner.Headings(), (std::vector<std::string>{"First", "Second"}));
        EXPECT_EQ(inner.AnswersLeft(), 0u);
    }
    EXPECT_EQ(ShowTaskMessage("Third", "", false, mbYesNo, mtConfirmation), mrNo);
    EXPECT_EQ(outer.Headings(), std::vector<std::string>{"Third"});
}

TEST(ScriptedMessageBox, UnscriptedMessageFailsAndIsClosedWithoutChoice) {
    TScriptedMessageBox box;
    // -1 is a marker that the call must replace. The macro catches the failure the box reports,
    // which has to contain the heading, and the call still returns the closed result, mrNo for Yes
    // and No.
    int result = -1;
    EXPECT_NONFATAL_FAILURE(
        result = ShowTaskMessage("Save Current Portfolio File", "", false, mbYesNo, mtWarning),
        "Save Current Portfolio File");
    EXPECT_EQ(result, mrNo);
    EXPECT_EQ(box.Count(), 1u);
}

TEST(ScriptedMessageBox, AnswerNoButtonCanGiveFails) {
    // The message offers only OK, so the scripted Yes is an answer the user could not have given,
    // and the box must report it.
    TScriptedMessageBox box{mrYes};
    EXPECT_NONFATAL_FAILURE(ShowTaskMessage("Cannot Copy", "", true, mbOK, mtWarning),
                            "Cannot Copy");
}

} // namespace

// Thousands of names make a message of the first few and a count of the rest.
TEST(MessageBoxTest, SomeNamesListsAFewAndCountsTheRest) {
    std::vector<std::string> names;
    for (int i = 1; i <= 2646; ++i)
        names.push_back("n" + std::to_string(i));
    // Copies the first n names; n must not exceed the size of the list.
    const auto first = [&names](size_t n) {
        return std::vector<std::string>(names.begin(), names.begin() + static_cast<long>(n));
    };
    EXPECT_EQ(SomeNames({}), "");
    EXPECT_EQ(SomeNames(first(1)), "    n1");
    EXPECT_EQ(SomeNames(first(5)), "    n1\r    n2\r    n3\r    n4\r    n5");
    // The limit is strict: a sixth name is counted even though its own line would take no more
    // room. For the full list 2646 - 5 = 2641 remain, and with a limit of 2 it is 2644.
    EXPECT_EQ(SomeNames(first(6)), "    n1\r    n2\r    n3\r    n4\r    n5\r    and 1 more.");
    EXPECT_EQ(SomeNames(names), "    n1\r    n2\r    n3\r    n4\r    n5\r    and 2641 more.");
    EXPECT_EQ(SomeNames(names, 2), "    n1\r    n2\r    and 2644 more.");
}
