// kuvtool with the formats other programs use: mesh models in (compared with what the model
// library's own command-line tool reads), PNG and SVG pictures out (compared with the bitmap
// through independent readers), and the desktop's thumbnailer entry.
#include "platform/gdi/bmp_file.h"
#include "tests/support/run_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace kuvix {
namespace {

using test::runProgram;

const std::string sourceFolder = std::string(KUVIX_TEST_DATA) + "/../..";
const std::string house = sourceFolder + "/data/demo/HAUS.3DL";

std::string program(const char* name)
{
    const std::optional<std::filesystem::path> found = test::findProgram({name});
    return found ? found->string() : std::string(name);
}

class KuvtoolModels : public ::testing::Test {
public:
    void SetUp() override
    {
        folder = std::filesystem::path(::testing::TempDir()) /
                 ("kuvtool_models_" + std::to_string(::getpid()) + "_" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string path(const std::string& name) const { return (folder / name).string(); }
    std::string write(const std::string& name, std::string_view bytes) const
    {
        std::ofstream(folder / name, std::ios::binary) << bytes;
        return path(name);
    }
    static std::string contents(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // A picture file read by ImageMagick and handed over as a 24-bit bitmap.
    gdi::RasterCanvas readPicture(const std::string& file) const
    {
        const std::string bitmap = path(std::filesystem::path(file).filename().string() + ".read.bmp");
        const auto converted = runProgram(program("convert"), {file, "BMP3:" + bitmap});
        EXPECT_EQ(converted.exitCode, 0) << converted.err;
        return gdi::readBmpFile(bitmap);
    }

    std::filesystem::path folder;
};

// A cube of eight corners and six square faces in a material of its own.
const std::string cubeObj = "mtllib cube.mtl\no cube\n"
                            "v -1 -1 -1\nv 1 -1 -1\nv 1 1 -1\nv -1 1 -1\nv -1 -1 1\nv 1 -1 1\nv 1 1 1\nv -1 1 1\n"
                            "usemtl paint\nf 1 4 3 2\nf 5 6 7 8\nf 1 2 6 5\nf 2 3 7 6\nf 3 4 8 7\nf 4 1 5 8\n";
const std::string cubeMtl = "newmtl paint\nKd 0.2 0.4 0.8\n";
const std::string cubeOff = "OFF\n8 6 0\n-1 -1 -1\n1 -1 -1\n1 1 -1\n-1 1 -1\n-1 -1 1\n1 -1 1\n1 1 1\n-1 1 1\n"
                            "4 0 3 2 1\n4 4 5 6 7\n4 0 1 5 4\n4 1 2 6 5\n4 2 3 7 6\n4 3 0 4 7\n";
// Two faces and a line of a drawing, in the group codes of its entities.
const std::string drawingDxf = "0\nSECTION\n2\nENTITIES\n"
                               "0\n3DFACE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n12\n1\n22\n1\n32\n0\n13\n0\n23\n1\n33\n0\n"
                               "0\n3DFACE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n12\n0\n22\n0\n32\n1\n13\n0\n23\n0\n33\n1\n"
                               "0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n5\n21\n5\n31\n5\n0\nENDSEC\n0\nEOF\n";

struct Extent {
    std::array<double, 3> low{}, high{};
};

// What `assimp info -r` says of a file: its faces and the extent of its placed vertices.
struct LibraryInfo {
    long faces = -1;
    Extent extent;
};

LibraryInfo libraryInfo(const std::string& file)
{
    const auto result = runProgram(program("assimp"), {"info", file, "-r"});
    LibraryInfo info;
    std::smatch match;
    const std::regex faces(R"(\nFaces:\s+(\d+))");
    const std::regex low(R"(Minimum point\s+\(([-\d.e]+) ([-\d.e]+) ([-\d.e]+)\))");
    const std::regex high(R"(Maximum point\s+\(([-\d.e]+) ([-\d.e]+) ([-\d.e]+)\))");
    if (std::regex_search(result.out, match, faces))
        info.faces = std::stol(match[1]);
    if (std::regex_search(result.out, match, low))
        info.extent.low = {std::stod(match[1]), std::stod(match[2]), std::stod(match[3])};
    if (std::regex_search(result.out, match, high))
        info.extent.high = {std::stod(match[1]), std::stod(match[2]), std::stod(match[3])};
    return info;
}

// What kuvtool info says of a file: its counts, the extent of its points and the colours of
// its planes.
struct ToolInfo {
    long points = -1, lines = -1, planes = -1;
    Extent extent;
    std::vector<std::array<int, 3>> colours;
    std::string json;
};

ToolInfo toolInfo(const std::string& file)
{
    ToolInfo info;
    const auto result = runProgram(KUVTOOL, {"info", file, "--geometry"});
    info.json = result.out;
    std::smatch match;
    if (std::regex_search(info.json, match, std::regex(R"("points": (\d+), "lines": (\d+), "planes": (\d+))"))) {
        info.points = std::stol(match[1]);
        info.lines = std::stol(match[2]);
        info.planes = std::stol(match[3]);
    }
    const std::string geometry = info.json.substr(std::min(info.json.find("\"geometry\""), info.json.size()));
    const std::regex point(R"(\[([-\de.+]+), ([-\de.+]+), ([-\de.+]+), [-\de.+]+, ")");
    bool first = true;
    for (auto it = std::sregex_iterator(geometry.begin(), geometry.end(), point); it != std::sregex_iterator(); ++it) {
        for (int axis = 0; axis < 3; ++axis) {
            const double value = std::stod((*it)[axis + 1]);
            info.extent.low[std::size_t(axis)] = first ? value : std::min(info.extent.low[std::size_t(axis)], value);
            info.extent.high[std::size_t(axis)] = first ? value : std::max(info.extent.high[std::size_t(axis)], value);
        }
        first = false;
    }
    const std::regex colour(R"("plane": true, "rgb": \[(\d+), (\d+), (\d+)\])");
    for (auto it = std::sregex_iterator(geometry.begin(), geometry.end(), colour); it != std::sregex_iterator(); ++it) {
        const std::array<int, 3> rgb{std::stoi((*it)[1]), std::stoi((*it)[2]), std::stoi((*it)[3])};
        if (std::find(info.colours.begin(), info.colours.end(), rgb) == info.colours.end())
            info.colours.push_back(rgb);
    }
    return info;
}

TEST_F(KuvtoolModels, EveryFormatReadsWhatTheLibrarysOwnToolReads)
{
    write("cube.obj", cubeObj);
    write("cube.mtl", cubeMtl);
    struct Case {
        const char* format; // assimp's export format, or nothing for a file written here
        const char* name;
        long points;                              // the corners, each once
        std::optional<std::array<int, 3>> colour; // where the format keeps the material
    };
    const std::array<int, 3> paint{51, 102, 204};
    const std::array<int, 3> noMaterial{192, 192, 192};
    const Case cases[] = {
        {nullptr, "cube.obj", 8, paint},       {"stl", "ascii.stl", 8, noMaterial}, {"stlb", "binary.stl", 8, noMaterial},
        {"ply", "ascii.ply", 8, noMaterial},   {"plyb", "binary.ply", 8, noMaterial}, {"gltf2", "cube.gltf", 8, paint},
        {"glb2", "cube.glb", 8, paint},        {"3ds", "cube.3ds", 8, paint},        {"collada", "cube.dae", 8, paint},
        {"x3d", "cube.x3d", 8, paint},         {"x", "cube.x", 8, std::nullopt},     {"3mf", "cube.3mf", 8, std::nullopt},
        {nullptr, "cube.off", 8, noMaterial},  {nullptr, "drawing.dxf", 6, noMaterial},
    };
    write("cube.off", cubeOff);
    write("drawing.dxf", drawingDxf);
    for (const Case& c : cases) {
        const std::string file = path(c.name);
        if (c.format) {
            const auto exported = runProgram(program("assimp"), {"export", path("cube.obj"), file, std::string("-f") + c.format});
            ASSERT_EQ(exported.exitCode, 0) << c.name << ": " << exported.out << exported.err;
        }
        const LibraryInfo library = libraryInfo(file);
        const ToolInfo tool = toolInfo(file);
        ASSERT_GT(library.faces, 0) << c.name;
        // Every face of the file is an entry (none of these has point primitives); every
        // position is one point, where the file may repeat it for each face.
        EXPECT_EQ(tool.lines, library.faces) << c.name << ": " << tool.json;
        EXPECT_EQ(tool.points, c.points) << c.name << ": " << tool.json;
        for (std::size_t axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(tool.extent.low[axis], library.extent.low[axis], 1e-5) << c.name << " axis " << axis;
            EXPECT_NEAR(tool.extent.high[axis], library.extent.high[axis], 1e-5) << c.name << " axis " << axis;
        }
        if (c.colour) {
            EXPECT_EQ(tool.colours, (std::vector<std::array<int, 3>>{*c.colour})) << c.name << ": " << tool.json;
        }
        EXPECT_NE(tool.json.find("\"messages\": [{\"title\": \"Info\", \"text\": \"3-D model contains"), std::string::npos)
            << c.name << ": " << tool.json;
    }
}

// A program opens the mesh module from the places an installation gives it and from no
// other: lib/kuvix beside its bin/ folder (cmake --install), or its own folder (setup).
// Without a module there, or with a file there that is no module, a mesh import says why
// in the user's words and the start object stays; a 3DL file is read all the same.
TEST_F(KuvtoolModels, TheMeshModuleIsOpenedFromTheInstallationsPlacesAlone)
{
    struct Case {
        const char* name;
        const char* program;
        const char* module;      // where the module is put (nothing: none)
        const char* moduleBytes; // what it holds (nothing: the built module)
        long planes;
        std::string message;
    };
    const std::string missing = "Cannot load the module for 3-D models (kuvix-mesh.so in neither " + path("bare/lib/kuvix") +
                                " nor " + path("bare/bin") + "). 3-D model?";
    const Case cases[] = {
        {"installed", "installed/bin/kuvtool", "installed/lib/kuvix/kuvix-mesh.so", nullptr, 6, "3-D model contains 1 objects"},
        {"one folder", "suite/kuvtool", "suite/kuvix-mesh.so", nullptr, 6, "3-D model contains 1 objects"},
        {"no module", "bare/bin/kuvtool", nullptr, nullptr, 0, missing},
        {"module elsewhere", "other/bin/kuvtool", "other/lib/kuvix-mesh.so", nullptr, 0, "Cannot load the module"},
        {"no library", "broken/bin/kuvtool", "broken/lib/kuvix/kuvix-mesh.so", "not a library", 0,
         "Cannot load the module for 3-D models (" + path("broken/lib/kuvix/kuvix-mesh.so") + ": "},
    };
    write("cube.mtl", cubeMtl);
    const std::string cube = write("cube.obj", cubeObj);
    for (const Case& c : cases) {
        const std::filesystem::path program = folder / c.program;
        std::filesystem::create_directories(program.parent_path());
        std::filesystem::copy_file(KUVTOOL, program);
        if (c.module) {
            std::filesystem::create_directories((folder / c.module).parent_path());
            if (c.moduleBytes)
                write(c.module, c.moduleBytes);
            else
                std::filesystem::copy_file(KUVIX_MESH_MODULE, folder / c.module);
        }
        const auto read = runProgram(program.string(), {"info", cube});
        EXPECT_EQ(read.exitCode, 0) << c.name << ": " << read.err;
        EXPECT_NE(read.out.find(c.planes > 0 ? "\"planes\": 6," : "\"planes\": 0,"), std::string::npos)
            << c.name << ": " << read.out;
        EXPECT_NE(read.out.find(c.message), std::string::npos) << c.name << ": " << read.out;
        const auto house3dl = runProgram(program.string(), {"info", house});
        EXPECT_NE(house3dl.out.find("\"points\": 14,"), std::string::npos) << c.name << ": " << house3dl.out;
    }
}

TEST_F(KuvtoolModels, ConvertWritesModelsAllOrNothing)
{
    // OBJ keeps planes, polylines and colours, PLY the planes, STL the planes as triangles.
    struct Case {
        const char* name;
        long points, lines, planes;
    };
    const Case cases[] = {{"haus.obj", 14, 12, 0}, {"vase.obj", 95, 72, 72}, {"vase.ply", 95, 72, 72}, {"vase.stl", 95, -1, -1}};
    for (const Case& c : cases) {
        const std::string source = sourceFolder + "/data/demo/" + (std::string(c.name).starts_with("haus") ? "HAUS.3DL" : "VASE.3DL");
        const auto converted = runProgram(KUVTOOL, {"convert", source, path(c.name)});
        ASSERT_EQ(converted.exitCode, 0) << c.name << ": " << converted.err;
        const ToolInfo back = toolInfo(path(c.name));
        EXPECT_EQ(back.points, c.points) << c.name << ": " << back.json;
        if (c.lines >= 0) {
            EXPECT_EQ(back.lines, c.lines) << c.name << ": " << back.json;
            EXPECT_EQ(back.planes, c.planes) << c.name << ": " << back.json;
        } else {
            EXPECT_GE(back.planes, 72) << "every plane comes back as one triangle or more: " << back.json;
        }
    }
    // A file that may not be written is left as it was, and nothing is left beside it.
    const std::string kept = write("kept.obj", "v 0 0 0\n");
    ASSERT_EQ(::chmod(kept.c_str(), 0444), 0);
    const auto refused = runProgram(KUVTOOL, {"convert", house, kept});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("cannot write"), std::string::npos) << refused.err;
    EXPECT_EQ(contents(kept), "v 0 0 0\n");
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << entry.path();
}

TEST_F(KuvtoolModels, PngHoldsTheBitmapsPixels)
{
    // Planes shaded, discs, labels and both anaglyph passes: every kind of pixel the
    // renderer makes.
    for (const char* options : {"26a", "26b", "6f"}) {
        const std::string bmp = path(std::string("view") + options + ".bmp");
        const std::string png = path(std::string("view") + options + ".png");
        for (const std::string& out : {bmp, png}) {
            const auto rendered = runProgram(KUVTOOL, {"render", sourceFolder + "/data/demo/VASE.3DL", out, "--fit",
                                                       "--size", "333x201", "--options", options});
            ASSERT_EQ(rendered.exitCode, 0) << rendered.err;
        }
        EXPECT_EQ(contents(png).substr(0, 8), "\x89PNG\r\n\x1a\n");
        const auto compared = runProgram(program("compare"), {"-metric", "AE", bmp, png, "null:"});
        EXPECT_EQ(compared.err, "0") << "pixels that differ, options " << options;
        const gdi::RasterCanvas read = readPicture(png);
        const gdi::RasterCanvas bitmap = gdi::readBmpFile(bmp);
        ASSERT_EQ(read.width(), 333);
        ASSERT_EQ(read.height(), 201);
        EXPECT_TRUE(std::equal(read.pixels(), read.pixels() + 333 * 201, bitmap.pixels())) << options;
    }
}

// Where a vector renderer may differ from the bitmap: along the edges of what is drawn, which
// it smooths (between two planes that share an edge it also lets the background show through
// a little), and in the glyphs, which it draws from the same face with its own rasteriser.
// Away from every edge the picture is the bitmap's; the differences are bounded in number.
// `draw` turns the SVG into a PNG of its size.
void expectSvgDrawsTheBitmap(KuvtoolModels& test, const std::string& renderer,
                             const std::function<bool(const std::string& svg, const std::string& png)>& draw)
{
    const std::string scene = test.write("probe.3dl", "BEGINOBJECT,Probe\r\nBEGINPLOT\r\nA,0,0,0,3\r\nB,40,0,0\r\n"
                                                      "C,40,30,0\r\nD,0,30,10\r\n[TEXT/Haus],20,15,5\r\nENDPLOT\r\n"
                                                      "BEGINLINE\r\nRand,5,1,2,3,4,1\r\nENDLINE\r\nBEGINPLANE\r\n"
                                                      "Dach,255,0,0,3,2,3,4\r\nWand,0,128,255,3,1,2,4\r\nENDPLANE\r\n"
                                                      "ENDOBJECT\r\n");
    struct Case {
        const char* what;
        const char* options;
        int tolerance; // per channel: smaller differences are none
    };
    // On black with red/green glasses both eyes light the green channel (32 and 64): the
    // bitmap ORs them to 96, the "screen" blend gives 88.
    const Case cases[] = {{"mono, planes shaded, discs and a label on black", "26a", 0},
                          {"mono on white, lines only", "208", 0},
                          {"anaglyph on black, red/green", "26b", 16},
                          {"anaglyph on white, red/blue", "6d", 0}};
    for (const Case& c : cases) {
        const std::string name = std::string("probe") + c.options;
        const std::string bmp = test.path(name + ".bmp");
        const std::string svg = test.path(name + ".svg");
        for (const std::string& out : {bmp, svg}) {
            const auto rendered = runProgram(KUVTOOL, {"render", scene, out, "--fit", "--size", "320x240", "--options", c.options});
            ASSERT_EQ(rendered.exitCode, 0) << rendered.err;
        }
        const std::string drawn = svg + ".png";
        ASSERT_TRUE(draw(svg, drawn)) << renderer << ", " << c.what;
        const gdi::RasterCanvas bitmap = gdi::readBmpFile(bmp);
        const gdi::RasterCanvas vector = test.readPicture(drawn);
        ASSERT_EQ(vector.width(), 320) << renderer;
        ASSERT_EQ(vector.height(), 240) << renderer;
        const auto difference = [](gdi::Colour a, gdi::Colour b) {
            return std::max({std::abs(a.red - b.red), std::abs(a.green - b.green), std::abs(a.blue - b.blue)});
        };
        int differing = 0, interior = 0, largestInterior = 0;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x) {
                const int d = difference(bitmap.colourAt(x, y), vector.colourAt(x, y));
                if (d <= c.tolerance)
                    continue;
                ++differing;
                bool edge = false;
                for (int dy = -2; dy <= 2 && !edge; ++dy)
                    for (int dx = -2; dx <= 2 && !edge; ++dx) {
                        const int nx = std::clamp(x + dx, 0, 319), ny = std::clamp(y + dy, 0, 239);
                        edge = bitmap.pixel(nx, ny) != bitmap.pixel(x, y);
                    }
                if (!edge) {
                    ++interior;
                    largestInterior = std::max(largestInterior, d);
                }
            }
        EXPECT_EQ(interior, 0) << renderer << ", " << c.what << ": pixels away from every edge differ, by up to "
                               << largestInterior;
        EXPECT_LT(differing, 320 * 240 / 50) << renderer << ", " << c.what << ": more than 2 % of the pixels differ";
    }
}

TEST_F(KuvtoolModels, SvgDrawsTheBitmapsPictureUpToItsEdges)
{
    expectSvgDrawsTheBitmap(*this, "rsvg-convert", [](const std::string& svg, const std::string& png) {
        const auto converted = runProgram(program("rsvg-convert"), {svg, "-o", png});
        EXPECT_EQ(converted.exitCode, 0) << converted.err;
        return converted.exitCode == 0;
    });
}

// The same in a web browser, whose renderer is another again. The browser is large, so the
// install script leaves it out; the test runs where one is installed.
TEST_F(KuvtoolModels, SvgDrawsTheBitmapsPictureInABrowser)
{
    const std::optional<std::filesystem::path> browser = test::findProgram({"chromium", "chromium-browser"});
    if (!browser)
        GTEST_SKIP() << "no chromium on PATH";
    expectSvgDrawsTheBitmap(*this, "chromium", [&](const std::string& svg, const std::string& png) {
        // A profile of its own for each start, and none of the browser's own connections:
        // there is nothing it needs from outside to draw a file.
        const std::string profile = path("profile-" + std::filesystem::path(svg).stem().string());
        std::vector<std::string> arguments = {browser->string(),
                                              "--headless",
                                              "--disable-gpu",
                                              "--disable-quic",
                                              "--no-first-run",
                                              "--disable-background-networking",
                                              "--disable-component-update",
                                              "--disable-sync",
                                              "--user-data-dir=" + profile,
                                              "--hide-scrollbars",
                                              "--force-device-scale-factor=1",
                                              "--window-size=320,240",
                                              "--screenshot=" + png};
        // Its sandbox refuses to start for root, who is no user of the suite but may run
        // the tests.
        if (::geteuid() == 0)
            arguments.push_back("--no-sandbox");
        arguments.push_back("file://" + svg);
        const int status = test::runLogged(arguments, path("chromium.log"), std::chrono::seconds(60));
        EXPECT_EQ(status, 0) << contents(path("chromium.log"));
        return status == 0 && std::filesystem::exists(png);
    });
}

TEST_F(KuvtoolModels, RenderFitShowsTheWholeObjectInEveryFormat)
{
    for (const char* name : {"whole.bmp", "whole.png", "whole.svg", "whole.wmf"}) {
        const auto rendered = runProgram(KUVTOOL, {"render", house, path(name), "--fit"});
        ASSERT_EQ(rendered.exitCode, 0) << name << ": " << rendered.err;
        EXPECT_GT(std::filesystem::file_size(path(name)), 100u) << name;
    }
    EXPECT_NE(contents(path("whole.svg")).find("<polyline"), std::string::npos);
    // Framed whole, nothing of the house touches the border of the picture; unframed, the
    // view of the file cuts it off.
    const auto touchesBorder = [](const gdi::RasterCanvas& picture) {
        const gdi::Pixel background = picture.pixel(0, 0);
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, 0) != background || picture.pixel(x, picture.height() - 1) != background)
                return true;
        for (int y = 0; y < picture.height(); ++y)
            if (picture.pixel(0, y) != background || picture.pixel(picture.width() - 1, y) != background)
                return true;
        return false;
    };
    EXPECT_FALSE(touchesBorder(gdi::readBmpFile(path("whole.bmp"))));
    ASSERT_EQ(runProgram(KUVTOOL, {"render", house, path("cut.bmp")}).exitCode, 0);
    EXPECT_TRUE(touchesBorder(gdi::readBmpFile(path("cut.bmp"))));

    const auto unknown = runProgram(KUVTOOL, {"render", house, path("picture.gif")});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.err.find(".bmp, .png, .svg or .wmf"), std::string::npos) << unknown.err;
}

TEST_F(KuvtoolModels, TheThumbnailerEntryDrawsAPngOfTheRequestedSize)
{
    const std::string entry = contents(sourceFolder + "/data/kuvix.thumbnailer");
    EXPECT_NE(entry.find("\nMimeType=model/x-kuvix-3dl;"), std::string::npos) << entry;
    std::smatch exec;
    ASSERT_TRUE(std::regex_search(entry, exec, std::regex("\nExec=([^\n]*)"))) << entry;
    // The desktop names the output without an ending and asks for its thumbnail size.
    const std::string thumbnail = path("thumbnail");
    std::vector<std::string> arguments;
    std::istringstream words(exec[1].str());
    for (std::string word; words >> word;) {
        for (const auto& [code, value] : {std::pair<std::string, std::string>{"%s", "128"}, {"%i", house}, {"%o", thumbnail}})
            for (std::size_t at; (at = word.find(code)) != std::string::npos;)
                word.replace(at, code.size(), value);
        arguments.push_back(word);
    }
    ASSERT_EQ(arguments.front(), "kuvtool");
    arguments.erase(arguments.begin());
    const auto drawn = runProgram(KUVTOOL, arguments);
    ASSERT_EQ(drawn.exitCode, 0) << drawn.err;
    EXPECT_EQ(contents(thumbnail).substr(0, 8), "\x89PNG\r\n\x1a\n");
    const auto described = runProgram(program("identify"), {"-format", "%w %h %k", thumbnail});
    ASSERT_EQ(described.exitCode, 0) << described.err;
    int width = 0, height = 0, colours = 0;
    ASSERT_EQ(std::sscanf(described.out.c_str(), "%d %d %d", &width, &height, &colours), 3) << described.out;
    EXPECT_EQ(width, 128);
    EXPECT_EQ(height, 128);
    EXPECT_GE(colours, 2) << "the thumbnail shows the object, not one colour";
}

} // namespace
} // namespace kuvix
