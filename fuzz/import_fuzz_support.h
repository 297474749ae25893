#pragma once
#include "core/unattended_host.h"

#include <string>
#include <unistd.h>

namespace kuvix {

// The importers read files by name: each input is written to one scratch file per process.
inline const std::string& fuzzInputPath(const char* suffix)
{
    static const std::string path = "/tmp/kuvix_fuzz_" + std::to_string(getpid()) + suffix;
    return path;
}

} // namespace kuvix
