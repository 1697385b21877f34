#pragma once
// The world's materials as small tiling pictures made at start-up from noise and patterns: sand,
// rock, earth, concrete, plaster, brick, metal, wood, canvas, camouflage, skin, grass, water, and
// the clouds of the sky. Each is made from integer hashes and plain arithmetic only, so the same
// build makes the same pixels on every machine.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Shape.h"

namespace fo::desktop {

using Surface = Shape::Surface;

// Surfaces with a picture of their own (Auto is resolved before drawing).
constexpr int kSurfaces = static_cast<int>(Surface::Water) + 1;
constexpr int kSurfaceSize = 128;  // pixels along each side of a surface's picture
constexpr int kCloudSize = 256;

// How a surface is laid on a shape: the metres one repeat of its picture covers and how much of
// the sun it gives back as a highlight.
struct SurfaceLook {
    const char* name;
    float tileMetres;
    float shine;
};
const SurfaceLook& surfaceLook(Surface s);

// A surface's picture, kSurfaceSize squared, four bytes a pixel: the colour the shape's own colour
// is multiplied by (128 leaves it as it is; camouflage shifts its hue) and the highlight's share.
std::vector<uint8_t> surfaceTexture(Surface s);
// Clouds: one byte a pixel, kCloudSize squared, their cover from 0 (clear) to 255.
std::vector<uint8_t> cloudTexture();

// What an Auto surface turns into for a shape of this object name: a word in the name, else Plain.
Surface surfaceFor(const std::string& objectName);

// A 64-bit FNV-1a digest of the bytes, to tell pictures apart.
uint64_t digest(const std::vector<uint8_t>& bytes);

}  // namespace fo::desktop
