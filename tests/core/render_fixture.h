#pragma once
#include "core/render/draw_scene.h"
#include "core/model/scene.h"
#include "core/settings/settings.h"
#include "core/model/view_params.h"
#include "platform/gdi/raster_canvas.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace kuvix::test {

using gdi::Colour;

// A small world whose view maps scene units to pixels one to one: with all angles 0,
// distance = focal length = 100 and object size 1, a point (x, 0, z) lands at pixel
// (51 - x, 41 + z) of a 100 x 80 canvas at depth 100. A point's y adds to its depth.
struct RenderWorld {
    struct PointSpec {
        double x = 0, y = 0, z = 0;
        double radius = 0;
        std::string label;
    };
    struct LineSpec {
        std::vector<std::int32_t> points;
        std::string label;
        bool plane = false;
        Colour colour{};
    };

    std::vector<PointSpec> pointSpecs;
    std::vector<LineSpec> lineSpecs;
    Scene scene;
    ViewParams view;
    Settings options;
    gdi::RasterCanvas canvas;
    RenderScratch scratch;
    double pixelScale = 1; // the screen's pixels per logical pixel the frame is drawn for

    explicit RenderWorld(gdi::ColourDepth depth = gdi::ColourDepth::TrueColour, int width = 100, int height = 80)
        : canvas(width, height, depth)
    {
        view.distance = 100;
        view.focalLength = 100;
        view.objectSize = 1;
        view.shiftX = 0;
        view.shiftY = 0;
        options.optionFlags = option::blackBackground;
    }

    // The screen position of scene (x, 0, z).
    static int screenX(double x) { return int(51 - x); }
    static int screenY(double z) { return int(41 + z); }

    std::int32_t point(double x, double y, double z, double radius = 0, std::string label = {})
    {
        pointSpecs.push_back({x, y, z, radius, std::move(label)});
        return std::int32_t(pointSpecs.size());
    }
    std::int32_t line(std::initializer_list<std::int32_t> points, std::string label = {})
    {
        lineSpecs.push_back({points, std::move(label), false, {}});
        return std::int32_t(lineSpecs.size());
    }
    // A closed plane through the given points (the first is repeated at the end).
    std::int32_t plane(std::initializer_list<std::int32_t> points, Colour colour, std::string label = {})
    {
        std::vector<std::int32_t> ring(points);
        ring.push_back(*points.begin());
        lineSpecs.push_back({ring, std::move(label), true, colour});
        return std::int32_t(lineSpecs.size());
    }
    // A flat rectangle facing the viewer at depth 100 + y, corners (x0, z0) and (x1, z1).
    std::int32_t rectanglePlane(double x0, double z0, double x1, double z1, double y, Colour colour,
                                std::string label = {})
    {
        const std::int32_t a = point(x0, y, z0), b = point(x1, y, z0), c = point(x1, y, z1), d = point(x0, y, z1);
        return plane({a, b, c, d}, colour, std::move(label));
    }

    void build()
    {
        scene = Scene{};
        scene.pointCount = std::int32_t(pointSpecs.size());
        scene.lineCount = std::int32_t(lineSpecs.size());
        allocate(scene);
        for (std::size_t i = 0; i < pointSpecs.size(); ++i) {
            Point3& p = scene.points[i + 1];
            p.x = pointSpecs[i].x;
            p.y = pointSpecs[i].y;
            p.z = pointSpecs[i].z;
            p.radius = pointSpecs[i].radius;
            scene.pointLabels.set(i + 1, pointSpecs[i].label);
        }
        for (std::size_t k = 0; k < lineSpecs.size(); ++k) {
            const std::int32_t line = std::int32_t(k) + 1;
            LineEntry& entry = scene.lines[k + 1];
            entry.count = std::int32_t(lineSpecs[k].points.size());
            entry.isPlane = lineSpecs[k].plane;
            entry.red = lineSpecs[k].colour.red;
            entry.green = lineSpecs[k].colour.green;
            entry.blue = lineSpecs[k].colour.blue;
            scene.lineLabels.set(k + 1, lineSpecs[k].label);
            scene.planeCount += entry.isPlane;
            for (std::int32_t j = 0; j < entry.count; ++j)
                scene.pointOf(line, j + 1) = lineSpecs[k].points[std::size_t(j)];
        }
    }

    // Builds the scene and draws one frame; showPlanes follows the planes option.
    void draw()
    {
        build();
        scene.showPlanes = options.has(option::planes) && scene.planeCount > 0;
        RenderSettings settings{options.optionFlags, coloursInEffect(options), sceneExtent(scene)};
        settings.pixelScale = pixelScale;
        drawScene(canvas, scene, view, settings, scratch);
    }

    Colour at(int x, int y) const { return canvas.colourAt(x, y); }

    // Rows y0..y1 of the canvas as text: '#' for `ink`, '.' for the background colour
    // `paper`, 'o' for anything else; failures then show the picture.
    std::string sketch(int y0, int y1, Colour ink, Colour paper = gdi::black) const
    {
        std::string text;
        for (int y = y0; y <= y1; ++y) {
            for (int x = 0; x < canvas.width(); ++x) {
                const Colour c = canvas.colourAt(x, y);
                text += c == ink ? '#' : c == paper ? '.' : 'o';
            }
            text += '\n';
        }
        return text;
    }

    int count(Colour colour) const
    {
        int n = 0;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                n += canvas.colourAt(x, y) == colour;
        return n;
    }
};

inline std::ostream& operator<<(std::ostream& out, Colour c)
{
    return out << "(" << int(c.red) << ", " << int(c.green) << ", " << int(c.blue) << ")";
}

} // namespace kuvix::test

namespace kuvix::gdi {
inline void PrintTo(Colour c, std::ostream* out)
{
    *out << "(" << int(c.red) << ", " << int(c.green) << ", " << int(c.blue) << ")";
}
} // namespace kuvix::gdi
