#pragma once
// What the importers' fuzzers share: the scratch file an input is written to, and the check
// of what the renderer relies on after every import.
#include "core/scene.h"
#include "core/unattended_host.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace kuvix {

// The importers read files by name: each input is written to one scratch file per process.
// Returns the file's path, or an empty one when it cannot be written.
inline std::string writeFuzzInput(const char* suffix, const std::uint8_t* data, std::size_t size)
{
    static const std::string prefix = "/tmp/kuvix_fuzz_" + std::to_string(getpid());
    const std::string path = prefix + suffix;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return {};
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    return path;
}

// Every entry's points lie in the table, and no entry is longer than its slots.
inline void checkImportedScene(const Scene& scene)
{
    for (std::int32_t line = 1; line <= scene.lineCount; ++line) {
        const LineEntry& entry = scene.lines[std::size_t(line)];
        if (entry.count < 0 || std::size_t(entry.count) >= scene.pointSlots() || entry.count > scene.lineRoom(line))
            __builtin_trap();
        for (std::int32_t position = 1; position <= entry.count; ++position) {
            const std::int32_t number = scene.pointOf(line, position);
            if (number < 1 || number > scene.pointCount)
                __builtin_trap();
        }
    }
}

} // namespace kuvix
