#pragma once
// The settings file (normally "3d_ini.dat" in the current folder): plain text, one value
// per line, every line ended by CR LF, 45 lines:
//    1        option flags (integer)
//    2 .. 10  focalLength, penetrationDepth, alphaDeg, betaDeg, gammaDeg, shiftX,
//             distance, shiftY, objectSize (reals)
//   11        find keyword (text)
//   12 .. 20  highlight colour, line colour on black, line colour on white (R, G, B each)
//   21 .. 44  eye colours, left R G B then right R G B, for red/blue on black, red/green
//             on black, red/blue on white, red/green on white
//   45        current file name, or "Kein Objekt" when the scene had no points
// Integers are plain decimal, reals use the one number text form.
#include <optional>
#include <string>

namespace kuvix {

struct Scene;
struct Settings;
struct ViewParams;

// The file name the programs use, in the current folder.
inline constexpr const char* settingsFileName = "3d_ini.dat";

// Fills the settings, the view values and the scene's find keyword from the file at path.
// Every field first takes its default (the option flags excepted: the caller has set them);
// then every line that was read replaces its field. A file that ends early, or a line that
// holds no number where a number belongs, leaves those fields at their defaults. Colours
// keep the low eight bits of the number read; a text field ends at the first comma unless
// it begins with a double quote, which runs to the closing one. A file name "Kein Objekt"
// becomes "3DLOGO.3DL". Returns false when there is no file, or it is no regular file
// (a FIFO or device is never waited for), or it cannot be read: all defaults.
bool readSettings(const std::string& path, Settings& settings, ViewParams& view, Scene& scene);

// Writes the 45 lines, all or nothing: a failed write keeps the old file. Returns a short
// description of the failure, or nothing on success.
std::optional<std::string> writeSettings(const std::string& path, const Settings& settings, const ViewParams& view,
                                         const Scene& scene);

} // namespace kuvix
