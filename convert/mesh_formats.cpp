/*
 * One table of endings drives both the test of a file name and the filter of the load dialog, so
 * an ending added there reaches both. Its order is the order of the dialog's patterns.
 */
#include "convert/mesh_formats.h"

#include "convert/load_rule.h"

#include <array>
#include <string>

namespace kuvix {

namespace {

// The formats people come with first, then the rest of what the library reads.
constexpr std::array<std::string_view, 50> endings{
    "obj", "stl", "ply", "off", "gltf", "glb", "3ds", "dxf", "dae", "fbx",   "3mf",  "x3d",  "x3db",
    "x",   "ac",  "ac3d", "acc", "amf", "ase", "ask", "b3d", "blend", "bsp", "cob", "csm",  "enff",
    "hmp", "ifc", "ifczip", "iqm", "irr", "irrmesh", "lwo", "lws", "lxo", "md2", "md3", "md5mesh",
    "mdc", "mdl", "ms3d", "ndo", "nff", "ogex", "pmx", "q3o", "q3s", "sib", "smd", "xgl",
};

} // namespace

std::span<const std::string_view> meshEndings()
{
    return endings;
}

bool isMeshName(std::string_view name)
{
    // The dot is checked apart from the ending, so "lilac" is no "ac" model, and something must
    // stand before the dot.
    for (const std::string_view ending : endings)
        if (name.size() > ending.size() + 1 && name[name.size() - ending.size() - 1] == '.' && hasEnding(name, ending))
            return true;
    return false;
}

FileFilter meshFilter(Language language)
{
    // Builds "*.OBJ;*.STL;..." with ASCII letters raised and digits kept, so "3ds" becomes
    // "*.3DS".
    std::string patterns;
    for (const std::string_view ending : endings) {
        if (!patterns.empty())
            patterns += ';';
        patterns += "*.";
        for (const char c : ending)
            patterns += c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
    }
    return {language == Language::German ? "3D-Modelle" : "3-D models", patterns};
}

} // namespace kuvix
