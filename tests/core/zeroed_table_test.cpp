// A zeroed table makes room without writing it, so every element that reaches its room by
// any way a table shrinks must leave zero behind: otherwise an element stored before comes
// back as a "new, empty" one.
#include "core/model/scene.h"
#include "core/model/zeroed_table.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kuvix {
namespace {

Point3 stored(int i)
{
    Point3 point;
    point.x = i + 1;
    point.y = -i;
    point.z = 0.5;
    point.radius = 2;
    return point;
}

TEST(ZeroedTable, RoomLeftByAnyShrinkingReadsEmptyWhenTheTableGrowsAgain)
{
    struct Case {
        const char* what;
        std::function<void(ZeroedVector<Point3>&)> shrinkAndGrow; // on a table of 100 stored points
        std::size_t kept;                                           // the stored points that stay in front
    };
    const std::vector<Case> cases{
        {"clear and resize", [](auto& table) { table.clear(); table.resize(100); }, 0},
        {"resize smaller and back", [](auto& table) { table.resize(30); table.resize(100); }, 30},
        {"pop_back and resize", [](auto& table) { table.pop_back(); table.pop_back(); table.resize(100); }, 98},
        {"erase and resize", [](auto& table) { table.erase(table.begin() + 90, table.end()); table.resize(100); }, 90},
        {"assigned a shorter copy", [](auto& table) { ZeroedVector<Point3> shorter(table.begin(), table.begin() + 10); table = shorter; table.resize(100); }, 10},
        {"refilled at the same size", [](auto& table) { refillZeroed(table, 100); }, 0},
        {"refilled much smaller, then grown", [](auto& table) { refillZeroed(table, 10); table.resize(100); }, 0},
        {"grown beyond its storage", [](auto& table) { table.resize(50); table.resize(5000); table.resize(100); table.resize(200); }, 50},
    };
    for (const Case& c : cases) {
        ZeroedVector<Point3> table;
        for (int i = 0; i < 100; ++i)
            table.push_back(stored(i));
        c.shrinkAndGrow(table);
        ASSERT_GE(table.size(), 100u) << c.what;
        for (std::size_t i = 0; i < table.size(); ++i) {
            const Point3 expected = i < c.kept ? stored(int(i)) : Point3{};
            const Point3& point = table[i];
            ASSERT_TRUE(point.x == expected.x && point.y == expected.y && point.z == expected.z &&
                        point.radius == expected.radius)
                << c.what << ": element " << i << " reads (" << point.x << ", " << point.y << ", " << point.z << ", "
                << point.radius << ")";
        }
    }
}

} // namespace
} // namespace kuvix
