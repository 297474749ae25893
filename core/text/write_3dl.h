#pragma once
// Saving the whole scene as one 3DL object that the reader reads back:
//   [ "OPTIONS" { view } "ENDOPTIONS" ]            only when there are saved views
//   "BEGINOBJECT,STANDARD"
//   "BEGINPLOT" { label "," x "," y "," z } "ENDPLOT"
//   [ "BEGINLINE" { label "," count { "," point } } "ENDLINE" ]           polylines, if any
//   [ "BEGINPLANE" { label "," r "," g "," b "," count { "," point } } "ENDPLANE" ]  planes, if any
//   "ENDOBJECT"                                     with no line end after it
// Lines end in CR LF. Numbers use the one number text form; point radii and the find
// keyword are not written.
#include "core/messages/host.h"
#include "core/settings/options.h"
#include "core/model/table_limits.h"
#include "core/text/write_failure.h"

#include <optional>
#include <string>
#include <string_view>

namespace kuvix {

struct Scene;
struct Settings;

// The text of the scene. An empty point label is written as "." and an empty line label as
// "-", and stored back into the scene. A comma inside a label would split the field when
// read back and shift every field after it, so it is written as ";".
std::string sceneText(Scene& scene);

// Why the reader would refuse the scene's tables once written (more points, entries or
// point numbers than it takes), or nothing. O(lineCount), before any text is built.
std::optional<WriteFailure> sceneBeyondReader(const Scene& scene, const ReadLimits& limits = {});

// Writes the scene to path without asking, all or nothing (an existing file survives a
// failed write). A scene whose tables or text the reader would refuse (the limits, the
// reader's by default) is not written at all, so what is saved can always be opened
// again. Returns why nothing was written, or nothing on success.
std::optional<WriteFailure> write3dlFile(const std::string& path, Scene& scene, const ReadLimits& limits = {});

// The editor's save dialog: asks before replacing a file, offers 3DL, PLG and all files,
// starts from the current name. Returns the chosen name, empty when cancelled; which
// writer the name goes to is the caller's choice.
std::string chooseFileToSave(Host& host, Language language, std::string_view currentName);

enum class SaveOutcome { Saved, Cancelled, Failed };

// The viewer's save command: asks for the name, writes the file and says how it went. On
// success the name becomes the current file name; on failure the scene, the current file
// name and the old file are kept.
// The scene is written only when the reader (of the limits given) can open it again.
SaveOutcome save3dl(Scene& scene, Settings& settings, Host& host, const ReadLimits& limits = {});

} // namespace kuvix
