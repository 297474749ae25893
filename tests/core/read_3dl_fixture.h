/*
 * Turns 3DL text held in memory into a loaded scene for the reader tests. load makes a Loaded and
 * hands it to loadInto, which writes the bytes to a TempFolder, sets the language flag and calls
 * load3dl. The folder is gone once loadInto returns, while the scene, the outcome and the recorded
 * host events stay in the Loaded. Passing one Loaded to loadInto twice loads over what the first
 * call left behind, which some tests rely on.
 */
#pragma once
// Loads 3DL text written in a test: lines are joined with CR LF (the last one gets none,
// as the writer leaves it) and read from a file in a fresh temporary folder.
#include "core/text/read_3dl.h"
#include "core/model/scene.h"
#include "core/settings/settings.h"
#include "core/model/view_params.h"
#include "tests/support/recording_host.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <unistd.h>

namespace kuvix::testing {

// {"A", "B"} gives "A\r\nB", or "A\r\nB\r\n" with finalLineEnd set.
inline std::string crlf(std::initializer_list<std::string_view> lines, bool finalLineEnd = false)
{
    std::string text;
    bool first = true;
    for (std::string_view line : lines) {
        if (!first)
            text += "\r\n";
        first = false;
        text += line;
    }
    if (finalLineEnd)
        text += "\r\n";
    return text;
}

class TempFolder {
public:
    TempFolder()
    {
        // GoogleTest has no current test outside a running one, so a TempFolder must be made
        // inside a test body.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        // Parameterised tests have slashes in their names, which would otherwise become nested
        // folders.
        for (char& c : name)
            if (c == '/')
                c = '-';
        path_ = std::filesystem::temp_directory_path() / ("kuvix-" + std::to_string(getpid()) + "-" + name);
        // The path depends on the process and the test alone, so two TempFolders must not be alive
        // at once in one test: the second would empty the folder of the first.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string write(const std::string& name, std::string_view bytes) const
    {
        const std::filesystem::path file = path_ / name;
        // The temporary stream is closed at the end of this statement, so the bytes are in the
        // file before its path is returned.
        std::ofstream(file, std::ios::binary) << bytes;
        return file.string();
    }

private:
    std::filesystem::path path_;
};

// Everything one load touches.
struct Loaded {
    Scene scene;
    ViewParams view;
    Settings settings;
    RecordingHost host;
    LoadOutcome outcome = LoadOutcome::Read;

    std::vector<std::int32_t> pointsOf(std::int32_t line) const
    {
        std::vector<std::int32_t> list;
        // Points and entries are numbered from 1.
        for (std::int32_t j = 1; j <= scene.lines[std::size_t(line)].count; ++j)
            list.push_back(scene.pointOf(line, j));
        return list;
    }
    const Point3& point(std::int32_t i) const { return scene.points[std::size_t(i)]; }
    const LineEntry& line(std::int32_t k) const { return scene.lines[std::size_t(k)]; }
    std::string_view pointLabel(std::int32_t i) const { return scene.pointLabel(i); }
    std::string_view lineLabel(std::int32_t k) const { return scene.lineLabel(k); }
};

inline void loadInto(Loaded& loaded, const std::string& bytes, Language language = Language::English,
                     ReadOptions options = {})
{
    TempFolder folder;
    std::string path = folder.write("test.3dl", bytes);
    // The flag is set or cleared in both cases, because a reused Loaded still carries the language
    // of its last load.
    if (language == Language::German)
        loaded.settings.optionFlags |= option::german;
    else
        loaded.settings.optionFlags &= ~option::german;
    loaded.outcome = load3dl(path, loaded.scene, loaded.view, loaded.settings, loaded.host, options);
}

// A load that ended with the fatal message for `failure` and fell back to the start object.
inline void expectFatal(const Loaded& loaded, const std::string& failure, const char* what)
{
    EXPECT_EQ(loaded.outcome, LoadOutcome::Fatal) << what;
    EXPECT_EQ(loaded.host.messages(),
              (std::vector<ShownMessage>{
                  {"Fatal File Syntax Error", failure + ". Re-check BEGINPLOT, -LINE and -PLANE definitions."}}))
        << what;
    EXPECT_EQ(loaded.scene.pointCount, 53) << what;
    EXPECT_EQ(loaded.scene.lineCount, 22) << what;
}

} // namespace kuvix::testing

namespace kuvix::testing {

inline std::unique_ptr<Loaded> load(const std::string& bytes, Language language = Language::English,
                                    ReadOptions options = {})
{
    auto loaded = std::make_unique<Loaded>();
    loadInto(*loaded, bytes, language, options);
    return loaded;
}

} // namespace kuvix::testing
