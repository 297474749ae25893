/*
 * Gives a test an empty folder, English messages and planes switched off, plus the scene, view,
 * settings and recording host an import needs. A test writes its input with writeFile, runs the
 * import on these members and reads the outcome back from them. GoogleTest builds a new fixture
 * for every test, so the members carry nothing over.
 */
#pragma once
// A fresh program state for one import, a scratch folder for the files it reads, and
// readable views of the resulting scene.
#include "core/model/scene.h"
#include "core/settings/settings.h"
#include "core/model/view_params.h"
#include "tests/support/recording_host.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>
#include <vector>

namespace kuvix::testing {

class ImportWorld : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs running side by side apart; a folder left under the
        // same name is cleared first.
        folder = std::filesystem::temp_directory_path() /
                 ("kuvix_convert_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        settings.optionFlags &= ~option::german;
        settings.optionFlags &= ~option::planes;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string writeFile(const std::string& name, const std::string& bytes)
    {
        const std::filesystem::path path = folder / name;
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    void useGerman() { settings.optionFlags |= option::german; }

    // The point numbers of line entry k, positions 1..count.
    std::vector<std::int32_t> pointsOf(std::int32_t k) const
    {
        std::vector<std::int32_t> numbers;
        for (std::int32_t position = 1; position <= scene.lines[std::size_t(k)].count; ++position)
            numbers.push_back(scene.pointOf(k, position));
        return numbers;
    }

    std::vector<std::string> messageTexts() const
    {
        std::vector<std::string> texts;
        for (const ShownMessage& message : host.messages())
            texts.push_back(message.text);
        return texts;
    }

    std::filesystem::path folder;
    Scene scene;
    ViewParams view;
    Settings settings;
    RecordingHost host;
};

inline bool isStartObject(const Scene& scene)
{
    return scene.pointCount == 53 && scene.lineCount == 22 && scene.lineLabel(1) == "Rahmen";
}

} // namespace kuvix::testing
