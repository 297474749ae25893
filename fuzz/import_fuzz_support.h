#pragma once
// What the importers' fuzzers share: the scratch file an input is written to, and the check
// of what the renderer relies on after every import.
#include "core/model/scene.h"
#include "core/messages/unattended_host.h"
#include "fuzz/fuzz_input_file.h"

#include <cstddef>
#include <cstdint>

namespace kuvix {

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
