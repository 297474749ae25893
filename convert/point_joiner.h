#pragma once
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kuvix {

// The positions of a model, each once: vertices at the same position (after their
// placement) are one point. An open-addressing table keyed by the bits of the coordinates
// keeps the joining linear in the vertices. The table is sized once from the number of
// vertices (one slot for every four: formats that store a corner per face repeat each
// about six times) and doubles only when it is three quarters full.
//
// Each slot holds a point number and 32 bits of its hash, so a probe that meets another
// position is settled in the slot itself without reading that position. The table is far
// bigger than the processor's caches, so a lookup that reaches it waits for memory: a
// caller that knows the positions ahead hashes them first and announces their slots
// (prefetch), and the waits overlap. In front of the table, a small table of the
// positions met last (direct-mapped by the same hash) answers most lookups: the faces of a
// model that share a corner mostly lie near one another in the file.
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

    // -0 and 0 are one position: every coordinate passes through this before hashOf and
    // join.
    static double normalised(double value) { return value + 0.0; }

    // Coordinates that are whole numbers or short fractions end in dozens of zero bits,
    // which a product keeps: each coordinate is folded onto its low bits before they are
    // mixed, and the result is mixed again, so that the low bits, which index the tables,
    // depend on every bit.
    static std::uint64_t hashOf(double x, double y, double z)
    {
        const auto fold = [](double value) {
            const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
            return bits ^ (bits >> 32) ^ (bits >> 45);
        };
        std::uint64_t hash = fold(x) * 0x9E3779B97F4A7C15ULL;
        hash = (hash ^ (hash >> 32) ^ fold(y)) * 0xBF58476D1CE4E5B9ULL;
        hash = (hash ^ (hash >> 32) ^ fold(z)) * 0x94D049BB133111EBULL;
        return hash ^ (hash >> 31);
    }

    // Asks the processor to fetch the slots a later join with this hash reads. A hint only:
    // it changes no result.
    void prefetch(std::uint64_t hash) const
    {
        __builtin_prefetch(&recents[hash & (recentCount - 1)]);
        __builtin_prefetch(&slots[hash & (slots.size() - 1)]);
    }

    // The point number of the position; a new number when it is new. The coordinates are
    // normalised and hash is hashOf of them.
    std::int32_t join(double x, double y, double z, std::uint64_t hash)
    {
        Recent& recent = recents[hash & (recentCount - 1)];
        if (recent.number != 0 && recent.x == x && recent.y == y && recent.z == z)
            return recent.number;
        const std::uint64_t tag = hash >> 32 << 32;
        const std::size_t mask = slots.size() - 1;
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            const std::uint64_t slot = slots[at];
            if (slot == 0) {
                const std::int32_t added = std::int32_t(positions.size());
                slots[at] = tag | std::uint32_t(added);
                positions.push_back({x, y, z});
                if (positions.size() * 4 > slots.size() * 3)
                    grow();
                recent = {x, y, z, added};
                return added;
            }
            if ((slot & ~std::uint64_t(0xFFFFFFFF)) != tag)
                continue;
            const std::int32_t number = std::int32_t(std::uint32_t(slot));
            const std::array<double, 3>& known = positions[std::size_t(number)];
            if (known[0] == x && known[1] == y && known[2] == z) {
                recent = {x, y, z, number};
                return number;
            }
        }
    }

    std::int32_t join(double x, double y, double z)
    {
        x = normalised(x);
        y = normalised(y);
        z = normalised(z);
        return join(x, y, z, hashOf(x, y, z));
    }

    std::vector<std::array<double, 3>> positions;

private:
    void grow()
    {
        slots.assign(slots.size() * 2, 0);
        const std::size_t mask = slots.size() - 1;
        for (std::size_t number = 1; number < positions.size(); ++number) {
            const std::array<double, 3>& p = positions[number];
            const std::uint64_t hash = hashOf(p[0], p[1], p[2]);
            std::size_t at = hash & mask;
            while (slots[at] != 0)
                at = (at + 1) & mask;
            slots[at] = (hash >> 32 << 32) | std::uint32_t(number);
        }
    }

    struct Recent {
        double x = 0, y = 0, z = 0;
        std::int32_t number = 0;
    };
    static constexpr std::size_t recentCount = 16384; // half a megabyte: the second-level cache
    std::vector<Recent> recents = std::vector<Recent>(recentCount);
    std::vector<std::uint64_t> slots;
};

} // namespace kuvix
