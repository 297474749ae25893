#pragma once
// What kuvplay and kuvsaver are given to show on their command line: one folder, whose 3DL
// files are shown as those of their own folder would be, or files, shown instead of any
// folder's. A folder among several names is a mistake of the line.
#include <string>
#include <vector>

namespace kuvix {

struct ShowOperands {
    std::string folder;             // ending in "/", or empty
    std::vector<std::string> files; // as given
    bool wrong = false;             // a folder together with other names
    std::string wrongOperand;       // that folder
};

ShowOperands showOperands(const std::vector<std::string>& operands);

// A folder name with one final "/".
std::string withFinalSlash(std::string folder);

} // namespace kuvix
