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
#include "app/desktop/ViewModel.h"
#include "app/desktop/WidgetPlan.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Shape.h"
#include "platform/render/Render.h"

namespace fo::desktop {
namespace {

using SkyVertex = SceneRenderer::SkyVertex;

// Shapes are lit per vertex and drawn one kind at a time, every instance of a kind in one call:
// each pixel costs only the interpolation of its colour. A little grain by place and a darker
// foot tell surfaces apart without textures; fog thickens toward the sky's horizon colour.
const char* kShapeVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 color;
layout(location = 3) in mat4 model;
layout(location = 7) in mat3 normalMatrix;
uniform mat4 viewProjection;
uniform vec3 lightDirection;
uniform vec3 lightColor;
uniform vec3 ambient;
uniform vec3 eye;
uniform vec3 fogColor;
uniform float fogNear;
uniform float fogDistance;
uniform float grain;
uniform vec3 colorScale;
uniform vec3 colorOffset;
out vec4 shade;
void main() {
    vec4 world = model * vec4(position, 1.0);
    vec3 n = normalize(normalMatrix * normal);
    // Planes and open shapes are seen from both sides.
    if (dot(n, eye - world.xyz) < 0.0) n = -n;
    float diffuse = max(dot(n, -lightDirection), 0.0);
    // Above: the sky's light; facing down: the ground's bounce, a little darker.
    float sky = 0.8 + 0.2 * n.y;
    vec3 sized = position * vec3(length(model[0].xyz), length(model[1].xyz), length(model[2].xyz));
    float speckle = fract(sin(dot(floor(sized * 1.7 + 0.01), vec3(12.9898, 78.233, 37.719))) * 43758.5453);
    float foot = mix(1.0, 0.86 + 0.14 * clamp(position.y + 0.5, 0.0, 1.0), grain);
    vec3 base = color.rgb * (1.0 + grain * (speckle - 0.5) * 0.12) * foot;
    vec3 lit = base * (ambient * sky * 0.9 + diffuse * lightColor * 0.8);
    float fog = clamp((length(world.xyz - eye) - fogNear) / (fogDistance - fogNear), 0.0, 1.0);
    shade = vec4(mix(lit, fogColor, fog) * colorScale + colorOffset, color.a);
    gl_Position = viewProjection * world;
}
)";

// The sky is a grid over the screen whose corners carry the colour of the way they look.
const char* kSkyVertex = R"(#version 330 core
layout(location = 0) in vec2 ndc;
layout(location = 1) in vec3 color;
out vec4 shade;
void main() {
    shade = vec4(color, 1.0);
    gl_Position = vec4(ndc, 0.999999, 1.0);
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

const char* kStretchFragment = R"(#version 330 core
in vec2 at;
uniform sampler2D picture;
out vec4 fragColor;
void main() {
    fragColor = texture(picture, at);
}
)";

}  // namespace

SceneRenderer::~SceneRenderer() {
    unsigned buffers[] = {vbo_, indexVbo_, instanceVbo_, skyVbo_};
    for (unsigned b : buffers)
        if (b) glDeleteBuffers(1, &b);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
    if (shapeProgram_) glDeleteProgram(shapeProgram_);
    if (skyProgram_) glDeleteProgram(skyProgram_);
    if (stretchProgram_) glDeleteProgram(stretchProgram_);
    if (stretchVao_) glDeleteVertexArrays(1, &stretchVao_);
    if (target_) glDeleteFramebuffers(1, &target_);
    if (targetColor_) glDeleteTextures(1, &targetColor_);
    if (targetDepth_) glDeleteRenderbuffers(1, &targetDepth_);
}

float SceneRenderer::scaleFor(const char* glRenderer) {
    if (!glRenderer) return 1;
    for (const char* software : {"llvmpipe", "softpipe", "swrast"})
        if (std::strstr(glRenderer, software)) return 0.5f;
    return 1;
}

void SceneRenderer::setScale(float scale) {
    scale_ = std::isfinite(scale) ? std::clamp(scale, 0.25f, 1.f) : 1.f;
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
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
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
    shapeProgram_ = linkProgram(kShapeVertex, kShadeFragment, error);
    if (!shapeProgram_) return false;
    skyProgram_ = linkProgram(kSkyVertex, kShadeFragment, error);
    if (!skyProgram_) return false;
    stretchProgram_ = linkProgram(kStretchVertex, kStretchFragment, error);
    if (!stretchProgram_) return false;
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
    for (unsigned a = 2; a < 10; ++a) {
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
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return true;
}

QualityLook qualityLook(int level) {
    // Lower levels draw fewer pixels, see less far and leave out the shadows.
    static const QualityLook looks[] = {
        {0.6f, 55, false, false}, {0.6f, 70, false, false}, {0.8f, 85, true, false}, {0.8f, 100, true, false},
        {1, 115, true, true},     {1, 130, true, true},     {1, 140, true, true}};
    return looks[std::clamp(level, 0, static_cast<int>(std::size(looks)) - 1)];
}

}  // namespace fo::desktop
