#pragma once
// The angle units of the suite: the settings and the saved views keep degrees, drawing
// works in radians, and the angles that follow the mouse run over a full turn.
#include <numbers>

namespace kuvix {

inline constexpr double twoPi = 2 * std::numbers::pi;

constexpr double radiansFromDegrees(double degrees) { return degrees * std::numbers::pi / 180; }
constexpr double degreesFromRadians(double radians) { return radians * 180 / std::numbers::pi; }

} // namespace kuvix
