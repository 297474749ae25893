#include "convert/load_rule.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace kuvix {
namespace {

constexpr std::string_view plgLine = "pyramid 4 1";
constexpr std::string_view begin = "  BEGINOBJECT,Haus";
constexpr std::optional<std::string_view> missing = std::nullopt;

struct RuleCase {
    const char* what;
    std::string_view name;
    std::optional<std::string_view> firstLine; // none: no such file
    SceneReader panel, editor, tool, reload, player;
};

using enum SceneReader;

// Every variant on the same names, so a difference between them is one they are meant to have.
const RuleCase cases[] = {
    // By the ending, in any case; the first line does not count.
    {"3DL ending", "haus.3DL", plgLine, Kuvix3dl, Kuvix3dl, Kuvix3dl, Kuvix3dl, Kuvix3dl},
    {"3dl ending in lower case", "haus.3dl", plgLine, Kuvix3dl, Kuvix3dl, Kuvix3dl, Kuvix3dl, Kuvix3dl},
    {"PLG ending", "pyramide.PLG", begin, Plg, Plg, Plg, Kuvix3dl, Kuvix3dl},
    {"plg ending in lower case", "scene.plg", begin, Plg, Plg, Plg, Kuvix3dl, Kuvix3dl},
    {"plg ending, PLG content", "scene.Plg", plgLine, Plg, Plg, Plg, Plg, Nothing},
    {"gem ending: only the editor and kuvtool import GEM", "plan.gem", "\xff\xff\x18", Plg, Gem, Gem, Plg, Nothing},
    {"GEM ending", "PLAN.GEM", "\xff\xff\x18", Plg, Gem, Gem, Plg, Nothing},
    // Mesh models by their ending, in every variant, whether the file is there or not (the
    // import says what it found); a name that only contains a model ending does not count.
    {"obj ending", "teapot.obj", "# made by hand", Mesh, Mesh, Mesh, Mesh, Mesh},
    {"STL ending, a 3DL first line", "PART.STL", begin, Mesh, Mesh, Mesh, Mesh, Mesh},
    {"glb ending, binary first line", "scene.glb", "glTF\x02", Mesh, Mesh, Mesh, Mesh, Mesh},
    {"missing, ply ending", "weg.ply", missing, Mesh, Mesh, Mesh, Mesh, Mesh},
    {"model ending without a dot before it", "teapotobj", plgLine, Kuvix3dl, Kuvix3dl, Kuvix3dl, Kuvix3dl, Kuvix3dl},
    {"model ending inside the name", "teapot.obj.dat", plgLine, Plg, Plg, Plg, Plg, Nothing},
    // By the first line.
    {"BEGIN first line, other ending", "haus.dat", begin, Kuvix3dl, Kuvix3dl, Kuvix3dl, Kuvix3dl, Kuvix3dl},
    {"saved view in front", "haus.dat", "OPTIONS", Kuvix3dl, Kuvix3dl, Kuvix3dl, Kuvix3dl, Kuvix3dl},
    {"REM comment in front", "haus.dat", "REM made by hand", Kuvix3dl, Kuvix3dl, Kuvix3dl, Kuvix3dl, Kuvix3dl},
    {"other first line, other ending", "pyramide.dat", plgLine, Plg, Plg, Plg, Plg, Nothing},
    {"txt ending in lower case", "notes.txt", plgLine, Kuvix3dl, Kuvix3dl, Kuvix3dl, Kuvix3dl, Kuvix3dl},
    {"no dot in the name", "data/objekt", plgLine, Kuvix3dl, Kuvix3dl, Kuvix3dl, Kuvix3dl, Kuvix3dl},
    {"a dot in the folder only", "my.data/objekt", plgLine, Kuvix3dl, Kuvix3dl, Kuvix3dl, Kuvix3dl, Kuvix3dl},
    {"3dl as the last letters without a dot", "HAUS3dl", plgLine, Kuvix3dl, Kuvix3dl, Kuvix3dl, Kuvix3dl, Kuvix3dl},
    {"empty file", "leer.dat", "", Plg, Plg, Plg, Plg, Nothing},
    // Files that are not there.
    {"missing, 3DL ending", "weg.3dl", missing, Kuvix3dl, Kuvix3dl, Kuvix3dl, Nothing, Nothing},
    {"missing, PLG ending", "weg.PLG", missing, Plg, Plg, Plg, Nothing, Nothing},
    {"missing, other ending", "weg.dat", missing, Nothing, Nothing, Kuvix3dl, Nothing, Nothing},
    {"too short for an ending", "3D", plgLine, Kuvix3dl, Kuvix3dl, Kuvix3dl, Kuvix3dl, Kuvix3dl},
};

TEST(LoadRule, everyVariantChoosesItsReaderByEndingInAnyCaseAndByFirstLine)
{
    for (const RuleCase& c : cases) {
        EXPECT_EQ(chooseSceneReader(LoadRule::Panel, c.name, c.firstLine), c.panel) << c.what;
        EXPECT_EQ(chooseSceneReader(LoadRule::Editor, c.name, c.firstLine), c.editor) << c.what;
        EXPECT_EQ(chooseSceneReader(LoadRule::Tool, c.name, c.firstLine), c.tool) << c.what;
        EXPECT_EQ(chooseSceneReader(LoadRule::Reload, c.name, c.firstLine), c.reload) << c.what;
        EXPECT_EQ(chooseSceneReader(LoadRule::Player, c.name, c.firstLine), c.player) << c.what;
    }
}

} // namespace
} // namespace kuvix
