#pragma once
#include <string>

namespace kuvix::win {

// The desktop's version number (GetVersion). This desktop has a program group server, as
// version 3.10 had.
struct Version {
    int major = 3;
    int minor = 10;
};

constexpr Version getVersion()
{
    return Version{3, 10};
}

// Major "." minor, both in decimal without leading zeros: "3.10".
inline std::string versionText(Version version)
{
    return std::to_string(version.major) + "." + std::to_string(version.minor);
}

} // namespace kuvix::win
