#pragma once

namespace kuvix {

// How an import ended, for callers that go on differently (kuvtool's exit status).
enum class ImportResult {
    NothingDone, // the dialog was cancelled or the path names no file: the scene is unchanged
    Imported,    // the file's contents are the scene
    StartObject, // the file held nothing usable or failed: the start object is the scene
};

} // namespace kuvix
