#pragma once
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kuvix {

// The positions of a model, each once: vertices at the same position (after their
// placement) are one point. An open-addressing table of point numbers keyed by the bits of
// the coordinates keeps the joining linear in the vertices. The table starts at one slot
// for every four vertices (formats that store a corner per face repeat each about six
// times) and doubles when it is three quarters full. In front of it, a small table of the
// positions met last (direct-mapped by the same hash) answers most lookups: the faces of a
// model that share a corner mostly lie near one another in the file, and the large table,
// far bigger than the processor's caches, is then not touched for them.
class PointJoiner {
public:
    explicit PointJoiner(std::size_t vertices)
    {
        std::size_t size = 1024;
        while (size < vertices / 4)
            size *= 2;
        slots.assign(size, 0);
        positions.reserve(vertices / 4 + 1);
        positions.push_back({}); // point 0 exists and holds nothing
    }

    // The point number of the position; a new number when it is new.
    std::int32_t join(double x, double y, double z)
    {
        // -0 and 0 are one position.
        x += 0.0;
        y += 0.0;
        z += 0.0;
        const std::size_t hash = hashOf(x, y, z);
        Recent& recent = recents[hash & (recentCount - 1)];
        if (recent.number != 0 && recent.x == x && recent.y == y && recent.z == z)
            return recent.number;
        const std::size_t mask = slots.size() - 1;
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            const std::int32_t number = slots[at];
            if (number == 0) {
                const std::int32_t added = std::int32_t(positions.size());
                slots[at] = added;
                positions.push_back({x, y, z});
                if (positions.size() * 4 > slots.size() * 3)
                    grow();
                recent = {x, y, z, added};
                return added;
            }
            const std::array<double, 3>& known = positions[std::size_t(number)];
            if (known[0] == x && known[1] == y && known[2] == z) {
                recent = {x, y, z, number};
                return number;
            }
        }
    }

    std::vector<std::array<double, 3>> positions;

private:
    // Coordinates that are whole numbers or short fractions end in dozens of zero bits,
    // which a product keeps: each coordinate is folded onto its low bits before they are
    // mixed, and the result is mixed again, so that the low bits, which index the tables,
    // depend on every bit.
    static std::size_t hashOf(double x, double y, double z)
    {
        const auto fold = [](double value) {
            const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
            return bits ^ (bits >> 32) ^ (bits >> 45);
        };
        std::uint64_t hash = fold(x) * 0x9E3779B97F4A7C15ULL;
        hash = (hash ^ (hash >> 32) ^ fold(y)) * 0xBF58476D1CE4E5B9ULL;
        hash = (hash ^ (hash >> 32) ^ fold(z)) * 0x94D049BB133111EBULL;
        return std::size_t(hash ^ (hash >> 31));
    }

    void grow()
    {
        slots.assign(slots.size() * 2, 0);
        const std::size_t mask = slots.size() - 1;
        for (std::size_t number = 1; number < positions.size(); ++number) {
            const std::array<double, 3>& p = positions[number];
            std::size_t at = hashOf(p[0], p[1], p[2]) & mask;
            while (slots[at] != 0)
                at = (at + 1) & mask;
            slots[at] = std::int32_t(number);
        }
    }

    struct Recent {
        double x = 0, y = 0, z = 0;
        std::int32_t number = 0;
    };
    static constexpr std::size_t recentCount = 16384; // half a megabyte: the second-level cache
    std::vector<Recent> recents = std::vector<Recent>(recentCount);
    std::vector<std::int32_t> slots;
};


} // namespace kuvix
