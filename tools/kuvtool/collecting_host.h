#pragma once
// The Host of kuvtool: it shows nothing. Every message box is kept, in order, for the
// report; questions are answered with their first button (OK, Yes), so a batch run never
// stops to ask; file dialogs are cancelled, since every command names its files.
#include "core/host.h"

#include <string>
#include <vector>

namespace kuvix::tool {

class CollectingHost : public Host {
public:
    struct Message {
        std::string title;
        std::string text;
    };

    Answer messageBox(std::string_view text, std::string_view title, Buttons buttons) override
    {
        messages.push_back({std::string(title), std::string(text)});
        return buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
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
};

} // namespace kuvix::tool
