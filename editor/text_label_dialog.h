#pragma once
// The text-label dialog of the framed points: the text, its colour and the values a label
// can show instead of a text.
#include "editor/session.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kuvix::editor {

// For `point` alone (count 1) or for all framed points (count above 1), prefilled from the
// label of `point` (0: no framed point, an empty prefill). The label OK builds, "[TEXT/r/g/b/
// text]"; none when the dialog was closed.
std::optional<std::string> textLabelDialog(Editor& editor, std::int32_t point, std::int32_t count);

namespace textLabelControl {
inline constexpr int heading = 100;
inline constexpr int headingFrame = 101;
inline constexpr int text = 103;
inline constexpr int textCaption = 104;
inline constexpr int textFrame = 105;
inline constexpr int colour = 106;
inline constexpr int ok = 1;
inline constexpr int options = 110;
inline constexpr int spatialX = 111;
inline constexpr int spatialY = 112;
inline constexpr int spatialZ = 113;
inline constexpr int pointNumber = 114;
} // namespace textLabelControl

} // namespace kuvix::editor
