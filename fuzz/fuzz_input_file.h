#pragma once
// The readers under fuzzing read files by name, through their own file step.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace kuvix {

// Each input is written to one scratch file per process and suffix, in a folder of the
// process's own (so that a writer's scan of its folder stays short). Returns the file's
// path, or an empty one when it cannot be written.
inline std::string writeFuzzInput(const char* suffix, const std::uint8_t* data, std::size_t size)
{
    static const std::string prefix = [] {
        char pattern[] = "/tmp/kuvix-fuzz-XXXXXX";
        const char* made = mkdtemp(pattern);
        return std::string(made ? made : "/tmp") + "/in";
    }();
    const std::string path = prefix + suffix;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return {};
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    return path;
}

} // namespace kuvix
