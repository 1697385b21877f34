/*
 * Puts one weapon's model into a rectangle of the current framebuffer as a small lit 3D scene.
 * init links the shaders and uploads one shared set of meshes, so it has to succeed before draw
 * shows anything. Each draw looks the weapon up by its label, measures its parts, fits a stand and
 * camera to those bounds, then places the parts one by one as stretched cubes, spheres and
 * cylinders.
 */
#include "app/desktop/ModelStand.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>

#include "app/desktop/GlMath.h"
#include "app/desktop/GlProgram.h"
#include "app/desktop/UiDraw.h"
#include "content/WeaponModels.h"
#include "menus/ShopCatalogue.h"

namespace fo::desktop {
namespace {

// Normals go through the inverse transpose because parts are stretched by unequal sizes, and the
// plain model matrix would tilt them on curved surfaces. The uniform names must match the lookups
// in draw: an unknown name gives location -1, which OpenGL ignores without an error.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform mat4 viewProjection;
uniform mat4 model;
out vec3 surfaceNormal;
out vec3 at;
void main() {
    vec4 world = model * vec4(position, 1.0);
    at = world.xyz;
    surfaceNormal = mat3(transpose(inverse(model))) * normal;
    gl_Position = viewProjection * world;
}
)";

// Key light from the upper left front, a cool fill from the right, a warm rim from behind; metal
// and glass catch a glint of the key.
const char* kFragment = R"(#version 330 core
in vec3 surfaceNormal;
in vec3 at;
uniform vec4 color;
uniform float shine;
uniform vec3 eye;
out vec4 fragColor;
void main() {
    vec3 n = normalize(surfaceNormal);
    vec3 v = normalize(eye - at);
    vec3 key = normalize(vec3(-0.5, 0.8, -0.6));
    vec3 fill = normalize(vec3(0.8, 0.2, -0.3));
    vec3 rim = normalize(vec3(0.2, 0.5, 1.0));
    vec3 light = vec3(0.28) + vec3(1.0, 0.96, 0.88) * max(dot(n, key), 0.0) * 0.85 +
                 vec3(0.55, 0.62, 0.75) * max(dot(n, fill), 0.0) * 0.35;
    vec3 c = color.rgb * light;
    float glint = pow(max(dot(n, normalize(key + v)), 0.0), 32.0) * shine * 0.7;
    float edge = pow(1.0 - max(dot(n, v), 0.0), 3.0) * max(dot(n, rim), 0.0) * 0.6;
    fragColor = vec4(c + vec3(glint) + vec3(1.0, 0.8, 0.55) * edge, 1.0);
}
)";

}  // namespace

// Handles stay zero until init creates them, so a stand that was never initialised makes no OpenGL
// call here; otherwise the context must still be current.
ModelStand::~ModelStand() {
    if (program_) glDeleteProgram(program_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ebo_) glDeleteBuffers(1, &ebo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool ModelStand::init(std::string& error) {
    program_ = linkProgram(kVertex, kFragment, error);
    if (!program_) return false;
    std::vector<Vertex> vertices;
    std::vector<unsigned> indices;
    buildMeshes(vertices, indices, meshes_);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    // The vertex array records this binding along with the attribute layout below, so it stays
    // bound until both are set.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)),
                 indices.data(), GL_STATIC_DRAW);
    constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glBindVertexArray(0);
    return true;
}

void ModelStand::draw(const StandRequest& request, float height, float scale, float turn) {
    const catalogue::ShopWeapon* row = catalogue::shopWeaponLabelled(request.label);
    if (!row || !program_) return;
    const ScreenRect& r = request.rect;
    const auto x = static_cast<GLint>(r.x * scale), w = static_cast<GLsizei>(r.width * scale);
    const auto h = static_cast<GLsizei>(r.height * scale);
    // OpenGL counts y from the bottom, the rectangle from the top: with height 1440, scale 2, r.y
    // 100 and r.height 200, the box starts at 1440 - 600 = 840.
    const auto y = static_cast<GLint>(height - (r.y + r.height) * scale);
    if (w < 4 || h < 4) return;
    glViewport(x, y, w, h);
    // glClear ignores the viewport but obeys the scissor, so only the box loses its depth, and the
    // picture already drawn around it stays.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);

    // The model as large as the box holds, its middle over the turntable, seen a little from above.
    const content::WeaponModel model = content::weaponModel(row->model);
    // Bounds start inside out so the first corner sets both. Only y and z extents are measured,
    // since the stand turns the model's z across the view; a part's thickness in x is left out.
    Vec3 low{1e3f, 1e3f, 1e3f}, high{-1e3f, -1e3f, -1e3f};
    for (const content::ModelPart& p : model.parts)
        for (float sx : {-0.5f, 0.5f})
            for (float sy : {-0.5f, 0.5f}) {
                const Vec3 c = p.position + p.turn * Vec3{0, sy * p.size.y, sx * p.size.z};
                low = {std::min(low.x, c.x), std::min(low.y, c.y), std::min(low.z, c.z)};
                high = {std::max(high.x, c.x), std::max(high.y, c.y), std::max(high.z, c.z)};
            }
    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    // The tighter of width and height decides. A model 1 long and 0.25 high in a box of aspect 2
    // gets min(1.2, 2.48) = 1.2. The lower limits keep a flat or empty model from dividing by
    // zero.
    const float size =
        std::min(0.6f * aspect / std::max(0.05f, high.z - low.z), 0.62f / std::max(0.02f, high.y - low.y));
    const Vec3 middle = (low + high) * 0.5f;
    // Looking down 11 degrees from 0.3 up and 1.55 back aims almost exactly at the origin, where
    // the model is centred.
    const Vec3 eye{0, 0.3f, -1.55f};
    const Mat4 viewProjection =
        perspective(32, aspect, 0.05f, 10.f) * viewMatrix(eye, Quat::euler({11, 0, 0}));
    // Read from the right: the model's middle moves to the origin first, so that it scales and
    // turns about its own centre.
    const Mat4 stand = trs({0, -0.02f, 0}, Quat::euler({0, 90 + turn, 0}), {size, size, size}) *
                       trs(Vec3{} - middle, {}, {1, 1, 1});
    glUseProgram(program_);
    glUniformMatrix4fv(glGetUniformLocation(program_, "viewProjection"), 1, GL_FALSE,
                       viewProjection.m.data());
    glUniform3f(glGetUniformLocation(program_, "eye"), eye.x, eye.y, eye.z);
    const int modelAt = glGetUniformLocation(program_, "model"),
              colorAt = glGetUniformLocation(program_, "color"),
              shineAt = glGetUniformLocation(program_, "shine");
    glBindVertexArray(vao_);
    auto mesh = [&](Mesh m, const Mat4& placed) {
        glUniformMatrix4fv(modelAt, 1, GL_FALSE, placed.m.data());
        glDrawElements(GL_TRIANGLES, meshes_[m].count, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<size_t>(meshes_[m].first) * sizeof(unsigned)));
    };
    for (const content::ModelPart& p : model.parts) {
        const Mat4 placed = stand * trs(p.position, p.turn, {1, 1, 1});
        glUniform4f(colorAt, p.color.r, p.color.g, p.color.b, 1);
        glUniform1f(shineAt, p.shine);
        const Vec3 s = p.size;
        if (p.kind == Shape::Kind::Capsule) {
            // A cylinder between two half-spheres, as long as the size says.
            const float radius = std::min(s.x, s.z) * 0.5f, body = std::max(0.f, s.y - 2 * radius);
            // A size of 0.1 by 0.5 by 0.1 gives radius 0.05 and body 0.4; the spheres sit at 0.2
            // either way and reach 0.25, half the full length.
            mesh(kCylinder, placed * trs({}, {}, {s.x, body, s.z}));
            for (float end : {-0.5f, 0.5f})
                mesh(kSphere, placed * trs({0, end * body, 0}, {}, {s.x, 2 * radius, s.z}));
        } else {
            mesh(p.kind == Shape::Kind::Sphere ? kSphere : kCube, placed * trs({}, {}, s));
        }
    }
    glBindVertexArray(0);
    glDisable(GL_DEPTH_TEST);
}

}  // namespace fo::desktop
