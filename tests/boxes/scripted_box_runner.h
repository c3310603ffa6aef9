#pragma once

#include "boxes/message_box_runner.h"

#include <deque>
#include <string>
#include <vector>

namespace q415v::test {

// Answers message boxes from a script instead of running them, and keeps what each box would
// have shown. With the script used up it answers 2 (Escape).
class ScriptedBoxRunner : public ModalBoxRunner {
public:
    struct Shown {
        const LinkMessageBox* box;
        MessageBoxParams params;
    };

    int RunMessageBox(LinkMessageBox& box, const MessageBoxParams& params) override {
        shown.push_back({&box, params});
        if (answers.empty()) {
            return 2;
        }
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void RunAboutBox(const QFont& /*font*/, const std::string& titleLine) override {
        aboutTitles.push_back(titleLine);
    }

    std::deque<int> answers;
    std::vector<Shown> shown;
    std::vector<std::string> aboutTitles;
};

} // namespace q415v::test
