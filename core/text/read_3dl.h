#pragma once
// Loading a 3DL file into the scene (see read_3dl_text.h for the grammar).
//
// A load runs in steps: reset; read the file; take the saved views of the OPTIONS block;
// count the data lines of every block; work out the table sizes including all copies and
// sweeps; allocate once; parse object after object; close; check the point labels; fall
// back to the start object when nothing drawable was read; repair the lines. Structural
// mistakes are reported and reading goes on; anything that cannot be carried out (a store
// outside the tables, a rotation step of 0, ...) ends the load with the fatal message and
// the start object.
#include "core/messages/host.h"
#include "core/settings/options.h"
#include "core/model/scene.h"
#include "core/model/table_limits.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kuvix {

struct Settings;
struct ViewParams;

// The three display programs read files the same way except in these points.
enum class ReaderVariant {
    Viewer, // kuvix: load dialog for an empty path, "." in front of new point labels
    Player, // kuvplay: an unreadable or oversized file gives the fatal message, "Big file"
            // progress text, new points keep their source labels
    Saver,  // kuvsaver: as the player, and nothing is shown but the progress window
};

struct ReadOptions {
    ReaderVariant variant = ReaderVariant::Viewer;
    int bufferWidth = 640; // the view is fitted to a drawing buffer of this size
    int bufferHeight = 480;
    ReadLimits limits; // a longer file is unreadable; one whose tables pass them gives the fatal message
};

enum class LoadOutcome {
    Read,       // the file was read (possibly with messages)
    Fatal,      // read, but the load ended with the fatal message and the start object
    Unreadable, // the file could not be read or is too large
    Missing,    // no such file: the current scene was only checked
    Cancelled,  // the load dialog was cancelled
};

enum class FileRead { Done, CannotRead, TooBig };

// Step 2 of a load: the whole file into bytes, its length checked against the limit before
// anything is read. Anything but a complete read of a regular file is CannotRead.
FileRead readFileBytes(const std::string& path, std::string& bytes, std::int64_t limit = maxFileBytes);

enum class GemFilter { Without, With };

// The load dialog; returns the chosen path, or an empty one when cancelled. The filters in
// `more` (the model formats the programs import) come before "All Files".
std::string chooseFileToLoad(Host& host, Language language, GemFilter gem, const std::vector<FileFilter>& more = {});

// Reads the file at path into the scene. An empty path (or "GEM", which adds the GEM
// filter) first asks for the file; a cancelled dialog only repairs the current scene. A
// path naming no file repairs the current scene silently (and builds the start object if
// it is empty). The current file name becomes the path in every case but a cancel.
LoadOutcome load3dl(std::string& path, Scene& scene, ViewParams& view, Settings& settings, Host& host,
                    const ReadOptions& options = {});

// The same load for the bytes of the file at path, already in memory (for tools and tests
// that hold the text): no dialog, no file access.
LoadOutcome load3dlText(std::string bytes, const std::string& path, Scene& scene, ViewParams& view, Settings& settings,
                        Host& host, const ReadOptions& options = {});

} // namespace kuvix
