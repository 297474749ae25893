#pragma once
// The editor's own 3DL text, written on Save, for the text view and into the transfer file
// that hands the scene back to the viewer:
//   "BEGINOBJECT,Noname"
//   "BEGINPLOT" { label "," x "," y "," z } "ENDPLOT"
//   [ "BEGINLINE" { label "," count { "," point } } "ENDLINE" ]
//        polylines of 2 or more points and planes of exactly 2 points, if any
//   [ "BEGINPLANE" { label "," r "," g "," b "," count { "," point } } "ENDPLANE" ]
//        planes of more than 2 points, if any
//   "ENDOBJECT"                     with no line end after it
// Lines end in CR LF. No saved views, no find keyword, no point radii.
#include "core/text/file_text.h"
#include "core/model/table_limits.h"
#include "core/text/write_failure.h"

#include <optional>
#include <string>

namespace kuvix {
struct Scene;
}

namespace kuvix::editor {

// The text in chunks of whole lines, as every writer of the suite builds it.
// - A point is written with its label as stored, or its number when it has none; a label
//   is never changed in the scene, so text labels reach the viewer intact.
// - An entry label loses everything up to its first "/" (in the scene too: "Haus/Dach"
//   becomes "Dach"); one shorter than 2 characters is replaced by the entry's number.
// - A comma in any label would shift the fields after it when read back: it is written ";".
// - Point numbers below 1 are written as 1.
FileText editorText(Scene& scene);

// Why the 3DL reader would refuse the tables of the scene's text (more points, entries or
// point numbers than it takes), or nothing. O(lineCount): Save and leaving ask this before
// they build any text.
std::optional<WriteFailure> editorSceneBeyondReader(const Scene& scene, const ReadLimits& limits = {});

// Writes the text to path all or nothing: a failed write leaves an existing file as it
// was. A scene whose tables or text the 3DL reader would refuse (the limits, the reader's
// by default) is not written at all, so the viewer can always open what the editor saved
// or handed over. Returns why nothing was written, or nothing on success.
std::optional<WriteFailure> writeEditorFile(const std::string& path, Scene& scene, const ReadLimits& limits = {});

} // namespace kuvix::editor
