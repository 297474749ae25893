/*
 * Sorts the operands into one folder or a list of files, and stops at the first folder that comes
 * with other names.
 */
#include "shell/show_operands.h"

#include <filesystem>

namespace kuvix {

ShowOperands showOperands(const std::vector<std::string>& operands)
{
    ShowOperands show;
    for (const std::string& operand : operands) {
        std::error_code error;
        // A name that does not exist also counts as a file, so files may hold names that cannot be
        // opened.
        if (!std::filesystem::is_directory(operand, error)) {
            show.files.push_back(operand);
            continue;
        }
        if (operands.size() > 1) {
            show.wrong = true;
            show.wrongOperand = operand;
            return show;
        }
        show.folder = withFinalSlash(operand);
    }
    return show;
}

std::string withFinalSlash(std::string folder)
{
    if (!folder.ends_with('/'))
        folder += '/';
    return folder;
}

} // namespace kuvix
