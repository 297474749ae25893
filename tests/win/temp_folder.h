/*
 * Gives tests a scratch folder, a temporary change to an environment variable and a way to read a
 * file whole. Both classes undo their work in the destructor, so a test that leaves early still
 * cleans up. Neither can be copied, as a copy would undo the same thing twice.
 */
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>

namespace kuvix::win::testing {

// A folder of its own for one test, removed afterwards.
class TempFolder {
public:
    // Process id and counter keep folders apart between concurrent runs and within one. Process
    // ids come round again, so a leftover of the same name is deleted first.
    explicit TempFolder(const std::string& purpose)
        : folder(std::filesystem::temp_directory_path() /
                 ("kuvix-" + purpose + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)))
    {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    ~TempFolder()
    {
        std::error_code ignored;
        // A test may have taken away permissions on the folder, which would block its removal. The
        // error_code forms keep the destructor from throwing.
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(folder, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return folder; }
    std::string operator/(const std::string& name) const { return (folder / name).string(); }

    std::string write(const std::string& name, const std::string& content) const
    {
        const std::filesystem::path file = folder / name;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the content is written out
        // before the path is returned.
        std::ofstream(file, std::ios::binary) << content;
        return file.string();
    }

private:
    static inline int counter = 0;
    std::filesystem::path folder;
};

// Sets an environment variable for the life of the object and restores it afterwards.
class ScopedEnvironment {
public:
    ScopedEnvironment(std::string name, const std::optional<std::string>& value) : name(std::move(name))
    {
        // Copied into a string at once, because setenv may invalidate the pointer from getenv.
        if (const char* old = std::getenv(this->name.c_str())) {
            previous = old;
        }
        if (value) {
            ::setenv(this->name.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(this->name.c_str());
        }
    }
    ~ScopedEnvironment()
    {
        // An empty previous means the variable was not set at all, which differs from being set to
        // an empty string.
        if (previous) {
            ::setenv(name.c_str(), previous->c_str(), 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string name;
    std::optional<std::string> previous;
};

// A file that cannot be opened reads as an empty string, without an error.
inline std::string readFile(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace kuvix::win::testing
