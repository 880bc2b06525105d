#pragma once

// The window of the run tests: records what a run shows, keeps its timers for the test to fire,
// queues the dial progress it is handed and answers its prompts from a script.

#include <deque>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "RunView.h"

class TFakeRunView : public TRunView {
public:
    void AddLogLine(const std::string& line) override { Log.push_back(line); }
    void ShowField(TRunField field, const std::string& text) override { Fields[field] = text; }
    void ShowProgress(long long, long long) override {}
    void SetLogoState(int state) override { Logo = state; }
    void StartTimer(TRunTimer timer, int intervalMs) override {
        Running.insert(timer);
        Intervals[timer] = intervalMs;
    }
    void StopTimer(TRunTimer timer) override { Running.erase(timer); }
    TDialProgress DialProgressPoster() override {
        return [this](int state, int error, const std::string& text) {
            Posted.emplace_back(state, error, text);
        };
    }
    TCredentialAnswer AskCredentials(const TCredentialPrompt& prompt) override {
        Prompts.push_back(prompt);
        if (Answers.empty()) return {};
        const TCredentialAnswer answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
    void ShowLogList() override { LogShown = true; }
    void CloseWindow(bool succeeded) override { Closed = succeeded ? 1 : 0; }
    void RunEnded() override { Ended = true; }

    // Hands the queued progress to the run, in order, as the window's event loop would.
    template <typename Run> void Deliver(Run& run) {
        while (!Posted.empty()) {
            const auto [state, error, text] = Posted.front();
            Posted.pop_front();
            run.DialProgress(state, error, text);
        }
    }
    bool Logged(const std::string& line) const {
        for (const std::string& l : Log)
            if (l == line) return true;
        return false;
    }

    std::vector<std::string> Log;
    std::map<TRunField, std::string> Fields;
    std::set<TRunTimer> Running;
    std::map<TRunTimer, int> Intervals;
    int Logo = 0;
    std::deque<std::tuple<int, int, std::string>> Posted;
    std::deque<TCredentialAnswer> Answers;
    std::vector<TCredentialPrompt> Prompts;
    bool LogShown = false;
    int Closed = -1;
    bool Ended = false;
};
