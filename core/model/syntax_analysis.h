#pragma once
// Repairs the line entries of a scene so that the renderer only ever sees drawable data:
// repeated points and back-and-forth steps leave the point lists, degenerate entries are
// deleted, open planes become polylines, point numbers of 0 or below become 1.
#include "core/messages/host.h"
#include "core/messages/messages.h"
#include "core/settings/options.h"

namespace kuvix {

struct Scene;

// The reporting analysis run after every 3DL load: seven passes over the entries, each
// showing a notice for the first case it finds and repairing all of them. Returns the
// number of cases found and repaired, counting every case of every pass.
int analyseLines(Scene& scene, Host& host, Language language, Reporting reporting = Reporting::Shown);

// The quiet analysis run after imports and editing steps: the same repairs with a slightly
// different deletion rule for planes (an open three-point plane survives as a polyline),
// and one summary notice when anything changed. Returns the number of repairs.
int optimiseLines(Scene& scene, Host& host, Language language, Reporting reporting = Reporting::Shown);

} // namespace kuvix
