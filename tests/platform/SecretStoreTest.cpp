/*
 * Checks what becomes of a password when no keyring can be reached. The fixture points the session
 * bus address at a socket that does not exist. The test then calls the keyring store directly, and
 * afterwards through SavePassword and LoadPassword, which work on the store installed by
 * SetSecretStore.
 */
#include "SecretStoreKeyring.h"

#include <cstdlib>
#include <optional>

#include <gtest/gtest.h>

#include "TempHome.h"

namespace {

// A session bus that is not there: no keyring can answer.
class NoKeyring : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS")) saved_ = old;
        const std::string address = "unix:path=" + home_.Sub("no-bus");
        setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
    }
    void TearDown() override {
        // The test's store is a local object that is already destroyed by now, so the global
        // pointer to it has to go.
        SetSecretStore(nullptr);
        if (saved_)
            setenv("DBUS_SESSION_BUS_ADDRESS", saved_->c_str(), 1);
        else
            unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }

    TTempHome home_;
    std::optional<std::string> saved_;
};

} // namespace

TEST_F(NoKeyring, NothingIsStoredTheStoreSaysWhyAndTheNextRunWillAsk) {
    TKeyringSecretStore keyring(home_.Sub(".config/Corvanta/Quintrel 4"));
    const TStoreOutcome outcome = keyring.Store("Internet Connection", "s3cret");
    EXPECT_FALSE(outcome.Kept);
    EXPECT_FALSE(outcome.Why.empty());
    // The reason must not give away the password it failed to keep.
    EXPECT_EQ(outcome.Why.find("s3cret"), std::string::npos);
    EXPECT_EQ(std::nullopt, keyring.Lookup("Internet Connection"));
    keyring.Clear("Internet Connection");

    SetSecretStore(&keyring);
    const std::string text = SavePassword("Internet Connection", {"s3cret", false});
    EXPECT_EQ("(keyring)", text);
    EXPECT_EQ((TStoredPassword{"s3cret", false}), LoadPassword("Internet Connection", text))
        << "held for the rest of the run";
    // Installing the store again drops the password held in memory. The saved text is then just a
    // marker, and loading it yields an empty password with the second field true.
    SetSecretStore(&keyring); // the next run
    EXPECT_EQ((TStoredPassword{"", true}), LoadPassword("Internet Connection", text));
    // An empty password is saved as empty text, without the marker.
    EXPECT_EQ("", SavePassword("Internet Connection", {"", false}));
}
