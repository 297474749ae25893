#pragma once
#include "core/model/scene.h"

#include <string>
#include <vector>

namespace kuvix::viewer {

// The choices of the find keyword's combo box: the labels of the line entries, then the
// keywords of the saved views, each once, sorted.
//
// A name is left out when name + "@" already occurs anywhere in the names taken so far,
// each followed by "@"; so "bein" is not offered after "Tischbein", while "Tisch" and
// "Tischbein" both are. Collecting stops once the names taken fill 30000 characters.
std::vector<std::string> keywordList(const Scene& scene);

// The order of the list: letters compared without regard to case, ties by the bytes.
bool keywordBefore(const std::string& left, const std::string& right);

} // namespace kuvix::viewer
