#pragma once
// The grid of 500 000 points the editor's benchmarks work on.
#include "core/model/line_store.h"
#include "core/model/scene.h"

#include <algorithm>
#include <string>
#include <vector>

namespace kuvix::editor {

inline constexpr std::int32_t columns = 1000;
inline constexpr std::int32_t rows = 500;

inline std::int32_t gridPoint(std::int32_t x, std::int32_t y) { return y * columns + x + 1; }

// 1000 x 500 points, each row cut into polylines of 11 points (neighbours share their end
// point), and a plane on every fiftieth square; every point labelled. The frame holds the
// first 100 columns: 50 000 points, and the 4 500 polylines and the planes wholly inside.
inline Scene gridScene()
{
    Scene scene;
    scene.pointCount = columns * rows;
    scene.lineCount = rows * (columns / 10) + rows * (columns / 50);
    scene.pointReserve = 500;
    scene.lineReserve = 300;
    allocate(scene);
    for (std::int32_t y = 0; y < rows; ++y)
        for (std::int32_t x = 0; x < columns; ++x) {
            const std::int32_t i = gridPoint(x, y);
            scene.points[std::size_t(i)].x = x;
            scene.points[std::size_t(i)].y = y;
            scene.points[std::size_t(i)].z = (x * 7 + y * 13) % 31;
            scene.pointLabels.set(std::size_t(i), "P" + std::to_string(i));
        }
    std::int32_t k = 0;
    std::vector<std::int32_t> numbers;
    for (std::int32_t y = 0; y < rows; ++y)
        for (std::int32_t start = 0; start < columns; start += 10) {
            numbers.clear();
            for (std::int32_t x = start; x <= std::min(start + 10, columns - 1); ++x)
                numbers.push_back(gridPoint(x, y));
            setLinePoints(scene, ++k, numbers);
            scene.lineLabels.set(std::size_t(k), "Grid/Row");
        }
    for (std::int32_t y = 0; y < rows; ++y)
        for (std::int32_t x = 0; x < columns; x += 50) {
            const std::int32_t below = y + 1 < rows ? y + 1 : y - 1;
            numbers = {gridPoint(x, y), gridPoint(x + 1, y), gridPoint(x + 1, below), gridPoint(x, below), gridPoint(x, y)};
            setLinePoints(scene, ++k, numbers);
            LineEntry& entry = scene.lines[std::size_t(k)];
            entry.isPlane = true;
            entry.red = 200;
            scene.lineLabels.set(std::size_t(k), "Grid/Tile");
        }
    scene.planeCount = rows * (columns / 50);
    return scene;
}

} // namespace kuvix::editor
