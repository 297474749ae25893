#pragma once
// What a fuzzed load starts from, picked by the input's first byte: the language (bit 0x10),
// the editor's reserve (bit 0x20) and the program variant the caller chose, with table
// limits smaller than the programs use, so that each run stays quick.
#include "core/text/read_3dl.h"
#include "core/model/scene.h"
#include "core/settings/settings.h"
#include "core/messages/unattended_host.h"
#include "core/model/view_params.h"

#include <cstdint>

namespace kuvix {

struct FuzzLoad {
    FuzzLoad(std::uint8_t choice, ReaderVariant variant)
    {
        options.variant = variant;
        options.limits.points = 100'000;
        options.limits.lines = 100'000;
        options.limits.pointNumbers = 2'000'000;
        if (choice & 0x10)
            settings.optionFlags |= option::german;
        if (choice & 0x20) {
            scene.pointReserve = 500;
            scene.lineReserve = 300;
        }
    }

    ReadOptions options;
    Settings settings;
    Scene scene;
    ViewParams view;
    UnattendedHost host{Answer::Yes};
};

} // namespace kuvix
