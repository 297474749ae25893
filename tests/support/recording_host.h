#pragma once
// A Host for tests: it records everything core asks of the person in front of the program
// and answers from a script. Message boxes without a scripted answer get their first button
// (OK or Yes); file dialogs without a scripted name are cancelled.
#include "core/messages/host.h"

#include <deque>
#include <ostream>
#include <string>
#include <vector>

namespace kuvix::testing {

struct HostEvent {
    enum class Kind { Message, OpenProgress, ProgressText, CloseProgress, Hourglass, OpenDialog, SaveDialog };
    Kind kind;
    std::string text;  // message text, progress title or text, proposed file name
    std::string title; // message or dialog title
    Buttons buttons = Buttons::Ok;
    std::vector<FileFilter> filters;
    bool on = false; // the hourglass state asked for
    OverwriteQuestion overwrite = OverwriteQuestion::DontAsk; // save dialogs
};

struct ShownMessage {
    std::string title;
    std::string text;
    bool operator==(const ShownMessage&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const ShownMessage& message)
{
    return out << "[" << message.title << "] " << message.text;
}

class RecordingHost : public Host {
public:
    std::vector<HostEvent> events;
    std::deque<Answer> answers;          // for message boxes, in order
    std::deque<std::string> fileNames;   // for file dialogs, in order
    bool progressOpen = false;
    bool hourglass = false;

    Answer messageBox(std::string_view text, std::string_view title, Buttons buttons) override
    {
        events.push_back({HostEvent::Kind::Message, std::string(text), std::string(title), buttons, {}, false});
        if (!answers.empty()) {
            const Answer answer = answers.front();
            answers.pop_front();
            return answer;
        }
        return buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
    }
    void openProgress(std::string_view title) override
    {
        progressOpen = true;
        events.push_back({HostEvent::Kind::OpenProgress, std::string(title), {}, Buttons::Ok, {}, false});
    }
    void setProgressText(std::string_view text) override
    {
        events.push_back({HostEvent::Kind::ProgressText, std::string(text), {}, Buttons::Ok, {}, false});
    }
    void closeProgress() override
    {
        progressOpen = false;
        events.push_back({HostEvent::Kind::CloseProgress, {}, {}, Buttons::Ok, {}, false});
    }
    void setHourglass(bool on) override
    {
        hourglass = on;
        events.push_back({HostEvent::Kind::Hourglass, {}, {}, Buttons::Ok, {}, on});
    }
    std::string openFileName(std::string_view title, const std::vector<FileFilter>& filters,
                             std::string_view proposedName, MustExist) override
    {
        events.push_back({HostEvent::Kind::OpenDialog, std::string(proposedName), std::string(title), Buttons::Ok,
                          filters, false});
        return nextFileName();
    }
    std::string saveFileName(std::string_view title, const std::vector<FileFilter>& filters,
                             std::string_view proposedName, OverwriteQuestion question) override
    {
        events.push_back({HostEvent::Kind::SaveDialog, std::string(proposedName), std::string(title), Buttons::Ok,
                          filters, false, question});
        return nextFileName();
    }

    // The message boxes shown, in order.
    std::vector<ShownMessage> messages() const
    {
        std::vector<ShownMessage> shown;
        for (const HostEvent& event : events)
            if (event.kind == HostEvent::Kind::Message)
                shown.push_back({event.title, event.text});
        return shown;
    }
    // The texts the progress window showed, in order.
    std::vector<std::string> progressTexts() const
    {
        std::vector<std::string> texts;
        for (const HostEvent& event : events)
            if (event.kind == HostEvent::Kind::ProgressText)
                texts.push_back(event.text);
        return texts;
    }
    const HostEvent* lastOf(HostEvent::Kind kind) const
    {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->kind == kind)
                return &*it;
        return nullptr;
    }

private:
    std::string nextFileName()
    {
        if (fileNames.empty())
            return {};
        std::string name = fileNames.front();
        fileNames.pop_front();
        return name;
    }
};

} // namespace kuvix::testing
