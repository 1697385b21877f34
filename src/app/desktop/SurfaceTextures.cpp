/*
 * Builds the world's surface pictures and the cloud cover as pixel arrays, entirely from hashed
 * noise. The hash gives fixed values at lattice points, value noise blends them, and octaves of
 * that noise feed one pattern function per material, which returns a colour multiplier and a
 * shine. The texture builder picks the pattern by enum value, runs it over each pixel and packs
 * the result into bytes. The look table and the pattern table are both indexed by the same enum,
 * so they must keep its order. Nothing here holds changing state, so calls can come in any order.
 */
#include "app/desktop/SurfaceTextures.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

namespace fo::desktop {
namespace {

constexpr int N = kSurfaceSize;

// Scrambles the bits so that neighbouring inputs give unrelated outputs. The multiplications are
// unsigned and wrap modulo 2^32 by rule, and an input of 0 stays 0.
uint32_t mix(uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

// A number in [0, 1) fixed by a lattice point and a seed.
float hash01(int x, int y, uint32_t seed) {
    // y and the seed are mixed before x is folded in, so swapping x and y gives another value. A
    // negative coordinate converts to unsigned by wrapping, which is well defined.
    const uint32_t h =
        mix(static_cast<uint32_t>(x) * 0x9e3779b1U ^ mix(static_cast<uint32_t>(y) + seed * 0x85ebca6bU));
    // Dropping 8 bits leaves 24, which a float holds exactly. The largest result is
    // 16777215/16777216, so 1 is never reached.
    return static_cast<float>(h >> 8) / 16777216.f;
}

// C++ gives a remainder the sign of the dividend: -1 % 4 is -1, which becomes 3 here. The period
// must be above 0.
int wrap(int v, int period) {
    const int m = v % period;
    return m < 0 ? m + period : m;
}

// Smooth value noise over a lattice that repeats every `px` by `py` cells, at (u, v) in cells.
float valueNoise(float u, float v, int px, int py, uint32_t seed) {
    const float fu = std::floor(u), fv = std::floor(v);
    const int x = static_cast<int>(fu), y = static_cast<int>(fv);
    float tx = u - fu, ty = v - fv;
    // The eased weights have zero slope at both ends of a cell, so no creases show along the
    // lattice lines.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    // Wrapping the corner, not the position, makes the last cell blend towards lattice column 0,
    // so the right edge of the picture meets the left.
    auto at = [&](int dx, int dy) { return hash01(wrap(x + dx, px), wrap(y + dy, py), seed); };
    const float a = at(0, 0) + (at(1, 0) - at(0, 0)) * tx;
    const float b = at(0, 1) + (at(1, 1) - at(0, 1)) * tx;
    return a + (b - a) * ty;
}

// Octaves of noise over a picture's unit square (s, t in [0, 1)), repeating at its edges; 0 to 1.
float fbm(float s, float t, int px, int py, int octaves, uint32_t seed) {
    // `total` gathers the weights so that the sum can be scaled back to 0 to 1: three octaves
    // weigh 0.5 + 0.25 + 0.125 = 0.875. At least one octave is needed, or the result is 0/0.
    float sum = 0, amplitude = 0.5f, total = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amplitude * valueNoise(s * static_cast<float>(px), t * static_cast<float>(py), px, py,
                                      seed + static_cast<uint32_t>(o) * 101U);
        total += amplitude;
        amplitude *= 0.5f;
        // The periods double together with the frequency and stay whole numbers, so each octave
        // still repeats at the picture's edges.
        px *= 2;
        py *= 2;
    }
    return sum / total;
}
// Same period both ways. Five arguments mean period, octaves, seed; six mean px, py, octaves,
// seed. A dropped argument still compiles, with the others shifted in meaning.
float fbm(float s, float t, int period, int octaves, uint32_t seed) {
    return fbm(s, t, period, period, octaves, seed);
}

float fract(float x) {
    return x - std::floor(x);
}
// Eased step from 0 at e0 to 1 at e1, flat outside them. The two edges must differ, as their
// distance is the divisor.
float smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

// One pixel before packing. Colour parts are multipliers where 1 keeps the shape's own colour and
// about 1.99 is the most a byte can hold; shine runs from 0 to 1.
struct Texel {
    float r, g, b, shine;
};
Texel grey(float m, float shine = 0.04f) {
    return {m, m, m, shine};
}

Texel sand(int x, int y, float s, float t) {
    const float n = fbm(s, t, 4, 4, 11);
    // A triangle wave with nine ripples down the picture. Nine is a whole number, so the ripples
    // meet at the repeat, and the noise only bends them.
    const float ripple = std::fabs(fract(t * 9 + n * 2.2f) * 2 - 1);
    const float m = 0.9f + 0.2f * n + 0.07f * ripple + 0.08f * (hash01(x, y, 12) - 0.5f);
    return {m, m, m * 0.96f, 0.03f};
}

Texel rock(int x, int y, float s, float t) {
    const float n = fbm(s, t, 4, 5, 21);
    // The ridge peaks at 1 where the noise crosses 0.5, which happens along thin winding lines. A
    // crack starts at 0.9, that is for noise between 0.45 and 0.55.
    const float ridge = 1 - std::fabs(2 * fbm(s, t, 3, 4, 22) - 1);
    const float crack = smooth(0.9f, 0.97f, ridge);
    const float m = 0.62f + 0.7f * n - 0.3f * crack + 0.06f * (hash01(x, y, 23) - 0.5f);
    return {m, m * 0.99f, m * 1.02f, 0.06f};
}

Texel earth(int x, int y, float s, float t) {
    const float n = fbm(s, t, 8, 4, 31);
    // Small stones: one in some cells of a 16-pixel grid.
    const int cx = x / 16, cy = y / 16;
    float stone = 0;
    if (hash01(cx, cy, 32) < 0.35f) {
        // Centres lie 4 to 12 pixels into the cell and radii stay below 3.5, so a stone spans at
        // most 0.5 to 15.5 and is never cut off at a cell's border.
        const float ox = 4 + 8 * hash01(cx, cy, 33), oy = 4 + 8 * hash01(cx, cy, 34);
        const float dx = static_cast<float>(x % 16) - ox, dy = static_cast<float>(y % 16) - oy;
        const float radius = 1.5f + 2 * hash01(cx, cy, 35);
        stone = dx * dx + dy * dy < radius * radius ? 0.18f : 0;
    }
    const float m = 0.8f + 0.35f * n + stone + 0.07f * (hash01(x, y, 36) - 0.5f);
    return {m, m * 0.97f, m * 0.93f, 0.03f};
}

Texel concrete(int x, int y, float s, float t) {
    const float n = fbm(s, t, 4, 4, 41);
    const float stain = smooth(0.55f, 0.8f, fbm(s, t, 2, 3, 42));
    // Seams fall on pixels 0 and 64. As 64 divides the picture's 128 pixels, the slabs keep their
    // spacing across repeats.
    const bool seam = x % 64 == 0 || y % 64 == 0;
    const float m = 0.9f + 0.14f * n - 0.22f * stain + 0.09f * (hash01(x, y, 43) - 0.5f);
    return grey(seam ? m * 0.72f : m, 0.08f);
}

Texel plaster(int x, int y, float s, float t) {
    const float n = fbm(s, t, 4, 5, 51);
    const float ridge = 1 - std::fabs(2 * fbm(s, t, 2, 4, 52) - 1);
    // A higher threshold than for rock gives finer cracks: only noise between 0.475 and 0.525
    // counts.
    const float crack = smooth(0.95f, 0.99f, ridge);
    const float m = 0.92f + 0.16f * n - 0.25f * crack + 0.04f * (hash01(x, y, 53) - 0.5f);
    return {m, m * 0.99f, m * 0.97f, 0.04f};
}

Texel brick(int x, int y, float s, float t) {
    const int row = y / 16, shift = (row % 2) * 16;
    // Odd rows shift by half a brick, and the wrap keeps a brick split by the picture's edge in
    // one column: in such a row x = 120 gives 136 % 128 = 8 and x = 5 gives 21, both column 0, so
    // both halves get the same tint.
    const int along = (x + shift) % N, column = along / 32;
    const bool mortar = along % 32 < 2 || y % 16 < 2;
    if (mortar) return grey(1.3f + 0.1f * (hash01(x, y, 61) - 0.5f), 0.02f);
    const float tint = 0.82f + 0.3f * hash01(column, row, 62);
    const float m = tint * (0.9f + 0.2f * fbm(s, t, 8, 3, 63)) + 0.06f * (hash01(x, y, 64) - 0.5f);
    return {m, m * 0.96f, m * 0.94f, 0.04f};
}

Texel corrugated(int x, int y, float s, float t) {
    const float phase = static_cast<float>(x % 16) / 16.f;
    const float ridge = std::fabs(phase * 2 - 1);
    // The slope in t favours rust at higher rows. Full rust turns the metal browner (red times
    // 1.15, green 0.78, blue 0.6) and takes its shine to 0.
    const float rust = smooth(0.58f, 0.72f, fbm(s, t, 4, 4, 71) + 0.25f * (t - 0.5f));
    const float m =
        (0.68f + 0.5f * ridge) * (0.95f + 0.1f * fbm(s, t, 2, 16, 2, 72)) + 0.04f * (hash01(x, y, 73) - 0.5f);
    return {m * (1 + 0.15f * rust), m * (1 - 0.22f * rust), m * (1 - 0.4f * rust), 0.6f * (1 - rust)};
}

Texel paintedMetal(int x, int y, float s, float t) {
    const float chip = smooth(0.74f, 0.77f, fbm(s, t, 16, 3, 81));
    const bool seam = x % 64 == 0 || y % 64 == 0;
    const int rx = x % 64, ry = y % 64;
    // Rivets are 2 by 2 pixels, 16 apart, beside both kinds of seam. Their ranges never include a
    // seam pixel, so the two factors below don't combine.
    const bool rivet = (rx >= 3 && rx <= 4 && ry % 16 >= 7 && ry % 16 <= 8) ||
                       (ry >= 3 && ry <= 4 && rx % 16 >= 7 && rx % 16 <= 8);
    float m = 0.96f + 0.1f * fbm(s, t, 4, 3, 82) - 0.22f * chip + 0.03f * (hash01(x, y, 83) - 0.5f);
    if (seam) m *= 0.6f;
    if (rivet) m *= 1.25f;
    return grey(m, 0.5f + 0.3f * chip);
}

Texel wood(int x, int y, float s, float t) {
    const int plank = x / 32;
    if (x % 32 == 0) return grey(0.45f);
    const float tint = 0.85f + 0.25f * hash01(plank, 0, 91);
    // Grain runs along the plank: noise stretched along its length.
    const float n = fbm(s, t, 16, 2, 3, 92 + static_cast<uint32_t>(plank));
    const float ring = fract(n * 7);
    const float m = tint * (0.82f + 0.22f * ring) + 0.04f * (hash01(x, y, 93) - 0.5f);
    return {m, m * 0.97f, m * 0.92f, 0.05f};
}

Texel canvas(int x, int y, float s, float t) {
    const float weave = ((x / 2 + y / 2) % 2) ? 0.94f : 1.05f;
    const float folds = 0.85f + 0.28f * fbm(s, t, 2, 3, 101);
    const float m = weave * folds + 0.04f * (hash01(x, y, 102) - 0.5f);
    return grey(m, 0.02f);
}

Texel camouflage(int x, int y, float s, float t) {
    const float a = fbm(s, t, 4, 3, 111), b = fbm(s, t, 4, 3, 112);
    Texel c{1, 1, 1, 0.03f};
    // The first match wins, so the `a` patches lie over the `b` ones. Where `b` is from 0.38 to
    // 0.6 the shape's own colour stays, as the fourth shade.
    if (a > 0.6f)
        c = {0.48f, 0.5f, 0.42f, 0.03f};
    else if (b > 0.6f)
        c = {0.98f, 0.74f, 0.56f, 0.03f};
    else if (b < 0.38f)
        c = {1.28f, 1.24f, 1.02f, 0.03f};
    const float weave = ((x + y) % 2) ? 0.97f : 1.03f;
    return {c.r * weave, c.g * weave, c.b * weave, c.shine};
}

Texel skin(int x, int y, float s, float t) {
    const float n = fbm(s, t, 8, 3, 121);
    const float m = 0.93f + 0.14f * n + 0.04f * (hash01(x, y, 122) - 0.5f);
    return {m * 1.02f, m, m * 0.98f, 0.12f};
}

Texel grass(int x, int y, float s, float t) {
    const float dry = smooth(0.5f, 0.75f, fbm(s, t, 4, 4, 131));
    // Dividing y by 3 gives three rows the same value, so a blade is one pixel wide and three
    // high.
    const float blade = hash01(x, y / 3, 132);
    const float m = 0.8f + 0.35f * blade + 0.15f * fbm(s, t, 16, 2, 133);
    return {m * (1 + 0.2f * dry), m * (1 + 0.05f * dry), m * (0.9f - 0.1f * dry), 0.03f};
}

Texel water(int, int, float s, float t) {
    const float n = fbm(s, t, 4, 8, 4, 141);
    const float m = 0.88f + 0.26f * n;
    return {m, m, m * 1.02f, 0.8f};
}

}  // namespace

const SurfaceLook& surfaceLook(Surface s) {
    // Indexed by the enum's value: a new surface needs its row at the matching place here and in
    // the pattern table of surfaceTexture.
    static const std::array<SurfaceLook, kSurfaces> looks{{
        {"auto", 1, 0.05f},
        {"plain", 1, 0.05f},
        {"sand", 3, 0.03f},
        {"rock", 3, 0.1f},
        {"earth", 3, 0.03f},
        {"concrete", 2.5f, 0.1f},
        {"plaster", 2.5f, 0.05f},
        {"brick", 2, 0.04f},
        {"corrugated metal", 1.6f, 0.5f},
        {"painted metal", 2, 0.45f},
        {"wood", 1.6f, 0.06f},
        {"canvas", 1.2f, 0.02f},
        {"camouflage", 0.9f, 0.03f},
        {"skin", 0.4f, 0.15f},
        {"grass", 2.5f, 0.03f},
        {"water", 6, 0.9f},
    }};
    const int i = static_cast<int>(s);
    // A value outside the enum falls back to row 1, plain.
    return looks[static_cast<size_t>(i >= 0 && i < kSurfaces ? i : 1)];
}

std::vector<uint8_t> surfaceTexture(Surface surface) {
    using Pattern = Texel (*)(int, int, float, float);
    // The null entries, auto and plain, give a flat picture that leaves the shape's colour
    // unchanged.
    static constexpr Pattern patterns[kSurfaces] = {
        nullptr,    nullptr,      sand, rock,   earth,      concrete, plaster, brick,
        corrugated, paintedMetal, wood, canvas, camouflage, skin,     grass,   water};
    const int i = static_cast<int>(surface);
    const Pattern pattern = i >= 0 && i < kSurfaces ? patterns[i] : nullptr;
    std::vector<uint8_t> out(static_cast<size_t>(N) * N * 4);
    // 1 becomes 128 and 1.3 becomes 166. Anything above about 1.99 is held at 255 instead of
    // wrapping round to dark.
    auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v * 128.f + 0.5f, 0.f, 255.f)); };
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const float s = static_cast<float>(x) / N, t = static_cast<float>(y) / N;
            const Texel c = pattern ? pattern(x, y, s, t) : grey(1, 0.04f);
            uint8_t* p = &out[(static_cast<size_t>(y) * N + static_cast<size_t>(x)) * 4];
            p[0] = byte(c.r);
            p[1] = byte(c.g);
            p[2] = byte(c.b);
            // Shine uses the full byte range, unlike the colours: 0.04 becomes 10.
            p[3] = static_cast<uint8_t>(std::clamp(c.shine * 255.f + 0.5f, 0.f, 255.f));
        }
    return out;
}

std::vector<uint8_t> cloudTexture() {
    std::vector<uint8_t> out(static_cast<size_t>(kCloudSize) * kCloudSize);
    for (int y = 0; y < kCloudSize; ++y)
        for (int x = 0; x < kCloudSize; ++x) {
            const float s = static_cast<float>(x) / kCloudSize, t = static_cast<float>(y) / kCloudSize;
            // Noise up to 0.56 leaves clear sky and from 0.8 on gives full cover. The step stays
            // within 0 to 1, so the byte needs no clamp.
            const float cover = smooth(0.56f, 0.8f, fbm(s, t, 4, 6, 151));
            out[static_cast<size_t>(y) * kCloudSize + static_cast<size_t>(x)] =
                static_cast<uint8_t>(cover * 255.f + 0.5f);
        }
    return out;
}

Surface surfaceFor(const std::string& objectName) {
    // Table order decides, not the place in the name: "water tower" meets "tower" first and
    // becomes painted metal. Words also match inside longer ones, as "well" does in "dwelling".
    // Entries must be lower case, because the name is lowered before the search.
    static const std::pair<const char*, Surface> words[] = {
        {"sandbag", Surface::Canvas},
        {"tent", Surface::Canvas},
        {"crate", Surface::Wood},
        {"pallet", Surface::Wood},
        {"fence", Surface::Wood},
        {"barn", Surface::Wood},
        {"trunk", Surface::Wood},
        {"plank", Surface::Wood},
        {"container", Surface::CorrugatedMetal},
        {"warehouse", Surface::CorrugatedMetal},
        {"hangar", Surface::CorrugatedMetal},
        {"shed", Surface::CorrugatedMetal},
        {"depot", Surface::CorrugatedMetal},
        {"barrel", Surface::PaintedMetal},
        {"truck", Surface::PaintedMetal},
        {"jeep", Surface::PaintedMetal},
        {"wreck", Surface::PaintedMetal},
        {"forklift", Surface::PaintedMetal},
        {"tank", Surface::PaintedMetal},
        {"tower", Surface::PaintedMetal},
        {"crane", Surface::PaintedMetal},
        {"ammo", Surface::PaintedMetal},
        {"rock", Surface::Rock},
        {"peak", Surface::Rock},
        {"hill", Surface::Rock},
        {"boulder", Surface::Rock},
        {"bunker", Surface::Concrete},
        {"wall", Surface::Concrete},
        {"well", Surface::Brick},
        {"house", Surface::Plaster},
        {"mosque", Surface::Plaster},
        {"compound", Surface::Plaster},
        {"shop", Surface::Plaster},
        {"barracks", Surface::Plaster},
        {"office", Surface::Plaster},
        {"outpost", Surface::Plaster},
        {"trench", Surface::Earth},
        {"ground", Surface::Earth},
        {"water", Surface::Water},
        {"frond", Surface::Grass},
        {"needles", Surface::Grass},
    };
    std::string lower(objectName);
    // The cast to unsigned char matters: tolower is undefined for negative values, which a plain
    // char can hold for non-ASCII bytes.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& [word, surface] : words)
        if (lower.find(word) != std::string::npos) return surface;
    return Surface::Plain;
}

uint64_t digest(const std::vector<uint8_t>& bytes) {
    uint64_t h = 1469598103934665603ULL;
    // Each byte goes in before the multiplication, which wraps modulo 2^64, so byte order counts.
    // An empty vector returns the starting value.
    for (uint8_t b : bytes) h = (h ^ b) * 1099511628211ULL;
    return h;
}

}  // namespace fo::desktop
