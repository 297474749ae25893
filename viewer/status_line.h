#pragma once
#include "viewer/program.h"

#include <string>

namespace kuvix::viewer {

// The five texts of the panel's status line: the current file and the counts of objects,
// points, lines (polylines and planes together) and planes.
struct StatusLine {
    std::string currentFile;
    std::string objects;
    std::string points;
    std::string lines;
    std::string planes;
};

StatusLine statusLine(const Scene& scene, const Settings& settings);

} // namespace kuvix::viewer
