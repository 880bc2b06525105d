#pragma once

// The dial-up phonebook of this desktop: NetworkManager's connection profiles of the kinds that
// are dialled rather than always there (mobile broadband, DSL, VPN, Bluetooth dial-up), driven
// through its command-line client "nmcli". Dialling brings a profile up and hanging up takes it
// down. Where NetworkManager is missing the phonebook is empty and the existing connection is
// used. Commands run with an argument vector (no shell); a password travels in a file only this
// user can read, in the program's own folder (RuntimeFolder), removed as soon as the command
// ends; one that a copy killed during a dial left is removed when the layer is made (at start).

#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Phonebook.h"

class TNmcliDialup : public TDialupPhonebook {
public:
    // Removes the password files of dials that a killed copy left.
    explicit TNmcliDialup(std::string program = "nmcli");
    // Stops dials still under way and waits for their threads.
    ~TNmcliDialup() override;
    TNmcliDialup(const TNmcliDialup&) = delete;
    TNmcliDialup& operator=(const TNmcliDialup&) = delete;

    bool Available() override;
    std::vector<std::string> Entries() override;
    std::vector<TActiveDialup> ActiveConnections() override;
    // The progress comes on a thread of its own.
    int Dial(const std::string& entry, const std::string& user, const std::string& password,
             TDialProgress progress, std::string& handle, std::string& errorText) override;
    void HangUp(const std::string& handle) override;
    int ConnectionStatus(const std::string& handle, std::string& errorText) override;

    // The fields of a line of nmcli's terse output ("\:" and "\\" stand for ":" and "\").
    static std::vector<std::string> SplitTerseLine(const std::string& line);
    // The profile types that count as dial-up connections.
    static bool IsDialupType(const std::string& type);
    // The error a failed "connection up" stands for, from nmcli's exit code and message.
    static int DialError(int exitCode, const std::string& message);

private:
    struct TProfile {
        std::string Name;
        std::string Type;
    };
    struct TDialJob {
        std::string Handle;
        int Pid = 0;
        bool Running = true;
        std::thread Thread;
    };

    static std::vector<TProfile> ParseProfiles(const std::string& terse);
    // The dial-up profiles (those up only); answered tells whether nmcli answered at all.
    std::vector<TProfile> Profiles(bool activeOnly, bool* answered = nullptr);
    void RunDial(TDialJob* job, TProfile profile, std::string user, std::string password,
                 TDialProgress progress);
    void SetUserName(const TProfile& profile, const std::string& user);
    void JoinFinished();

    std::string program_;
    std::mutex mutex_;
    std::list<TDialJob> jobs_;
};
