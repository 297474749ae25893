/*
 * Reads which displays the session offers and picks X11 only when Wayland runs beside it and the
 * user chose no platform.
 */
#include "win/platform_choice.h"

#include <cstdlib>

namespace kuvix::win {

namespace {

bool setAndNotEmpty(const char* name)
{
    const char* value = std::getenv(name);
    // A variable set to an empty string counts as not set.
    return value && *value;
}

} // namespace

SessionDisplays sessionDisplays()
{
    return {setAndNotEmpty("QT_QPA_PLATFORM"), setAndNotEmpty("WAYLAND_DISPLAY"), setAndNotEmpty("DISPLAY")};
}

std::optional<std::string> chosenPlatform(const SessionDisplays& session)
{
    if (session.platformSetByUser || !session.wayland || !session.x11)
        return std::nullopt;
    return std::string("xcb");
}

} // namespace kuvix::win
