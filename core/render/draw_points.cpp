#include "core/render/draw_points.h"

#include "core/text/number_format.h"

#include <algorithm>
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cmath>
#include <cstddef>
#include <cstring>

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

std::string substitute(std::string_view text, const Projected& point, std::int32_t number)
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

LabelText labelText(const Projected& point, std::string_view label, std::int32_t number, Pass pass)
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

// The test every point of a pass gets: may it show a disc or a text label (a positive
// radius, or a label long enough for the prefix when labels are shown)? Small, so that it
// stays inside the projection loops; only the rare append leaves them.
struct SecondLook {
    std::vector<std::int32_t>* marked;
    const LabelTable& labels;
    bool withLabels;

    void consider(const Point3& point, std::int32_t i) const
    {
        if (marked && (point.radius > 0 || (withLabels && labels.length(std::size_t(i)) >= 6))) [[unlikely]]
            marked->push_back(i);
    }
};

// The window flags keep() gives, for the projections in the lanes of x and y: bit k is set
// when lane k lies within the extended window.
#if defined(__SSE2__)
int insideWindowLanes(__m128i x, __m128i y, int width, int height)
{
    const __m128i inX = _mm_and_si128(_mm_cmpgt_epi32(x, _mm_set1_epi32(-width - 1)),
                                      _mm_cmplt_epi32(x, _mm_set1_epi32(2 * width + 1)));
    const __m128i inY = _mm_and_si128(_mm_cmpgt_epi32(y, _mm_set1_epi32(-height - 1)),
                                      _mm_cmplt_epi32(y, _mm_set1_epi32(2 * height + 1)));
    return _mm_movemask_ps(_mm_castsi128_ps(_mm_and_si128(inX, inY)));
}
#endif

// Stores the projection of one lane into the pass's table.
inline void keepLane(ScreenPoint& screen, int x, int y, bool inside, bool inFront)
{
    screen = ScreenPoint{std::int16_t(x), std::int16_t(y),
                         std::uint8_t((inside ? ScreenPoint::insideWindow : 0) | (inFront ? ScreenPoint::inFront : 0))};
}

// The rotation and perspective of projectPoint on a register of lanes of any width,
// operation for operation in its order, so that every lane gets projectPoint's doubles:
// the depth (-1 for a point in the eye plane) and the screen position before it is
// clamped and truncated. Values go by reference: the lanes are wider than the ABI this
// file is compiled for, and the function is only ever inlined into the vector paths.
template<typename Lanes>
struct LaneView {
    Lanes ca, sa, cb, sb, cg, sg, distance, shiftX, shiftY, centreX, centreY, scale;

    [[gnu::always_inline]] explicit LaneView(const ViewParams& view)
    {
        const Rotation& r = view.rotation;
        ca = Lanes{} + r.ca, sa = Lanes{} + r.sa, cb = Lanes{} + r.cb, sb = Lanes{} + r.sb;
        cg = Lanes{} + r.cg, sg = Lanes{} + r.sg, distance = Lanes{} + view.distance;
        shiftX = Lanes{} + view.shiftX, shiftY = Lanes{} + view.shiftY;
        centreX = Lanes{} + view.frame.centreX, centreY = Lanes{} + view.frame.centreY;
        scale = Lanes{} + view.frame.scale;
    }
};

// Two, four and eight doubles, as the vector paths hold them.
using TwoDoubles = double __attribute__((vector_size(16)));
using FourDoubles = double __attribute__((vector_size(32)));
using EightDoubles = double __attribute__((vector_size(64)));

template<typename Lanes>
[[gnu::always_inline]] inline void projectLanes(const Lanes& x, const Lanes& y, const Lanes& z, const LaneView<Lanes>& v,
                                                Lanes& depth, Lanes& screenX, Lanes& screenY)
{
    const Lanes y1 = y * v.ca - z * v.sa;
    const Lanes z1 = y * v.sa + z * v.ca;
    const Lanes x2 = x * v.cb - z1 * v.sb;
    const Lanes z2 = x * v.sb + z1 * v.cb;
    const Lanes x3 = x2 * v.cg - y1 * v.sg;
    const Lanes y3 = x2 * v.sg + y1 * v.cg;
    depth = y3 + v.distance;
    depth = depth == 0 ? Lanes{} - 1 : depth;
    screenX = v.centreX + -(x3 + v.shiftX) * v.scale / depth;
    screenY = v.centreY - -(z2 + v.shiftY) * v.scale / depth;
}

#if defined(__SSE2__)
// Two points a step, each lane doing projectPoint's operations in projectPoint's order:
// every result is the same IEEE double, so the same pixel, and the two divisions of a
// point run beside those of the next. Returns the first point not projected.
std::int32_t projectPairs(const Point3* points, std::int32_t i, std::int32_t count, const ViewParams& view,
                          const PassContext& context, const SecondLook& look)
{
    const LaneView<TwoDoubles> lanes(view);
    const __m128d low = _mm_set1_pd(-32768.0), high = _mm_set1_pd(32767.0);
    const __m128d penetration = _mm_set1_pd(context.penetrationDepth);
    ScreenPoint* screen = context.screen;
    double* depths = context.depths;
    for (; i + 1 <= count; i += 2) {
        const Point3* p = points + i;
        const __m128d x = _mm_set_pd(p[1].x, p[0].x);
        const __m128d y = _mm_set_pd(p[1].y, p[0].y);
        const __m128d z = _mm_set_pd(p[1].z, p[0].z);
        TwoDoubles depth, sx, sy;
        projectLanes<TwoDoubles>(x, y, z, lanes, depth, sx, sy);
        // toScreen: below -32768 (or NaN, which max answers with its second operand) to
        // -32768, from 32767 up to 32767, the rest truncated toward zero.
        const __m128i ix = _mm_cvttpd_epi32(_mm_min_pd(_mm_max_pd(sx, low), high));
        const __m128i iy = _mm_cvttpd_epi32(_mm_min_pd(_mm_max_pd(sy, low), high));
        const int front = _mm_movemask_pd(_mm_cmpgt_pd(depth, penetration));
        const int inside = insideWindowLanes(ix, iy, context.width, context.height);
        if (depths)
            _mm_storeu_pd(depths + i, depth);
        alignas(16) int xs[4], ys[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(xs), ix);
        _mm_store_si128(reinterpret_cast<__m128i*>(ys), iy);
        for (int k = 0; k < 2; ++k) {
            keepLane(screen[i + k], xs[k], ys[k], (inside >> k) & 1, (front >> k) & 1);
            look.consider(p[k], i + k);
        }
    }
    return i;
}
#endif

#if defined(__GNUC__) && defined(__x86_64__)
#define KUVIX_PROJECT_WITH_AVX 1
// Bit k of a four-bit lane mask as bit 0 of byte k.
constexpr std::uint32_t laneBits[16] = {0x00000000, 0x00000001, 0x00000100, 0x00000101, 0x00010000, 0x00010001,
                                        0x00010100, 0x00010101, 0x01000000, 0x01000001, 0x01000100, 0x01000101,
                                        0x01010000, 0x01010001, 0x01010100, 0x01010101};

// Stores the table entries of four points from their screen positions and lane masks.
__attribute__((target("avx"))) inline void keepFour(ScreenPoint* screen, __m128i ix, __m128i iy, int inside, int front,
                                                    bool moreFollow)
{
    // The four table entries built in registers: x and y in the low 32 bits of each
    // 64-bit half, the flags above them, every entry's two further bytes 0.
    const std::uint32_t flags = laneBits[inside] * ScreenPoint::insideWindow | laneBits[front] * ScreenPoint::inFront;
    const __m128i flagLanes = _mm_cvtepu8_epi32(_mm_cvtsi32_si128(int(flags)));
    const __m128i xy = _mm_or_si128(_mm_and_si128(ix, _mm_set1_epi32(0xFFFF)), _mm_slli_epi32(iy, 16));
    const __m128i entries01 = _mm_unpacklo_epi32(xy, flagLanes), entries23 = _mm_unpackhi_epi32(xy, flagLanes);
    // Eight bytes for six: each store reaches two bytes into the next entry, which the
    // next store or a later step writes again; only past the last point is there none.
    const std::uint64_t entries[4] = {std::uint64_t(_mm_cvtsi128_si64(entries01)),
                                      std::uint64_t(_mm_extract_epi64(entries01, 1)),
                                      std::uint64_t(_mm_cvtsi128_si64(entries23)),
                                      std::uint64_t(_mm_extract_epi64(entries23, 1))};
    auto* bytes = reinterpret_cast<unsigned char*>(screen);
    std::memcpy(bytes, &entries[0], sizeof entries[0]);
    std::memcpy(bytes + 6, &entries[1], sizeof entries[1]);
    std::memcpy(bytes + 12, &entries[2], sizeof entries[2]);
    // Two stores of fixed size: one of a size chosen at run time goes through memory.
    if (moreFollow)
        std::memcpy(bytes + 18, &entries[3], sizeof entries[3]);
    else
        std::memcpy(bytes + 18, &entries[3], sizeof(ScreenPoint));
}

// The same four points a step where the processor has AVX: the same operations in the
// same order on four lanes, without fused multiply-adds (the target allows none), so every
// result is again projectPoint's double.
__attribute__((target("avx"))) std::int32_t projectFours(const Point3* points, std::int32_t i, std::int32_t count,
                                                         const ViewParams& view, const PassContext& context,
                                                         const SecondLook& look)
{
    const LaneView<FourDoubles> lanes(view);
    const __m256d low = _mm256_set1_pd(-32768.0), high = _mm256_set1_pd(32767.0);
    const __m256d penetration = _mm256_set1_pd(context.penetrationDepth);
    ScreenPoint* screen = context.screen;
    double* depths = context.depths;
    static_assert(offsetof(Point3, y) == 8 && offsetof(Point3, z) == 16 && offsetof(Point3, radius) == 24,
                  "four points are read as rows x, y, z, radius");
    static_assert(sizeof(ScreenPoint) == 6 && offsetof(ScreenPoint, y) == 2 && offsetof(ScreenPoint, flags) == 4,
                  "table entries are written as x, y, flags in eight bytes");
    for (; i + 3 <= count; i += 4) {
        const Point3* p = points + i;
        // Each point's x, y, z and radius lie together: four rows, turned into columns.
        const __m256d row0 = _mm256_loadu_pd(&p[0].x), row1 = _mm256_loadu_pd(&p[1].x);
        const __m256d row2 = _mm256_loadu_pd(&p[2].x), row3 = _mm256_loadu_pd(&p[3].x);
        const __m256d xz01 = _mm256_unpacklo_pd(row0, row1), yr01 = _mm256_unpackhi_pd(row0, row1);
        const __m256d xz23 = _mm256_unpacklo_pd(row2, row3), yr23 = _mm256_unpackhi_pd(row2, row3);
        const __m256d x = _mm256_permute2f128_pd(xz01, xz23, 0x20);
        const __m256d z = _mm256_permute2f128_pd(xz01, xz23, 0x31);
        const __m256d y = _mm256_permute2f128_pd(yr01, yr23, 0x20);
        FourDoubles depth, sx, sy;
        projectLanes<FourDoubles>(x, y, z, lanes, depth, sx, sy);
        const __m128i ix = _mm256_cvttpd_epi32(_mm256_min_pd(_mm256_max_pd(sx, low), high));
        const __m128i iy = _mm256_cvttpd_epi32(_mm256_min_pd(_mm256_max_pd(sy, low), high));
        const int front = _mm256_movemask_pd(_mm256_cmp_pd(depth, penetration, _CMP_GT_OQ));
        if (depths)
            _mm256_storeu_pd(depths + i, depth);
        keepFour(screen + i, ix, iy, insideWindowLanes(ix, iy, context.width, context.height), front, i + 4 <= count);
        if (look.marked) {
            for (int k = 0; k < 4; ++k)
                look.consider(p[k], i + k);
        }
    }
    return i;
}

// Eight points a step where the processor has the 512-bit instructions: the same
// operations in the same order again, so again projectPoint's doubles. The eight table
// entries are packed into 48 bytes in a register and stored at once. The file is compiled
// without contracting products and sums, so no fused multiply-add creeps in here either.
// The compiler's own 512-bit intrinsics fill unused lanes from a deliberately undefined
// value, which its uninitialised-use check reports against its own header.
#if !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#define KUVIX_TARGET_512 __attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi")))
// The rows x, y, z, radius of two points in the halves of one register.
KUVIX_TARGET_512 inline __m512d twoRows(const Point3& low, const Point3& high)
{
    return _mm512_shuffle_f64x2(_mm512_zextpd256_pd512(_mm256_loadu_pd(&low.x)),
                                _mm512_zextpd256_pd512(_mm256_loadu_pd(&high.x)), 0x44);
}

// The sign flipped, as the point-by-point projection's unary minus does it (zero too).
KUVIX_TARGET_512 inline __m512d negated(__m512d value, __m512i sign)
{
    return _mm512_castsi512_pd(_mm512_xor_si512(_mm512_castpd_si512(value), sign));
}

KUVIX_TARGET_512 std::int32_t projectEights(const Point3* points, std::int32_t i, std::int32_t count,
                                            const ViewParams& view, const PassContext& context,
                                            const SecondLook& look)
{
    const LaneView<EightDoubles> lanes(view);
    const __m512d low = _mm512_set1_pd(-32768.0), high = _mm512_set1_pd(32767.0);
    const __m512d penetration = _mm512_set1_pd(context.penetrationDepth);
    const __m256i windowLeft = _mm256_set1_epi32(-context.width - 1), windowRight = _mm256_set1_epi32(2 * context.width + 1);
    const __m256i windowTop = _mm256_set1_epi32(-context.height - 1), windowBottom = _mm256_set1_epi32(2 * context.height + 1);
    const __m512i insideFlag = _mm512_set1_epi64(std::int64_t(ScreenPoint::insideWindow) << 32);
    const __m512i frontFlag = _mm512_set1_epi64(std::int64_t(ScreenPoint::inFront) << 32);
    // Bytes 0-5 of each of the eight 64-bit entries, one after the other.
    alignas(64) static constexpr std::uint8_t packOrder[64] = {
        0,  1,  2,  3,  4,  5,  8,  9,  10, 11, 12, 13, 16, 17, 18, 19, 20, 21, 24, 25, 26, 27, 28, 29,
        32, 33, 34, 35, 36, 37, 40, 41, 42, 43, 44, 45, 48, 49, 50, 51, 52, 53, 56, 57, 58, 59, 60, 61,
        0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0};
    const __m512i pack = _mm512_load_si512(packOrder);
    constexpr __mmask64 entryBytes = (__mmask64(1) << (8 * sizeof(ScreenPoint))) - 1;
    ScreenPoint* screen = context.screen;
    double* depths = context.depths;
    for (; i + 7 <= count; i += 8) {
        const Point3* p = points + i;
        // Rows x, y, z, radius of points 0|2, 1|3, 4|6, 5|7, turned into columns.
        const __m512d row02 = twoRows(p[0], p[2]), row13 = twoRows(p[1], p[3]);
        const __m512d row46 = twoRows(p[4], p[6]), row57 = twoRows(p[5], p[7]);
        const __m512d xz0123 = _mm512_unpacklo_pd(row02, row13), yr0123 = _mm512_unpackhi_pd(row02, row13);
        const __m512d xz4567 = _mm512_unpacklo_pd(row46, row57), yr4567 = _mm512_unpackhi_pd(row46, row57);
        const __m512d x = _mm512_shuffle_f64x2(xz0123, xz4567, 0x88);
        const __m512d z = _mm512_shuffle_f64x2(xz0123, xz4567, 0xDD);
        const __m512d y = _mm512_shuffle_f64x2(yr0123, yr4567, 0x88);
        EightDoubles depth, sx, sy;
        projectLanes<EightDoubles>(x, y, z, lanes, depth, sx, sy);
        const __m256i ix = _mm512_cvttpd_epi32(_mm512_min_pd(_mm512_max_pd(sx, low), high));
        const __m256i iy = _mm512_cvttpd_epi32(_mm512_min_pd(_mm512_max_pd(sy, low), high));
        const __mmask8 front = _mm512_cmp_pd_mask(depth, penetration, _CMP_GT_OQ);
        const __mmask8 inside = _mm256_cmpgt_epi32_mask(ix, windowLeft) & _mm256_cmpgt_epi32_mask(windowRight, ix) &
                                _mm256_cmpgt_epi32_mask(iy, windowTop) & _mm256_cmpgt_epi32_mask(windowBottom, iy);
        if (depths)
            _mm512_storeu_pd(depths + i, depth);
        const __m256i xy = _mm256_or_si256(_mm256_and_si256(ix, _mm256_set1_epi32(0xFFFF)), _mm256_slli_epi32(iy, 16));
        __m512i entries = _mm512_cvtepu32_epi64(xy);
        entries = _mm512_mask_or_epi64(entries, inside, entries, insideFlag);
        entries = _mm512_mask_or_epi64(entries, front, entries, frontFlag);
        _mm512_mask_storeu_epi8(screen + i, entryBytes, _mm512_permutexvar_epi8(pack, entries));
        if (look.marked) {
            for (int k = 0; k < 8; ++k)
                look.consider(p[k], i + k);
        }
    }
    return i;
}
#if !defined(__clang__)
#pragma GCC diagnostic pop
#endif

bool processorHasAvx512()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vl") &&
           __builtin_cpu_supports("avx512vbmi");
}

bool processorHasAvx()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx");
}
#endif

} // namespace

void projectPoints(const Scene& scene, const ViewParams& view, const PassContext& context,
                   std::vector<std::int32_t>* marked, bool labels)
{
    const Point3* points = scene.points.data();
    const std::int32_t count = scene.pointCount;
    if (marked)
        marked->clear();
    const SecondLook look{marked, scene.pointLabels, labels};
    std::int32_t i = 1;
#if defined(KUVIX_PROJECT_WITH_AVX)
    static const bool avx512 = processorHasAvx512();
    static const bool avx = processorHasAvx();
    if (avx512)
        i = projectEights(points, i, count, view, context, look);
    if (avx)
        i = projectFours(points, i, count, view, context, look);
#endif
#if defined(__SSE2__)
    i = projectPairs(points, i, count, view, context, look);
#endif
    for (; i <= count; ++i) {
        context.keep(i, projectPoint(view, points[i]));
        look.consider(points[i], i);
    }
}

void drawPoints(gdi::Canvas& canvas, const Scene& scene, const ViewParams& view, const PassContext& context)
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
        const Point3& original = scene.points[std::size_t(i)];
        // Projected again: the same double as the pass's loop gave, and only for the few
        // points that show something, so the pass need not keep every depth.
        const Projected point = projectPoint(view, original);
        const int x = point.screenX;
        const int y = point.screenY;
        if (original.radius > 0 && point.depth > view.penetrationDepth && x >= 0 && x <= width && y >= 0 &&
            y <= height && point.depth != 0) {
            const int r = discRadius(view.objectSize * settings.pixelScale, point.depth, original.radius);
            canvas.ellipse(x - r, y - r, x + r + 1, y + r + 1);
        }
        const std::string_view text = scene.pointLabel(i);
        if (!labels || !isTextLabel(text) || x <= 0 || x >= width || y <= 0 || y >= height)
            continue;

        const LabelText label = labelText(point, text, i, context.pass);
        if (label.text.empty())
            continue;
        canvas.setFont("Arial", int(labelSize(point.depth, settings.sceneExtent, view.textSizeFactor) * settings.pixelScale));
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
