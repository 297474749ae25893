#pragma once
// A fresh current folder and Windows folder for a test of a whole program, so that the
// settings file, the files it loads and win.ini are the test's own; the previous current
// folder is restored and the folders removed afterwards. Also the small file helpers such
// tests use.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include <stdlib.h>

namespace kuvix::testing {

class ProgramFolder {
public:
    explicit ProgramFolder(const std::string& purpose)
    {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / ("kuvix-" + purpose + "-XXXXXX")).string();
        folder = fs::path(::mkdtemp(pattern.data()));
        fs::create_directories(folder / "windows");
        previousFolder = fs::current_path();
        fs::current_path(folder);
        ::setenv("KUVIX_WINDOWS_DIR", (folder / "windows").c_str(), 1);
    }
    ~ProgramFolder()
    {
        std::filesystem::current_path(previousFolder);
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    const std::filesystem::path& path() const { return folder; }

private:
    std::filesystem::path folder;
    std::filesystem::path previousFolder;
};

inline void writeFile(const std::filesystem::path& path, std::string_view content)
{
    std::ofstream file(path, std::ios::binary);
    file << content;
}

inline std::string readFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

} // namespace kuvix::testing
