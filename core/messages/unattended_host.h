#pragma once
// The Host of runs without a person in front of them (the command-line tool, benchmarks,
// fuzzing): it shows nothing, keeps every message box in order for a report, answers
// questions with the answer it was made with, and cancels file dialogs, since such runs
// name their files themselves.
#include "core/messages/host.h"

#include <string>
#include <vector>

namespace kuvix {

class UnattendedHost final : public Host {
public:
    struct Message {
        std::string title;
        std::string text;
    };

    // Yes answers a Yes/No question with Yes and an OK/Cancel one with OK; No with No and
    // Cancel.
    explicit UnattendedHost(Answer toQuestions = Answer::Yes) : toQuestions(toQuestions) {}

    Answer messageBox(std::string_view text, std::string_view title, Buttons buttons) override
    {
        messages.push_back({std::string(title), std::string(text)});
        const bool yes = toQuestions == Answer::Yes;
        switch (buttons) {
        case Buttons::YesNo:
            return yes ? Answer::Yes : Answer::No;
        case Buttons::OkCancel:
            return yes ? Answer::Ok : Answer::Cancel;
        case Buttons::Ok:
            break;
        }
        return Answer::Ok;
    }
    void openProgress(std::string_view) override {}
    void setProgressText(std::string_view) override {}
    void closeProgress() override {}
    void setHourglass(bool) override {}
    std::string openFileName(std::string_view, const std::vector<FileFilter>&, std::string_view, MustExist) override
    {
        return {};
    }
    std::string saveFileName(std::string_view, const std::vector<FileFilter>&, std::string_view,
                             OverwriteQuestion) override
    {
        return {};
    }

    std::vector<Message> messages;

private:
    Answer toQuestions;
};

} // namespace kuvix
