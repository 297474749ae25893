#pragma once
// The mesh model formats the suite reads through its mesh import (convert/mesh_import.h):
// the endings of the formats the model library reads from one file or from a file and the
// files beside it, without anything downloaded. Formats that hold no geometry of their own
// (animations, cameras) and endings too common to name a model are left out, so that the
// load rule gives such files to the readers of the suite as before.
#include "core/messages/dialog_requests.h"
#include "core/settings/options.h"

#include <span>
#include <string_view>

namespace kuvix {

// The endings, lower case and without the dot, in the order the load dialog lists them.
std::span<const std::string_view> meshEndings();

// Whether the name ends in "." and one of the endings, without regard to case.
bool isMeshName(std::string_view name);

// The load dialog's entry for mesh models: "3D-Modelle" / "3-D models" with every ending.
FileFilter meshFilter(Language language);

} // namespace kuvix
