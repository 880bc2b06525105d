#pragma once

// The message box of the tests: while it lives it is the program's message box. It records
// every message shown and answers from its script, in order. A message with no answer left
// fails the test, naming the heading, and gets the answer of a box closed without a choice. So
// does a scripted answer that none of the message's buttons could give.

#include <cstddef>
#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

#include "MessageBox.h"

class TScriptedMessageBox : public TMessageBoxService {
public:
    explicit TScriptedMessageBox(std::initializer_list<int> answers = {});
    ~TScriptedMessageBox() override;
    TScriptedMessageBox(const TScriptedMessageBox&) = delete;
    TScriptedMessageBox& operator=(const TScriptedMessageBox&) = delete;

    // Adds answers to the end of the script.
    void Answer(std::initializer_list<int> answers);

    int Show(const TTaskMessage& message) override;

    const std::vector<TTaskMessage>& Messages() const { return shown_; }
    std::size_t Count() const { return shown_.size(); }
    // The last message shown; fails the test when none was.
    const TTaskMessage& Last() const;
    std::vector<std::string> Headings() const;
    // Answers not yet given.
    std::size_t AnswersLeft() const { return script_.size(); }

private:
    TMessageBoxService* previous_;
    std::deque<int> script_;
    std::vector<TTaskMessage> shown_;
};
