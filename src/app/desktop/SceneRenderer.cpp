#include "app/desktop/SceneRenderer.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "app/desktop/GlMath.h"
#include "app/desktop/GlProgram.h"
#include "app/desktop/HudDraw.h"
#include "app/desktop/SceneEffects.h"
#include "app/desktop/SurfaceTextures.h"
#include "app/desktop/ViewModel.h"
#include "app/desktop/WidgetPlan.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Shape.h"
#include "platform/render/Render.h"

namespace fo::desktop {
namespace {

using SkyVertex = SceneRenderer::SkyVertex;

// Shapes are drawn one kind at a time, every instance of a kind in one call. Each pixel takes its
// material from the surface pictures by box mapping, so nothing needs coordinates set by hand. The
// sun's and the sky's light (the ground's bounce below) are worked at the corners, exact on flat
// faces; sun shadows and the highlight on shiny surfaces per pixel. A darker foot grounds each
// shape; fog thickens toward the sky's horizon colour.
const char* kShapeVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 color;
layout(location = 3) in mat4 model;
layout(location = 7) in mat3 normalMatrix;
layout(location = 10) in vec4 surface;
uniform mat4 viewProjection;
uniform vec3 eye;
uniform float fogNear;
uniform float fogDistance;
uniform float grain;
uniform mat4 sunMatrix;
uniform vec3 lightDirection;
uniform vec3 ambient;
out vec4 base;
out vec3 sunAt;
out vec4 light;
out vec3 worldNormal;
out vec2 uv;
out vec3 toEye;
out float fog;
flat out vec2 material;
void main() {
    vec4 world = model * vec4(position, 1.0);
    vec3 n = normalize(normalMatrix * normal);
    // Planes and open shapes are seen from both sides.
    if (dot(n, eye - world.xyz) < 0.0) n = -n;
    worldNormal = n;
    // On a flat face the sun's and the sky's light are the same at every pixel: worked at the
    // corners, they cost the pixels nothing. Shadow and highlight are worked per pixel.
    light = vec4(ambient * (0.8 + 0.2 * n.y) * 0.9, max(dot(n, -lightDirection), 0.0) * 0.8);
    // Box mapping: the face's main axis picks two of the shape's own metres. A flat face keeps one
    // axis; on round shapes the corners choose and the picture bends a little where they differ.
    vec3 at = position * vec3(length(model[0].xyz), length(model[1].xyz), length(model[2].xyz)) * surface.y;
    vec3 axis = abs(normal);
    uv = axis.x > axis.y && axis.x > axis.z ? at.zy : axis.y > axis.z ? at.xz : at.xy;
    toEye = eye - world.xyz;
    float foot = mix(1.0, 0.82 + 0.18 * clamp(position.y + 0.5, 0.0, 1.0), grain);
    base = vec4(color.rgb * foot, color.a);
    material = surface.xz;
    sunAt = (sunMatrix * world).xyz * 0.5 + 0.5;
    // Thick at the fog's distance, the haze lets hills and skylines show beyond it.
    float d = length(toEye);
    fog = clamp((d - fogNear) / (fogDistance - fogNear), 0.0, 1.0) * 0.8 +
          clamp((d - fogDistance) / (fogDistance * 2.0), 0.0, 1.0) * 0.2;
    gl_Position = viewProjection * world;
}
)";

const char* kShapeFragment = R"(#version 330 core
in vec4 base;
in vec3 worldNormal;
in vec2 uv;
in vec3 toEye;
in float fog;
flat in vec2 material;
in vec3 sunAt;
in vec4 light;
uniform sampler2DArray surfaces;
uniform sampler2DShadow sunShadow;
uniform float shadowed;
uniform vec3 lightDirection;
uniform vec3 lightColor;
uniform vec3 fogColor;
uniform vec3 colorScale;
uniform vec3 colorOffset;
out vec4 fragColor;
void main() {
    vec4 tex = texture(surfaces, vec3(uv, material.x));
    float sun = light.w;
#ifndef PLAIN
    // Whatever stands between a point and the sun keeps its light off, inside the shadow map.
    if (shadowed > 0.5 && sun > 0.0 && all(greaterThan(sunAt, vec3(0.0))) && all(lessThan(sunAt, vec3(1.0))))
        sun *= texture(sunShadow, vec3(sunAt.xy, sunAt.z - 0.002));
#endif
    vec3 lit = base.rgb * tex.rgb * 1.9922 * (light.rgb + sun * lightColor);
#ifndef PLAIN
    // Only shiny surfaces (metal, water) work out a highlight.
    if (material.y > 0.2 && sun > 0.0) {
        vec3 n = normalize(worldNormal);
        vec3 halfway = normalize(normalize(toEye) - lightDirection);
        lit += material.y * tex.a * pow(max(dot(n, halfway), 0.0), 24.0) * lightColor;
    }
#endif
    fragColor = vec4(mix(lit, fogColor, fog) * colorScale + colorOffset, base.a);
}
)";

// The sky is a grid over the screen whose corners carry the colour of the way they look, from the
// haze at the horizon to the deep colour above; each pixel adds the sun's disc and glow and the
// clouds, a picture laid on a high flat ceiling that drifts with time and fades into the haze.
const char* kSkyVertex = R"(#version 330 core
layout(location = 0) in vec2 ndc;
layout(location = 1) in vec3 color;
layout(location = 2) in vec3 direction;
out vec3 shade;
out vec3 look;
void main() {
    shade = color;
    look = direction;
    gl_Position = vec4(ndc, 0.999999, 1.0);
}
)";

const char* kSkyFragment = R"(#version 330 core
in vec3 shade;
in vec3 look;
uniform sampler2D clouds;
uniform vec3 toSun;
uniform vec3 sunColor;
uniform vec2 drift;
uniform vec3 colorScale;
uniform vec3 colorOffset;
out vec4 fragColor;
void main() {
    vec3 d = normalize(look);
    float facing = max(dot(d, toSun), 0.0);
    vec3 c = shade + colorScale * sunColor * (pow(facing, 8.0) * 0.18 + pow(facing, 90.0) * 0.5 +
                                               smoothstep(0.9992, 0.9996, facing) * 1.2);
    if (d.y > 0.0) {
        vec2 uv = d.xz / (d.y + 0.12) * 0.18 + drift;
        float cover = texture(clouds, uv).r * smoothstep(0.0, 0.22, d.y);
        vec3 cloud = mix(vec3(0.78, 0.8, 0.85), vec3(1.0, 0.98, 0.94), facing) * colorScale + colorOffset;
        c = mix(c, cloud, cover * 0.75);
    }
    fragColor = vec4(c, 1.0);
}
)";

// The world's smaller picture over the whole window, the nearest texel for each pixel (the
// cheapest read a software driver has).
const char* kStretchVertex = R"(#version 330 core
out vec2 at;
void main() {
    // One triangle over the whole window (corners at -1 and 3): no seam along a diagonal whose
    // blocks would be shaded twice.
    vec2 corner = vec2(float((gl_VertexID & 1) * 4), float((gl_VertexID & 2) * 2)) - 1.0;
    at = corner * 0.5 + 0.5;
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";

// Copies the colour unchanged: the colour map was already applied when the small picture was
// drawn.
const char* kStretchFragment = R"(#version 330 core
in vec2 at;
uniform sampler2D picture;
out vec4 fragColor;
void main() {
    fragColor = texture(picture, at);
}
)";

// Edges smoothed as the picture is put on the window: where the light of a pixel's corners
// differs, it is blended with its neighbours along the edge, not across it.
const char* kSmoothFragment = R"(#version 330 core
in vec2 at;
uniform sampler2D picture;
out vec4 fragColor;
float light(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec2 texel = 1.0 / vec2(textureSize(picture, 0));
    vec3 centre = texture(picture, at).rgb;
    float nw = light(texture(picture, at + vec2(-0.5, -0.5) * texel).rgb);
    float ne = light(texture(picture, at + vec2(0.5, -0.5) * texel).rgb);
    float sw = light(texture(picture, at + vec2(-0.5, 0.5) * texel).rgb);
    float se = light(texture(picture, at + vec2(0.5, 0.5) * texel).rgb);
    float m = light(centre);
    float lo = min(m, min(min(nw, ne), min(sw, se))), hi = max(m, max(max(nw, ne), max(sw, se)));
    if (hi - lo < max(0.04, hi * 0.12)) {
        fragColor = vec4(centre, 1.0);
        return;
    }
    vec2 along = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
    float reduce = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
    along = clamp(along / (min(abs(along.x), abs(along.y)) + reduce), -6.0, 6.0) * texel;
    vec3 near = 0.5 * (texture(picture, at - along / 6.0).rgb + texture(picture, at + along / 6.0).rgb);
    vec3 far = 0.5 * near + 0.25 * (texture(picture, at - along * 0.5).rgb + texture(picture, at + along * 0.5).rgb);
    float f = light(far);
    fragColor = vec4(f < lo || f > hi ? near : far, 1.0);
}
)";

}  // namespace

SceneRenderer::~SceneRenderer() {
    unsigned buffers[] = {vbo_, indexVbo_, instanceVbo_, skyVbo_};
    for (unsigned b : buffers)
        if (b) glDeleteBuffers(1, &b);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
    if (fullProgram_) glDeleteProgram(fullProgram_);
    if (plainProgram_) glDeleteProgram(plainProgram_);
    if (skyProgram_) glDeleteProgram(skyProgram_);
    if (stretchProgram_) glDeleteProgram(stretchProgram_);
    if (smoothProgram_) glDeleteProgram(smoothProgram_);
    if (stretchVao_) glDeleteVertexArrays(1, &stretchVao_);
    if (target_) glDeleteFramebuffers(1, &target_);
    if (targetColor_) glDeleteTextures(1, &targetColor_);
    if (targetDepth_) glDeleteRenderbuffers(1, &targetDepth_);
    for (unsigned t : {surfaceTextures_, cloudTexture_, shadowDepth_})
        if (t) glDeleteTextures(1, &t);
    if (shadowTarget_) glDeleteFramebuffers(1, &shadowTarget_);
    if (shadowProgram_) glDeleteProgram(shadowProgram_);
}

// The surface pictures in one array (a layer each, with its smaller copies for far surfaces) and
// the clouds, made once.
void SceneRenderer::makeSurfaces() {
    glGenTextures(1, &surfaceTextures_);
    glBindTexture(GL_TEXTURE_2D_ARRAY, surfaceTextures_);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, kSurfaceSize, kSurfaceSize, kSurfaces, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    for (int i = 0; i < kSurfaces; ++i) {
        const std::vector<uint8_t> pixels = surfaceTexture(static_cast<Surface>(i));
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, i, kSurfaceSize, kSurfaceSize, 1, GL_RGBA,
                        GL_UNSIGNED_BYTE, pixels.data());
    }
    glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
    // The nearest of the smaller copies, read smoothly: a software driver's cheapest filter that
    // still keeps far ground from shimmering.
    textureFilters(GL_TEXTURE_2D_ARRAY, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);

    glGenTextures(1, &cloudTexture_);
    glBindTexture(GL_TEXTURE_2D, cloudTexture_);
    const std::vector<uint8_t> clouds = cloudTexture();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kCloudSize, kCloudSize, 0, GL_RED, GL_UNSIGNED_BYTE, clouds.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glGenerateMipmap(GL_TEXTURE_2D);
    textureFilters(GL_TEXTURE_2D, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Half the width and half the height leave a software driver a quarter of the pixels. An unknown
// or null name counts as hardware.
float SceneRenderer::scaleFor(const char* glRenderer) {
    if (!glRenderer) return 1;
    for (const char* software : {"llvmpipe", "softpipe", "swrast"})
        if (std::strstr(glRenderer, software)) return 0.5f;
    return 1;
}

void SceneRenderer::setScale(float scale, bool chosen) {
    scale_ = std::isfinite(scale) ? std::clamp(scale, 0.25f, 1.f) : 1.f;
    chosen_ = chosen;
}

float SceneRenderer::qualityScale(int level) const {
    return chosen_ ? scale_ : std::max(0.25f, scale_ * qualityLook(level).renderShare);
}

// The smaller picture the world is drawn into, made again when the window changes size.
bool SceneRenderer::bindTarget(int width, int height) {
    if (!target_) {
        glGenFramebuffers(1, &target_);
        glGenTextures(1, &targetColor_);
        glGenRenderbuffers(1, &targetDepth_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target_);
    if (width != targetWidth_ || height != targetHeight_) {
        glBindTexture(GL_TEXTURE_2D, targetColor_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        textureFilters(GL_TEXTURE_2D, GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        glBindRenderbuffer(GL_RENDERBUFFER, targetDepth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, targetColor_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, targetDepth_);
        targetWidth_ = width;
        targetHeight_ = height;
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
    // Without it the world is drawn straight into the window, at full size.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    scale_ = 1;
    return false;
}

bool SceneRenderer::init(std::string& error) {
    fullProgram_ = linkProgram(kShapeVertex, kShapeFragment, error);
    if (!fullProgram_) return false;
    // The lower qualities' shapes: the same without sun shadows and highlights, whose inputs a
    // software driver would otherwise interpolate at every pixel.
    const std::string plain =
        std::string(kShapeFragment).replace(std::strlen("#version 330 core\n"), 0, "#define PLAIN\n");
    plainProgram_ = linkProgram(kShapeVertex, plain.c_str(), error);
    if (!plainProgram_) return false;
    shapeProgram_ = fullProgram_;
    makeSurfaces();
    skyProgram_ = linkProgram(kSkyVertex, kSkyFragment, error);
    if (!skyProgram_) return false;
    stretchProgram_ = linkProgram(kStretchVertex, kStretchFragment, error);
    if (!stretchProgram_) return false;
    smoothProgram_ = linkProgram(kStretchVertex, kSmoothFragment, error);
    if (!smoothProgram_) return false;
    glGenVertexArrays(1, &stretchVao_);
    std::vector<Vertex> v;
    std::vector<unsigned> indices;
    buildMeshes(v, indices, meshes_);

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &indexVbo_);
    glGenBuffers(1, &instanceVbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexVbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)),
                 indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(Vertex)), v.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(3 * sizeof(float)));
    for (unsigned a = 2; a < 11; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);

    glGenVertexArrays(1, &skyVao_);
    glGenBuffers(1, &skyVbo_);
    glBindVertexArray(skyVao_);
    glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(SkyVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(SkyVertex),
                          reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, sizeof(SkyVertex),
                          reinterpret_cast<void*>(5 * sizeof(float)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return true;
}

QualityLook qualityLook(int level) {
    // Lower levels draw fewer pixels, see less far and leave out the shadows.
    static const QualityLook looks[] = {
        {0.6f, 55, false, false, false, false, false}, {0.6f, 70, false, false, false, false, false},
        {0.8f, 85, true, false, false, false, false},  {0.8f, 100, true, false, false, false, true},
        {1, 115, true, true, true, true, true},        {1, 130, true, true, true, true, true},
        {1, 140, true, true, true, true, true}};
    return looks[std::clamp(level, 0, static_cast<int>(std::size(looks)) - 1)];
}

}  // namespace fo::desktop
