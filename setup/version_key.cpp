/*
 * Turns the last change that stat reports into a text that sorts by time; a failing localtime_r
 * gives an empty key too.
 */
#include "setup/version_key.h"

#include <cstdio>
#include <ctime>
#include <sys/stat.h>

namespace kuvix::setup {

std::string versionKey(const std::string& file)
{
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) {
        return {};
    }
    std::tm local{};
    const std::time_t changed = status.st_mtim.tv_sec;
    if (!::localtime_r(&changed, &local)) {
        return {};
    }
    char key[32];
    // Halving drops odd seconds: 37 / 2 * 2 is 36. The remainder keeps a five-digit year from
    // widening the key.
    std::snprintf(key, sizeof key, "%04d/%02d/%02d %02d.%02d%02d", (local.tm_year + 1900) % 10000, (local.tm_mon + 1) % 100,
                  local.tm_mday % 100, local.tm_hour % 100, local.tm_min % 100, (local.tm_sec / 2 * 2) % 100);
    return key;
}

} // namespace kuvix::setup
