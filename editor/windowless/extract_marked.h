#pragma once
// Makes the marked points and the entries made only of them the current object of the
// sweeps and copies (core/transforms.h): they are moved behind all other points and
// entries, and every reference follows its point. The numbers shown on the sheet change
// with the order and are not restored.
#include "core/model/scene.h"
#include "core/text/transforms.h"

namespace kuvix::editor {

// Scanning from the front, a marked point changes places with the last point not yet
// taken (all its fields, label and mark), and so does an entry whose points are all marked
// (an entry without points included) with the last entry not yet taken. Gives the object:
// objPoints marked points after base, objLines entries after lineBase.
ObjectCounters extractMarked(Scene& scene);

} // namespace kuvix::editor
