#pragma once
#include "setup/install_record.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kuvix::setup {

// The language of the installer's texts, numbered as the installation scripts number
// their language files (HELP.1LG is installed for English only).
enum class SetupLanguage : std::uint8_t { None = 0, English = 1, German = 2 };

// What the installer knows while it runs; one instance, passed to every step.
struct SetupState {
    SetupLanguage setupLanguage = SetupLanguage::None;
    int step = 1;              // the step to run next, 1 to 5
    bool endRequested = false; // a failure, a cancelled input or a closed window
    std::string productName = "Kuvix! 2.0";
    std::string programFile = "Kuvix!20.exe";
    std::string installFolder; // the folder the user chose; from step 3 on it ends in "/"
    std::string sourceFolder;  // the current folder when the copying starts, with a final "/"
    std::vector<std::string> languages{"English"};
    InstallRecord installed; // what this installation wrote, for the uninstall
};

// The German text when German was chosen, the English one otherwise.
inline std::string inLanguage(const SetupState& state, std::string_view english, std::string_view german)
{
    return std::string(state.setupLanguage == SetupLanguage::German ? german : english);
}

} // namespace kuvix::setup
