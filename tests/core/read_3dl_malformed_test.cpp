#include "core/text/read_3dl.h"
#include "core/text/write_3dl.h"
#include "tests/core/read_3dl_fixture.h"
#include "tests/support/deadline.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace kuvix {
namespace {

using testing::HostEvent;

// What the renderer and the writer rely on after any load.
void expectDrawable(const Scene& scene, const std::string& name)
{
    ASSERT_GE(scene.pointCount, 1) << name;
    ASSERT_LT(std::size_t(scene.pointCount), scene.points.size()) << name;
    ASSERT_LT(std::size_t(scene.lineCount), scene.lines.size()) << name;
    for (std::int32_t k = 1; k <= scene.lineCount; ++k) {
        const LineEntry& entry = scene.lines[std::size_t(k)];
        ASSERT_GE(entry.count, 2) << name << " entry " << k;
        ASSERT_LT(std::size_t(entry.count), scene.pointSlots()) << name << " entry " << k;
        for (std::int32_t j = 1; j <= entry.count; ++j) {
            ASSERT_GE(scene.pointOf(k, j), 1) << name << " entry " << k;
            ASSERT_LE(scene.pointOf(k, j), scene.pointCount) << name << " entry " << k;
        }
        if (entry.isPlane) {
            ASSERT_EQ(scene.pointOf(k, 1), scene.pointOf(k, entry.count)) << name << " entry " << k;
        }
    }
}

// Every file of the folder loads without harm, ends as the table says, and what the writer
// makes of the result loads again.
TEST(MalformedFiles, LoadIntoADrawableSceneAndSaySo)
{
    // A sweep that spins through its steps instead of ending the load fails here.
    const testing::Deadline deadline(60);
    const std::map<std::string, LoadOutcome> outcomes{
        {"copies_of_copies.3DL", LoadOutcome::Fatal},    // ten billion points
        {"copy_of_nothing.3DL", LoadOutcome::Read},      // the copy lines swallow the rest of the file
        {"endless_sweep.3DL", LoadOutcome::Fatal},       // 8e16 steps of a plane sweep over no points
        {"huge_count.3DL", LoadOutcome::Fatal},          // more lines than a scene may hold
        {"huge_numbers.3DL", LoadOutcome::Fatal},        // 1e999 is no coordinate a view or the writer can hold
        {"negative_counts.3DL", LoadOutcome::Read},
        {"odd_sweeps.3DL", LoadOutcome::Fatal},          // the last sweep has more steps than any table
        {"open_objects.3DL", LoadOutcome::Fatal},        // a copied line names a point the copy lacks
        {"options_without_end.3DL", LoadOutcome::Read},  // everything after OPTIONS is views
        {"random_bytes.3DL", LoadOutcome::Read},
        {"sweep_of_nothing.3DL", LoadOutcome::Read},     // 1e14 steps turning no point, joining no segment
        {"sweep_of_a_negative_count.3DL", LoadOutcome::Read}, // a line of -2147483648 points swept
        {"sweep_past_its_table.3DL", LoadOutcome::Fatal}, // 1e13 steps turning no point; the first join is past the table
        {"truncated.3DL", LoadOutcome::Read},
    };
    const std::filesystem::path folder = std::filesystem::path(KUVIX_TEST_DATA) / "3dl" / "malformed";
    std::size_t seen = 0;
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        const std::string name = file.path().filename().string();
        const auto expected = outcomes.find(name);
        ASSERT_NE(expected, outcomes.end()) << name << " is not in the table";
        ++seen;
        testing::Loaded loaded;
        std::string path = file.path().string();
        loaded.outcome = load3dl(path, loaded.scene, loaded.view, loaded.settings, loaded.host);
        EXPECT_EQ(loaded.outcome, expected->second) << name;
        expectDrawable(loaded.scene, name);
        EXPECT_FALSE(loaded.host.progressOpen) << name;
        if (loaded.outcome == LoadOutcome::Fatal) {
            ASSERT_FALSE(loaded.host.messages().empty()) << name;
            EXPECT_EQ(loaded.host.messages().back().title, "Fatal File Syntax Error") << name;
        }

        testing::Loaded again;
        testing::loadInto(again, sceneText(loaded.scene));
        expectDrawable(again.scene, name + " written and read again");
    }
    EXPECT_EQ(seen, outcomes.size());
}

} // namespace
} // namespace kuvix
