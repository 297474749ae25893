#pragma once
// Which reader a file goes to, by its name's ending and its first line. Every program of
// the suite loads by the same rule, in one of its variants:
//
//   ending 3DL  PLG  GEM  model  otherwise, the file exists      the file does not exist
//   Panel   3DL  PLG  -    mesh   by the first line, else PLG     nothing
//   Editor  3DL  PLG  GEM  mesh   by the first line, else PLG     nothing
//   Tool    3DL  PLG  GEM  mesh   by the first line, else PLG     3DL (the reader says so)
//   Reload  -    -    -    mesh   by the first line, else PLG     nothing
//   Player  -    -    -    mesh   by the first line, else nothing nothing
//
// "Model" is an ending of the mesh formats (convert/mesh_formats.h): such a name goes to the
// mesh import whether the file exists or not, which then says what it found.
//
// "By the first line" reads a file as 3DL when its first line, trimmed, begins with
// "BEGIN", "OPTIONS" (a saved view in front) or is a REM comment, or when its name ends
// in 3DL or TXT or has no "." at all. The endings are the name's last three characters
// compared without regard to case: the names on this system are mostly lower case, and
// the old system's names had no case at all.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kuvix {

enum class LoadRule {
    Panel,  // the panel's Load button
    Editor, // the editor's Load, which also imports GEM templates
    Tool,   // kuvtool
    Reload, // a file named, not chosen: the panel's start file, the editor's entry
    Player, // the player, which reads 3DL only
};

enum class SceneReader { Kuvix3dl, Plg, Gem, Mesh, Nothing };

// The reader for a file of that name; firstLine is its first line, or nothing when no file
// of the name exists.
SceneReader chooseSceneReader(LoadRule rule, std::string_view name, std::optional<std::string_view> firstLine);

// Whether the name ends in the ending, without regard to case.
bool hasEnding(std::string_view name, std::string_view ending);

// The first line of the file, up to its line end and at most firstLineLimit bytes; empty
// when it is no regular file or cannot be read. Opens without blocking, so a FIFO given as
// a scene never holds the load.
std::string firstLineOf(const std::string& path);
inline constexpr std::size_t firstLineLimit = 4096;

} // namespace kuvix
