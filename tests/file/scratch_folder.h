/*
 * Gives each derived test a folder of its own and small helpers to write, read back and count
 * files there. The folder name joins the process id with the suite and test names, so tests
 * running in parallel processes do not share one. write() and entries() work inside that folder,
 * while contents() reads any path.
 */
#pragma once
// A fresh folder for each test of the file module, removed afterwards (also when a test
// took its write permission away).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace kuvix::testing {

class ScratchFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::temp_directory_path() /
                 ("kuvix-file-" + std::to_string(getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        // Process ids come round again, so leftovers of a run that died before TearDown() are
        // cleared first.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override
    {
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path write(const std::string& name, const std::string& bytes) const
    {
        const std::filesystem::path path = folder / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    static std::string contents(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::size_t entries() const
    {
        return std::size_t(std::distance(std::filesystem::directory_iterator(folder), {}));
    }

    std::filesystem::path folder;
};

} // namespace kuvix::testing
