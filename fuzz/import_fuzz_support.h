#pragma once
#include "core/host.h"

#include <string>
#include <unistd.h>

namespace kuvix {

// A Host for fuzzing: answers every question with No and never asks for a file.
class SilentHost final : public Host {
public:
    Answer messageBox(std::string_view, std::string_view, Buttons) override { return Answer::No; }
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
};

// The importers read files by name: each input is written to one scratch file per process.
inline const std::string& fuzzInputPath(const char* suffix)
{
    static const std::string path = "/tmp/kuvix_fuzz_" + std::to_string(getpid()) + suffix;
    return path;
}

} // namespace kuvix
