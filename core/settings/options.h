#pragma once
#include "core/settings/language.h"

#include <cstdint>

namespace kuvix {

// The bits of OptionFlags. Bits no program uses are carried along and written back.
namespace option {
inline constexpr std::uint32_t stereo = 0x01;
inline constexpr std::uint32_t blackBackground = 0x02;
inline constexpr std::uint32_t redBlue = 0x04;
inline constexpr std::uint32_t radii = 0x08;
inline constexpr std::uint32_t german = 0x10;
inline constexpr std::uint32_t planes = 0x20;
inline constexpr std::uint32_t shading = 0x40;
inline constexpr std::uint32_t glassEffect = 0x80;
inline constexpr std::uint32_t unlimitedUndo = 0x100;
inline constexpr std::uint32_t labels = 0x200;
inline constexpr std::uint32_t defaults = 0x36a;
} // namespace option

inline Language languageOf(std::uint32_t optionFlags)
{
    return (optionFlags & option::german) ? Language::German : Language::English;
}

} // namespace kuvix
