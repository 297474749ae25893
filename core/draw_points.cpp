#include "core/draw_points.h"

#include "core/number_format.h"

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cmath>

namespace kuvix {

int discRadius(double objectSize, double depth, double radius)
{
    const double r = objectSize / depth * radius + 1;
    // A point almost in the eye plane would cover far more than the window; a radius that
    // is not a number gives no disc.
    if (std::isnan(r))
        return 0;
    return int(std::clamp(r, -65536.0, 65536.0));
}

int labelSize(double depth, double sceneExtent, double textSizeFactor)
{
    const double size = std::floor(34 - 4 * depth / (sceneExtent * textSizeFactor));
    if (!(size >= 2))
        return size < 2 ? 2 : 34; // NaN: a point without a usable depth is shown largest
    return int(std::min(size, 34.0));
}

namespace {

// The number at the start of a colour field as the old reader took it: blanks, a sign,
// digits with an optional fraction and exponent; 0 when there is none.
double leadingNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    const std::size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    const std::size_t digitsStart = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
    }
    if (i == digitsStart || (i == digitsStart + 1 && text[digitsStart] == '.'))
        return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t k = i + 1;
        if (k < text.size() && (text[k] == '+' || text[k] == '-'))
            ++k;
        if (k < text.size() && text[k] >= '0' && text[k] <= '9') {
            while (k < text.size() && text[k] >= '0' && text[k] <= '9')
                ++k;
            i = k;
        }
    }
    return std::strtod(std::string(text.substr(start, i - start)).c_str(), nullptr);
}

// A colour field: its number truncated to an integer, of which the low eight bits count.
std::uint8_t colourComponent(std::string_view field)
{
    const double value = std::trunc(leadingNumber(field));
    if (!std::isfinite(value))
        return 0;
    double low = std::fmod(value, 256.0);
    if (low < 0)
        low += 256;
    return std::uint8_t(low);
}

std::string substitute(std::string_view text, const Point3& point, std::int32_t number)
{
    if (text == "z")
        return formatNumber(std::nearbyint(point.depth * 100) / 100);
    if (text == "x")
        return std::to_string(point.screenX);
    if (text == "y")
        return std::to_string(point.screenY);
    if (text == "n")
        return std::to_string(number);
    return std::string(text);
}

} // namespace

LabelText labelText(const Point3& point, std::string_view label, std::int32_t number, Pass pass)
{
    LabelText result;
    if (pass == Pass::Mono) {
        std::string_view t = label.substr(std::min<std::size_t>(6, label.size()));
        if (std::size_t close = t.find(']'); close != std::string_view::npos)
            t = t.substr(0, close);
        if (t.find('/') != std::string_view::npos) {
            std::uint8_t components[3];
            for (std::uint8_t& component : components) {
                const std::size_t slash = t.find('/');
                component = colourComponent(t.substr(0, slash));
                if (slash != std::string_view::npos)
                    t = t.substr(slash + 1);
            }
            result.colour = Colour{components[0], components[1], components[2]};
        }
        result.text = substitute(t, point, number);
    } else {
        std::string_view t = label.substr(0, label.find(']'));
        if (std::size_t slash = t.rfind('/'); slash != std::string_view::npos)
            t = t.substr(slash + 1);
        result.text = substitute(t, point, number);
    }
    return result;
}

namespace {

// The flags keep() gives, for two points at once.
struct PairFlags {
    std::uint8_t first, second;
};

} // namespace

void projectPoints(Scene& scene, const ViewParams& view, const PassContext& context,
                   std::vector<std::int32_t>* marked, bool labels)
{
    Point3* points = scene.points.data();
    const LabelTable& pointLabels = scene.pointLabels;
    const std::int32_t count = scene.pointCount;
    if (marked)
        marked->clear();
    // The test stays in the loop; only the rare append leaves it.
    auto mark = [&](std::int32_t i) {
        if (points[i].radius > 0 || (labels && pointLabels.length(std::size_t(i)) >= 6)) [[unlikely]]
            marked->push_back(i);
    };

    std::int32_t i = 1;
#if defined(__SSE2__)
    // Two points a step, each lane doing projectPoint's operations in projectPoint's
    // order: every result is the same IEEE double, so the same pixel, and the two
    // divisions of a point run beside those of the next.
    const Rotation& r = view.rotation;
    const __m128d ca = _mm_set1_pd(r.ca), sa = _mm_set1_pd(r.sa);
    const __m128d cb = _mm_set1_pd(r.cb), sb = _mm_set1_pd(r.sb);
    const __m128d cg = _mm_set1_pd(r.cg), sg = _mm_set1_pd(r.sg);
    const __m128d distance = _mm_set1_pd(view.distance);
    const __m128d shiftX = _mm_set1_pd(view.shiftX), shiftY = _mm_set1_pd(view.shiftY);
    const __m128d centreX = _mm_set1_pd(view.frame.centreX), centreY = _mm_set1_pd(view.frame.centreY);
    const __m128d scale = _mm_set1_pd(view.frame.scale);
    const __m128d zero = _mm_setzero_pd(), minusOne = _mm_set1_pd(-1.0);
    const __m128d sign = _mm_set1_pd(-0.0);
    const __m128d low = _mm_set1_pd(-32768.0), high = _mm_set1_pd(32767.0);
    const __m128d penetration = _mm_set1_pd(context.penetrationDepth);
    ScreenPoint* screen = context.screen;
    const int width = context.width, height = context.height;
    auto windowFlag = [&](int x, int y) {
        return std::uint8_t(x >= -width && x <= 2 * width && y >= -height && y <= 2 * height ? ScreenPoint::insideWindow : 0);
    };
    for (; i + 1 <= count; i += 2) {
        Point3& p0 = points[i];
        Point3& p1 = points[i + 1];
        const __m128d x = _mm_set_pd(p1.x, p0.x);
        const __m128d y = _mm_set_pd(p1.y, p0.y);
        const __m128d z = _mm_set_pd(p1.z, p0.z);
        const __m128d y1 = _mm_sub_pd(_mm_mul_pd(y, ca), _mm_mul_pd(z, sa));
        const __m128d z1 = _mm_add_pd(_mm_mul_pd(y, sa), _mm_mul_pd(z, ca));
        const __m128d x2 = _mm_sub_pd(_mm_mul_pd(x, cb), _mm_mul_pd(z1, sb));
        const __m128d z2 = _mm_add_pd(_mm_mul_pd(x, sb), _mm_mul_pd(z1, cb));
        const __m128d x3 = _mm_sub_pd(_mm_mul_pd(x2, cg), _mm_mul_pd(y1, sg));
        const __m128d y3 = _mm_add_pd(_mm_mul_pd(x2, sg), _mm_mul_pd(y1, cg));
        __m128d depth = _mm_add_pd(y3, distance);
        const __m128d inEyePlane = _mm_cmpeq_pd(depth, zero);
        depth = _mm_or_pd(_mm_andnot_pd(inEyePlane, depth), _mm_and_pd(inEyePlane, minusOne));
        const __m128d sx = _mm_add_pd(centreX, _mm_div_pd(_mm_mul_pd(_mm_xor_pd(_mm_add_pd(x3, shiftX), sign), scale), depth));
        const __m128d sy = _mm_sub_pd(centreY, _mm_div_pd(_mm_mul_pd(_mm_xor_pd(_mm_add_pd(z2, shiftY), sign), scale), depth));
        // toScreen: below -32768 (or NaN, which max answers with its second operand) to
        // -32768, from 32767 up to 32767, the rest truncated toward zero.
        const __m128i ix = _mm_cvttpd_epi32(_mm_min_pd(_mm_max_pd(sx, low), high));
        const __m128i iy = _mm_cvttpd_epi32(_mm_min_pd(_mm_max_pd(sy, low), high));
        const int front = _mm_movemask_pd(_mm_cmpgt_pd(depth, penetration));
        _mm_storel_pd(&p0.depth, depth);
        _mm_storeh_pd(&p1.depth, depth);
        const int x0 = _mm_cvtsi128_si32(ix), x1 = _mm_cvtsi128_si32(_mm_shuffle_epi32(ix, 1));
        const int y0 = _mm_cvtsi128_si32(iy), y1i = _mm_cvtsi128_si32(_mm_shuffle_epi32(iy, 1));
        p0.screenX = std::int16_t(x0);
        p0.screenY = std::int16_t(y0);
        p1.screenX = std::int16_t(x1);
        p1.screenY = std::int16_t(y1i);
        const PairFlags flags{std::uint8_t(windowFlag(x0, y0) | ((front & 1) ? ScreenPoint::inFront : 0)),
                              std::uint8_t(windowFlag(x1, y1i) | ((front & 2) ? ScreenPoint::inFront : 0))};
        // From the registers, not read back from the point: a load of what two narrow
        // stores have just written waits for them to drain.
        screen[i] = ScreenPoint{std::int16_t(x0), std::int16_t(y0), flags.first};
        screen[i + 1] = ScreenPoint{std::int16_t(x1), std::int16_t(y1i), flags.second};
        if (marked) {
            mark(i);
            mark(i + 1);
        }
    }
#endif
    for (; i <= count; ++i) {
        projectPoint(view, points[i]);
        context.keep(i, points[i]);
        if (marked)
            mark(i);
    }
}

void drawPoints(gdi::Canvas& canvas, Scene& scene, const ViewParams& view, const PassContext& context)
{
    const RenderSettings& settings = *context.settings;
    const bool labels = settings.has(option::labels);
    const int width = context.width;
    const int height = context.height;
    // The colours the pass set for the discs; a label's colours are undone after it.
    const Colour discForeground = canvas.state().foreground;
    const Colour discBackground = canvas.state().background;
    // Discs are outlined in their own colour, whatever the pen of the last frame was.
    usePen(canvas, gdi::PenStyle::Solid, 1);

    // A point's disc and label depend on its own projection only, so all points are
    // projected first and the few that show something are drawn after, in point order.
    std::vector<std::int32_t> ownMarked;
    std::vector<std::int32_t>& marked = context.marked ? *context.marked : ownMarked;
    projectPoints(scene, view, context, &marked, labels);
    for (const std::int32_t i : marked) {
        Point3& point = scene.points[std::size_t(i)];
        const int x = point.screenX;
        const int y = point.screenY;
        if (point.radius > 0 && point.depth > view.penetrationDepth && x >= 0 && x <= width && y >= 0 &&
            y <= height && point.depth != 0) {
            const int r = discRadius(view.objectSize, point.depth, point.radius);
            canvas.ellipse(x - r, y - r, x + r + 1, y + r + 1);
        }
        const std::string_view text = scene.pointLabel(i);
        if (!labels || !isTextLabel(text) || x <= 0 || x >= width || y <= 0 || y >= height)
            continue;

        const LabelText label = labelText(point, text, i, context.pass);
        if (label.text.empty())
            continue;
        canvas.setFont("Arial", labelSize(point.depth, settings.sceneExtent, view.textSizeFactor));
        if (!context.stereo()) {
            useForeground(canvas, label.colour);
            // Behind opaque text the background shows through unchanged.
            useBackground(canvas, context.blackBackground ? gdi::black : gdi::white);
        }
        canvas.textOut(x, y, label.text);
        canvas.selectSystemFont();
        useForeground(canvas, discForeground);
        useBackground(canvas, discBackground);
    }
}

} // namespace kuvix
