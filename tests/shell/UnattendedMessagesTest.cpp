#include "UnattendedMessages.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GeneralSwitch.h"
#include "MessageBox.h"
#include "Win1252.h"

namespace {

// In a run without a person each message is noted for the download log instead of shown, whole:
// its first line beside its heading, each further line below, so that what a message lists
// after its first line (the files it left out) is kept.
TEST(UnattendedMessages, AMessageNobodySeesIsNotedWhole) {
    TGenSwitch& gen = TGenSwitch::Instance();
    gen.NotAsked.clear();
    {
        TUnattendedMessages unattended;
        EXPECT_EQ(ShowTaskMessage("Files Left Out",
                                  "3 files in the Companies folder /data are not Companies files "
                                  "and were left out of the index of names:\rjunk.oc1\rpicture."
                                  "oc1\r\rMove them out of that folder, or restore them from a "
                                  "backup.",
                                  true, mbOK, mtWarning),
                  mrOk);
        EXPECT_EQ(ShowTaskMessage("Save Current Portfolio File",
                                  "Current Portfolio file [fund.ac7] has been modified.\r\r"
                                  "Save that file first?",
                                  true, mbYesNoCancel, mtConfirmation),
                  mrCancel);
        EXPECT_EQ(ShowTaskMessage("Done", "All done.", true, mbOK, mtInformation), mrOk);
        // A name in another script, carried in the message, is "?" in the 8-bit log.
        EXPECT_EQ(ShowTaskMessage("Cannot Open File",
                                  "Cannot open " + Utf8ToShownText("\xD0\x96.ac7 (caf\xC3\xA9)"),
                                  true, mbOK, mtWarning),
                  mrOk);
    }
    EXPECT_EQ(gen.NotAsked,
              (std::vector<std::string>{
                  "Not shown: Files Left Out: 3 files in the Companies folder /data are not "
                  "Companies files and were left out of the index of names:",
                  "    junk.oc1", "    picture.oc1",
                  "    Move them out of that folder, or restore them from a backup.",
                  "Not asked (taken as Cancel): Save Current Portfolio File: Current Portfolio "
                  "file [fund.ac7] has been modified.",
                  "    Save that file first?", "Not shown: Done: All done.",
                  "Not shown: Cannot Open File: Cannot open ?.ac7 (caf\xE9)"}));
    gen.NotAsked.clear();
}

} // namespace
