/*
 * Draws a frame of the world with OpenGL: sky, shapes, effects and the weapon in the hands. draw
 * picks a resolution and calls drawWorld, either straight into the window or into a smaller
 * picture that is then stretched over it. drawWorld sets the eye, the culling planes and the
 * uniforms, then shapes and SceneEffects go through add into per-layer lists, which drawLayers
 * sorts and drawItems sends as instances. The eye and planes must be set before anything is added,
 * since add culls and measures distance with them. init has to succeed before the first draw, and
 * a current GL context is needed throughout.
 */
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

using Instance = SceneRenderer::Instance;
using SkyVertex = SceneRenderer::SkyVertex;

// Many more rows than columns, because the sky's colour depends on how high a direction points and
// so changes mostly up the screen.
constexpr int kSkyColumns = 8, kSkyRows = 24;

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

// The defaults are the view used when there is no camera: from (0, 6, -12) toward a point half a
// unit above the origin.
struct View {
    Vec3 eye{0, 6, -12};
    Quat rotation = Quat::lookRotation(Vec3{0, 0.5f, 0} - Vec3{0, 6, -12});
    float fov = 60, nearZ = 0.3f, farZ = 1000;
    Color sky{0.45f, 0.62f, 0.82f, 1};
};

// Limits the camera's numbers to what a projection can take: an angle short of 180 degrees, a near
// plane above zero and a far plane at least 0.1 beyond it, so that no division by zero follows.
View viewOf(const Camera* camera) {
    View v;
    if (!camera) return v;
    v.eye = camera->transform().position();
    v.rotation = camera->transform().rotation();
    v.fov = std::clamp(camera->fieldOfView, 1.f, 179.f);
    v.nearZ = std::max(camera->nearClipPlane, 0.01f);
    v.farZ = std::max(camera->farClipPlane, v.nearZ + 0.1f);
    v.sky = camera->backgroundColor;
    return v;
}

// The inverse transpose of the model's turn and stretch, which keeps normals upright on scaled
// shapes; a flattened shape keeps its normals as they are.
void normalMatrix(const Mat4& m, float out[9]) {
    float a[3][3];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) a[r][c] = m.at(r, c);
    float cof[3][3];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            // Taking the next two rows and columns in a circle builds the cofactor's sign in, so
            // no separate plus or minus pattern is needed.
            int r1 = (r + 1) % 3, r2 = (r + 2) % 3, c1 = (c + 1) % 3, c2 = (c + 2) % 3;
            cof[r][c] = a[r1][c1] * a[r2][c2] - a[r1][c2] * a[r2][c1];
        }
    // The determinant is zero when a side has no length, and the identity is used then. With a
    // stretch of (2, 1, 1) it is 2, and the diagonal becomes 0.5, 1, 1: normals lean away from the
    // stretched axis.
    float det = a[0][0] * cof[0][0] + a[0][1] * cof[0][1] + a[0][2] * cof[0][2];
    // Column-major: column c holds row c of the cofactors over the determinant.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            out[c * 3 + r] = std::fabs(det) > 1e-20f ? cof[r][c] / det : (r == c ? 1.f : 0.f);
}

// The order in memory is colour, model, normal matrix; drawItems reads them at float offsets 0, 4
// and 20, so the two must change together.
Instance instanceOf(const Mat4& model, const Color& c) {
    Instance in{};
    in.color[0] = c.r;
    in.color[1] = c.g;
    in.color[2] = c.b;
    in.color[3] = c.a;
    std::copy(model.m.begin(), model.m.end(), in.model);
    normalMatrix(model, in.normal);
    return in;
}

// Blends from a horizon colour up to the sky's, reached at dir.y = 1/3, or down to the ground's,
// reached at -1/8. The power makes the change quickest near the horizon: at dir.y = 0.1 the blend
// is 0.3 to the power 0.6, about 49% of the way up. Expects a direction of length 1.
Color skyColor(const Vec3& dir, const Color& sky) {
    const float* g = SceneRenderer::kGround;
    auto mix = [](float a, float b, float t) { return a + (b - a) * t; };
    float horizon[3] = {(g[0] + sky.r) * 0.55f, (g[1] + sky.g) * 0.55f, (g[2] + sky.b) * 0.55f};
    float top[3] = {sky.r, sky.g, sky.b}, c[3];
    for (int i = 0; i < 3; ++i)
        c[i] = dir.y > 0 ? mix(horizon[i], top[i], std::pow(std::min(dir.y * 3.f, 1.f), 0.6f))
                         : mix(horizon[i], g[i], std::min(-dir.y * 8.f, 1.f));
    return {c[0], c[1], c[2], 1};
}

}  // namespace

// Names that are still zero are skipped, so an init that stopped halfway can be cleaned up too.
// The GL context must still be current.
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

// Half the width and half the height leave a software driver a quarter of the pixels. An unknown
// or null name counts as hardware.
float SceneRenderer::scaleFor(const char* glRenderer) {
    if (!glRenderer) return 1;
    for (const char* software : {"llvmpipe", "softpipe", "swrast"})
        if (std::strstr(glRenderer, software)) return 0.5f;
    return 1;
}

// The finite check comes first because clamp would let a NaN through.
void SceneRenderer::setScale(float scale) {
    scale_ = std::isfinite(scale) ? std::clamp(scale, 0.25f, 1.f) : 1.f;
}

// The smaller picture the world is drawn into, made again when the window changes size.
bool SceneRenderer::bindTarget(int width, int height) {
    // The names are made once and kept; a new size only replaces the storage behind them.
    if (!target_) {
        glGenFramebuffers(1, &target_);
        glGenTextures(1, &targetColor_);
        glGenRenderbuffers(1, &targetDepth_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target_);
    // Storage is replaced only on a change of size, since doing so each frame would be costly.
    // Width and height must be at least 1, which draw sees to.
    if (width != targetWidth_ || height != targetHeight_) {
        glBindTexture(GL_TEXTURE_2D, targetColor_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // No mipmaps are made, and the default minifying filter would need them: without this line
        // the texture would be incomplete and read as black.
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
    // On success the target stays bound, and drawWorld relies on that to draw into it.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
    // Without it the world is drawn straight into the window, at full size.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    scale_ = 1;
    return false;
}

// Stops at the first program that fails and returns false, with the error text left to
// linkProgram. What was made by then stays for the destructor.
bool SceneRenderer::init(std::string& error) {
    shapeProgram_ = linkProgram(kShapeVertex, kShadeFragment, error);
    if (!shapeProgram_) return false;
    skyProgram_ = linkProgram(kSkyVertex, kShadeFragment, error);
    if (!skyProgram_) return false;
    stretchProgram_ = linkProgram(kStretchVertex, kStretchFragment, error);
    if (!stretchProgram_) return false;
    // Holds no attributes, as the stretch shader works from gl_VertexID alone, but a core profile
    // draws nothing without a vertex array bound.
    glGenVertexArrays(1, &stretchVao_);
    std::vector<Vertex> v;
    std::vector<unsigned> indices;
    buildMeshes(v, indices, meshes_);

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &indexVbo_);
    glGenBuffers(1, &instanceVbo_);
    glBindVertexArray(vao_);
    // The index buffer's binding is stored in the vertex array, so it must be bound while vao_ is.
    // The array buffer's is not: each attribute pointer remembers the buffer bound when it was
    // set.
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
    // Slots 2 to 9 step once per instance: 2 is the colour, 3 to 6 the model's columns, 7 to 9 the
    // normal matrix's. Their pointers are set in drawItems, since they move with each run.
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
    // Two floats of screen position, then three of colour, matching the sky shader's inputs.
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
    // Levels outside the table take its nearest end: -1 reads the first row and 9 the last.
    return looks[std::clamp(level, 0, static_cast<int>(std::size(looks)) - 1)];
}

// Tests a ball around the shape. The planes have unit normals, so each sum is a distance, and a
// shape is dropped once its ball lies wholly outside one plane. Near the view's corners a few
// unseen shapes can still pass.
bool SceneRenderer::visible(const Vec3& c, float radius) const {
    if (!cull_) return true;
    for (const auto& p : planes_)
        if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -radius) return false;
    return true;
}

void SceneRenderer::add(Mesh mesh, const Mat4Data& worldData, Color color, Layer layer) {
    // Column-major: elements 12 to 14 are the position. The radius is half the diagonal of the
    // stretched unit box, whatever its turn: sides 2, 2 and 1 give 0.5 * sqrt(9) = 1.5.
    const float* m = worldData.data();
    const Vec3 centre{m[12], m[13], m[14]};
    const float radius =
        0.5f * std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2] + m[4] * m[4] + m[5] * m[5] + m[6] * m[6] +
                         m[8] * m[8] + m[9] * m[9] + m[10] * m[10]);
    if (!visible(centre, radius)) return;
    Mat4 world;
    world.m = worldData;
    // Large boxes and planes take their light and fog at many corners.
    if (radius > 12 && mesh == kCube) mesh = kGridCube;
    // A plane scaled to 20 by 1 by 20 has a radius of about 14.2, so it is already drawn as a
    // grid.
    if (radius > 12 && mesh == kPlane) mesh = kGridPlane;
    // The last value is the reach, the distance to the far side of the ball. drawLayers sorts by
    // it, so eye_ must hold this frame's eye.
    layers_[layer].push_back({mesh, instanceOf(world, color), Vec3::distance(centre, eye_) + radius});
}

// Each named surface keeps a tint of its own, a few percent warmer or cooler, lighter or darker,
// so that two walls of one colour are still told apart.
Color SceneRenderer::tinted(const std::string& name, Color c) {
    // A hash of the name's bytes, so a name gives the same tint in each frame and nothing has to
    // be stored.
    uint32_t h = 2166136261u;
    for (unsigned char ch : name) h = (h ^ ch) * 16777619u;
    // The lowest byte sets the brightness, from 0.93 at 0 to 1.07 at 255. The next byte moves red
    // up to 0.015 one way and blue as far the other.
    const float light = 0.93f + 0.14f * static_cast<float>(h & 0xff) / 255.f;
    const float warm = 0.03f * (static_cast<float>((h >> 8) & 0xff) / 255.f - 0.5f);
    return {std::clamp(c.r * light + warm, 0.f, 1.f), std::clamp(c.g * light, 0.f, 1.f),
            std::clamp(c.b * light - warm, 0.f, 1.f), c.a};
}

// The transform's scale goes into the matrix while the shape's own size stays apart, because a
// capsule must work out its parts from the size.
void SceneRenderer::addShape(const Shape& shape, Layer layer) {
    const Transform& t = shape.transform();
    Mat4 world = trs(t.position(), t.rotation(), t.lossyScale());
    addShape(shape.kind, world.m, shape.size, tinted(shape.object().name, shape.color), layer);
}

void SceneRenderer::addShape(Shape::Kind kind, const Mat4Data& worldData, Vec3 s, Color color, Layer layer) {
    Mat4 world;
    world.m = worldData;
    // The size stands to the right of the world matrix, so it stretches the mesh along the shape's
    // own axes before the world turns and moves it.
    switch (kind) {
        case Shape::Kind::Box:
            add(kCube, (world * trs({}, {}, s)).m, color, layer);
            break;
        case Shape::Kind::Sphere:
            add(kSphere, (world * trs({}, {}, s)).m, color, layer);
            break;
        case Shape::Kind::Plane:
            add(kPlane, (world * trs({}, {}, s)).m, color, layer);
            break;
        case Shape::Kind::Capsule: {
            // A cylinder between two half-spheres, as tall as the size says.
            float radius = std::min(s.x, s.z) * 0.5f;
            // A size of (1, 2, 1) gives a radius of 0.5 and a body of 1, with ball centres at -0.5
            // and 0.5, so it spans -1 to 1. When the height is less than the width the body is 0
            // and both balls meet in the middle, as tall as they are wide.
            float body = std::max(0.f, s.y - 2 * radius);
            add(kCylinder, (world * trs({}, {}, {s.x, body, s.z})).m, color, layer);
            for (float end : {-0.5f, 0.5f})
                add(kSphere, (world * trs({0, end * body, 0}, {}, {s.x, 2 * radius, s.z})).m, color, layer);
            break;
        }
    }
}

// Uploads the items and draws each run of one mesh with a single call, keeping their order.
void SceneRenderer::drawItems(std::vector<Item>& items) {
    // The caller must have the shape program and vao_ bound and the blend and depth state set;
    // nothing here touches them.
    if (items.empty()) return;
    instances_.clear();
    for (const Item& it : items) instances_.push_back(it.instance);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const auto bytes = static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance));
    // Grows to at least double, so a slowly rising count seldom needs new storage: from 1000
    // bytes, a need of 1200 makes 2000. The buffer never shrinks.
    if (bytes > instanceCapacity_) {
        instanceCapacity_ = std::max<GLsizeiptr>(bytes, instanceCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, instanceCapacity_, nullptr, GL_STREAM_DRAW);
    }
    // Each layer overwrites the buffer from its start. GL keeps commands in order, so draws
    // already issued still use the earlier data.
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances_.data());
    for (size_t first = 0; first < items.size();) {
        // Cube, cube, disc, cube makes three calls. Joining the cubes would save one but break the
        // far-to-near order of see-through items.
        size_t last = first;
        while (last < items.size() && items[last].mesh == items[first].mesh) ++last;
        // The draw call counts instances from 0, so the run's start is put into the pointers
        // instead.
        auto at = [&](size_t floats) {
            return reinterpret_cast<void*>(first * sizeof(Instance) + floats * sizeof(float));
        };
        constexpr auto stride = static_cast<GLsizei>(sizeof(Instance));
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, at(0));
        // A matrix attribute takes one slot per column, each with its own pointer.
        for (unsigned c = 0; c < 4; ++c)
            glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, stride, at(4 + c * 4));
        for (unsigned c = 0; c < 3; ++c)
            glVertexAttribPointer(7 + c, 3, GL_FLOAT, GL_FALSE, stride, at(20 + c * 3));
        // The range counts indices while GL wants a byte offset, hence the multiplication.
        const MeshRange& r = meshes_[items[first].mesh];
        glDrawElementsInstanced(GL_TRIANGLES, r.count, GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(static_cast<size_t>(r.first) * sizeof(unsigned)),
                                static_cast<GLsizei>(last - first));
        first = last;
    }
}

// The caller turns depth testing and writing off first. Leaves the sky's program and vertex array
// bound, so drawWorld must bind its own again.
void SceneRenderer::drawSky(const Mat4Data& inverseViewProjection, const Color& sky, const ColorMap& map) {
    Mat4 inv;
    inv.m = inverseViewProjection;
    // Takes a screen point back into the world; the division by the fourth value undoes the
    // perspective.
    auto unproject = [&](float x, float y, float z) {
        float in[4] = {x, y, z, 1}, o[4] = {};
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) o[r] += inv.at(r, c) * in[c];
        return Vec3{o[0] / o[3], o[1] / o[3], o[2] / o[3]};
    };
    SkyVertex grid[kSkyRows + 1][kSkyColumns + 1];
    for (int j = 0; j <= kSkyRows; ++j)
        for (int i = 0; i <= kSkyColumns; ++i) {
            float x = -1 + 2.f * static_cast<float>(i) / kSkyColumns,
                  y = -1 + 2.f * static_cast<float>(j) / kSkyRows;
            // From the point on the near plane to the one on the far plane behind the same spot:
            // the way that pixel looks.
            Vec3 dir = (unproject(x, y, 1) - unproject(x, y, -1)).normalized();
            // The map is applied here because the sky shader, unlike the shape shader, has no
            // uniforms for it.
            Color c = map.apply(skyColor(dir, sky));
            grid[j][i] = {x, y, c.r, c.g, c.b};
        }
    sky_.clear();
    for (int j = 0; j < kSkyRows; ++j)
        for (int i = 0; i < kSkyColumns; ++i)
            for (auto [dj, di] : {std::pair{0, 0}, {0, 1}, {1, 1}, {0, 0}, {1, 1}, {1, 0}})
                sky_.push_back(grid[j + dj][i + di]);
    glUseProgram(skyProgram_);
    glBindVertexArray(skyVao_);
    glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sky_.size() * sizeof(SkyVertex)), sky_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(sky_.size()));
}

float SceneRenderer::drawnScale(float scale, const ColorMap& map) {
    // Under a nearly opaque full-window layer the world shows only as a faint shadow: half the
    // detail is more than anyone can make out there.
    const float shown = std::max({map.scale[0], map.scale[1], map.scale[2]});
    // The brightest channel decides, so a map that keeps even one channel strong keeps the detail.
    // A world drawn at full size is left alone; 0.6 would become 0.3.
    return scale < 1 && shown < kFaintWorld ? scale * 0.5f : scale;
}

void SceneRenderer::draw(const Engine& engine, int width, int height, const ColorMap& map) {
    // Taken from the window, not from the rounded small picture, so stretching brings the
    // proportions back.
    float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    // The driver's scale and the quality level's share multiply: 0.5 * 0.6 = 0.3. The floor of
    // 0.25 comes before drawnScale, which may still halve the result.
    const float base = std::max(0.25f, scale_ * qualityLook(QualitySettings::getQualityLevel()).renderShare);
    const float scale = drawnScale(base, map);
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
    // bindTarget stands last so that it runs only when a smaller picture is wanted. If it fails it
    // has bound the window again, so the direct path draws to the right place.
    if (scale >= 1 || (w == width && h == height) || !bindTarget(w, h)) {
        drawWorld(engine, width, height, aspect, map);
        return;
    }
    drawWorld(engine, w, h, aspect, map);
    // The target must be unbound before its texture is read, as drawing into a texture while
    // reading it is undefined.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glUseProgram(stretchProgram_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, targetColor_);
    glBindVertexArray(stretchVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
}

namespace {

// The direction is the way the light travels, so the shader negates it to face the light.
struct Sun {
    Vec3 direction = Vec3{0.35f, -1.f, 0.45f}.normalized();
    Color color{0.85f, 0.83f, 0.78f, 1};
};

// The brightest directional light, or sunlight from above and behind the left shoulder.
Sun sunOf(const Engine& engine) {
    Sun sun;
    // Starting below zero lets a light of intensity 0 win over the built-in sun, so a scene can be
    // made dark. Among equals the first one found stays.
    float best = -1;
    for (const Light* l : engine.findObjectsOfType<Light>()) {
        if (l->type != Light::Type::Directional || l->intensity <= best) continue;
        best = l->intensity;
        sun.direction = l->transform().forward().normalized();
        // Limits only the colour; the choice of the brightest uses the intensity as set.
        float k = std::clamp(l->intensity, 0.f, 2.f);
        sun.color = {l->color.r * k, l->color.g * k, l->color.b * k, 1};
    }
    return sun;
}

// The view's four sides and the far end of the fog as planes (inside: positive).
std::array<std::array<float, 4>, 5> planesOf(const Mat4& vp, const Vec3& eye, const Vec3& forward,
                                             float far) {
    std::array<std::array<float, 4>, 5> out{};
    // A point is in view while -w <= x <= w and the same for y, so the fourth row plus or minus
    // the first or second gives a side: left, right, bottom, top for k = 0 to 3.
    for (int k = 0; k < 4; ++k) {
        const int row = k / 2;
        const float sign = k % 2 ? -1.f : 1.f;
        float len = 0;
        for (int c = 0; c < 4; ++c) out[k][c] = vp.at(3, c) + sign * vp.at(row, c);
        len = std::sqrt(out[k][0] * out[k][0] + out[k][1] * out[k][1] + out[k][2] * out[k][2]);
        // Scales the offset along with the normal, so that visible can compare the result with a
        // radius in world units.
        for (float& x : out[k]) x /= std::max(len, 1e-6f);
    }
    // Positive while the depth along the view is below `far`. With far = 100, a centre 120 ahead
    // gives -20 and is kept only if its radius is at least 20.
    out[4] = {-forward.x, -forward.y, -forward.z, forward.dot(eye) + far};
    return out;
}

}  // namespace

void SceneRenderer::drawWorld(const Engine& engine, int width, int height, float aspect,
                              const ColorMap& map) {
    const Camera* camera = Camera::main();
    View view = viewOf(camera);
    const QualityLook look = qualityLook(QualitySettings::getQualityLevel());
    // Fog is complete at this distance and culling stops there too, so shapes drop out once they
    // have the fog's colour. A far plane of 1000 at the lowest level gives 55, with fog starting
    // at 8.25.
    const float fogEnd = std::min(view.farZ, look.fogDistance);
    Mat4 viewMatrixNow = viewMatrix(view.eye, view.rotation);
    Mat4 viewProjection = perspective(view.fov, aspect, view.nearZ, view.farZ) * viewMatrixNow;
    HeldWeapon held = heldWeapon(camera);
    // Set before anything is added, as the reach of each item is measured from it.
    eye_ = view.eye;
    const Sun sun = sunOf(engine);
    const Color ambient = RenderSettings::ambientLight;
    // The sky's colour just above the horizon, so far shapes melt into it. Left unmapped because
    // the shader maps the colour after mixing in the fog.
    const Color fog = skyColor(Vec3{0, 0.02f, 1}.normalized(), view.sky);

    glViewport(0, 0, width, height);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    // A depth clear obeys this mask: with writing off, the clear below would do nothing.
    glDepthMask(GL_TRUE);
    // The sky fills every pixel, so only depth is cleared.
    glClear(GL_DEPTH_BUFFER_BIT);

    // The sky first, untested and leaving depth as cleared: every shape covers it. A software driver
    // shades a pixel it need not test against depth at about half the cost.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    drawSky(inverse(viewProjection).m, view.sky, map);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);

    // Uniforms go to the program in use, so this must come after drawSky, which switches to its
    // own.
    glUseProgram(shapeProgram_);
    auto uniform = [&](const char* name) { return glGetUniformLocation(shapeProgram_, name); };
    glUniformMatrix4fv(uniform("viewProjection"), 1, GL_FALSE, viewProjection.m.data());
    glUniform3f(uniform("lightDirection"), sun.direction.x, sun.direction.y, sun.direction.z);
    glUniform3f(uniform("eye"), view.eye.x, view.eye.y, view.eye.z);
    glUniform3f(uniform("fogColor"), fog.r, fog.g, fog.b);
    glUniform1f(uniform("fogNear"), fogEnd * 0.15f);
    glUniform1f(uniform("fogDistance"), fogEnd);
    glUniform3fv(uniform("colorScale"), 1, map.scale);
    glUniform3fv(uniform("colorOffset"), 1, map.offset);
    auto lighting = [&](bool lit) {
        glUniform3f(uniform("lightColor"), lit ? sun.color.r : 0, lit ? sun.color.g : 0,
                    lit ? sun.color.b : 0);
        if (lit)
            glUniform3f(uniform("ambient"), ambient.r, ambient.g, ambient.b);
        else
            glUniform3f(uniform("ambient"), 1.1f, 1.1f, 1.1f);
        glUniform1f(uniform("grain"), lit ? 1.f : 0.f);
    };
    lighting(true);
    glBindVertexArray(vao_);

    // Clearing keeps the vectors' storage, so later frames seldom have to allocate.
    for (auto& l : layers_) l.clear();
    planes_ = planesOf(viewProjection, view.eye, view.rotation * Vec3::forward(), fogEnd);
    cull_ = true;
    for (const Shape* shape : engine.findObjectsOfType<Shape>()) {
        // The weapon's own shapes are left out here because they are drawn later with their own
        // depth; otherwise they would appear twice.
        if (held.mount && underMount(shape->object(), held.mount)) continue;
        if (shape->color.a >= 0.999f)
            addShape(*shape, kSolid);
        else if (shape->color.a >= kClearAlpha)
            addShape(*shape, kClear);
    }
    // Unscaled time keeps the glows pulsing when the game's clock is slowed or stopped.
    SceneEffects effects{engine, *this, view.eye, engine.clock().unscaledTime};
    if (look.shadows) effects.shadows(look.softShadows);
    effects.pickupGlows();
    effects.particles();
    // The planes belong to the world's projection; the weapon sits closer than its near plane
    // allows and is added without a test.
    cull_ = false;
    drawLayers();
    // drawLayers leaves the unlit values set after drawing haze or glows, so the light is put back
    // for the weapon.
    lighting(true);

    // The weapon in the hands: its own depth, a near plane close to the eye, the same view.
    if (held.weapon && !scoped(held)) {
        // The world's items have been drawn by now; left in the lists they would be drawn again
        // over the picture.
        for (auto& l : layers_) l.clear();
        addHeld(held, engine, trs(view.eye, view.rotation, {1, 1, 1}).m);
        // Near and far planes of 0.01 and 10 keep parts close to the eye from being cut off. The
        // world's matrix is set again at the start of the next drawWorld.
        Mat4 near = perspective(view.fov, aspect, 0.01f, 10.f) * viewMatrixNow;
        glUseProgram(shapeProgram_);
        glUniformMatrix4fv(uniform("viewProjection"), 1, GL_FALSE, near.m.data());
        // A light over the shoulder, so the weapon's shape reads whichever way the sun falls.
        const Vec3 key = view.rotation * Vec3{0.35f, -0.55f, 0.75f}.normalized();
        glUniform3f(uniform("lightDirection"), key.x, key.y, key.z);
        glBindVertexArray(vao_);
        // Forgets the world's depth but keeps its colours, so a wall close by can't cover the
        // weapon.
        glClear(GL_DEPTH_BUFFER_BIT);
        drawLayers();
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glUseProgram(0);
}

// The held weapon's own shapes, or its model placed by the moment's sway, kick and reload.
void SceneRenderer::addHeld(const HeldWeapon& held, const Engine& engine, const Mat4Data& eyeData) {
    // Shapes from the scene already have their place in the world, so they need neither the eye's
    // matrix nor the sway.
    if (!held.shapes.empty()) {
        for (const Shape* shape : held.shapes) addShape(*shape, kSolid);
        return;
    }
    Mat4 eye;
    eye.m = eyeData;
    const Clock& clock = engine.clock();
    // Adds up the distance walked, so the sway keeps its phase when the speed changes: a speed of
    // 3.4 over half a second adds 1.
    stride_ += held.speed * clock.deltaTime / 1.7f;
    const HeldPlacement at = placeHeld(*held.weapon, held.aimed, clock.time, stride_, held.speed);
    // Read from right to left: a part is placed in the hands, the hands before the eye, the eye in
    // the world.
    const Mat4 hands = eye * trs(at.position, at.turn, {1, 1, 1});
    for (const ViewPart& part : stockWeapon(*held.weapon, at.flash))
        addShape(Shape::Kind::Box, (hands * trs(part.position, part.turn, {1, 1, 1})).m, part.size,
                 part.color, part.glow ? kGlow : kSolid);
}

// Solid pieces near to far, then see-through and unlit ones far to near without writing depth,
// then glows added on top.
void SceneRenderer::drawLayers() {
    // Near shapes first within each kind, so that llvmpipe's early depth test skips what they hide;
    // the ground and other large shapes, reaching far, come last.
    std::stable_sort(layers_[kSolid].begin(), layers_[kSolid].end(), [](const Item& a, const Item& b) {
        // The mesh comes first so that each kind forms one run and one draw call; reach only
        // orders the items within it.
        return a.mesh != b.mesh ? a.mesh < b.mesh : a.reach < b.reach;
    });
    drawItems(layers_[kSolid]);
    // Depth is still tested, so solids hide what lies behind them, but see-through items no longer
    // block one another.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    auto farFirst = [](const Item& a, const Item& b) { return a.reach > b.reach; };
    for (Layer l : {kClear, kHaze, kGlow}) {
        if (layers_[l].empty()) continue;
        // Glows are added to the picture, and a sum comes out the same in any order, so they need
        // no sorting.
        if (l != kGlow) std::stable_sort(layers_[l].begin(), layers_[l].end(), farFirst);
        if (l == kGlow)
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Haze and glows show their own colour: an ambient of 1.1 times the shader's 0.9 is about
        // 1 on a face that looks up. The clear layer needs the real light and must come first, as
        // nothing in this loop restores it.
        if (l != kClear) {
            glUniform3f(glGetUniformLocation(shapeProgram_, "lightColor"), 0, 0, 0);
            glUniform3f(glGetUniformLocation(shapeProgram_, "ambient"), 1.1f, 1.1f, 1.1f);
            glUniform1f(glGetUniformLocation(shapeProgram_, "grain"), 0);
        }
        drawItems(layers_[l]);
    }
    glDisable(GL_BLEND);
    // Writing must be on again for the weapon pass, whose depth clear and solid parts both depend
    // on it.
    glDepthMask(GL_TRUE);
}

}  // namespace fo::desktop
