/*
 * Draws one frame of the 3D world with OpenGL: the main view, sometimes by way of an off-screen
 * picture stretched over the window, then the inset cameras on top. For each camera, drawWorld
 * settles the view, queues shapes and figures into layers_, and draws shadow map, solid pieces,
 * sky, see-through pieces and the held weapon in that order. Queuing depends on members set
 * earlier in the same pass: eye_ for distances, planes_ and shadowCentre_ for what is left out,
 * cull_ and casting_ for which test applies. The passes also hand depth, blend and program state
 * to one another.
 */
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
#include "app/desktop/SceneRenderer.h"
#include "app/desktop/ViewModel.h"
#include "app/desktop/ViewMotion.h"
#include "app/desktop/WidgetPlan.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Shape.h"
#include "platform/render/Figure.h"
#include "platform/render/Render.h"

namespace fo::desktop {
namespace {

using SkyVertex = SceneRenderer::SkyVertex;

// More rows than columns because skyColor changes only with the height of the direction. The grid
// makes 8 * 24 cells of 6 vertices, 1152 in all.
constexpr int kSkyColumns = 8, kSkyRows = 24;

// The defaults stand in when there is no camera: six units up and twelve back, looking at a point
// just above the origin.
struct View {
    Vec3 eye{0, 6, -12};
    Quat rotation = Quat::lookRotation(Vec3{0, 0.5f, 0} - Vec3{0, 6, -12});
    float fov = 60, nearZ = 0.3f, farZ = 1000;
    Color sky{0.45f, 0.62f, 0.82f, 1};
};

// The clamps keep the projection from dividing by zero: the angle stays within 1 to 179 degrees,
// near stays above zero and far at least 0.1 beyond near.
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

// Only dir.y counts. Upwards the colour reaches the full sky at dir.y = 1/3, rising fastest near
// the horizon; downwards it is plain ground from dir.y = -0.125.
Color skyColor(const Vec3& dir, const Color& sky) {
    const float* g = SceneRenderer::kGround;
    auto mix = [](float a, float b, float t) { return a + (b - a) * t; };
    // 0.55 of the sum is 1.1 times the average, so the horizon is a little brighter than halfway
    // between ground and sky.
    float horizon[3] = {(g[0] + sky.r) * 0.55f, (g[1] + sky.g) * 0.55f, (g[2] + sky.b) * 0.55f};
    float top[3] = {sky.r, sky.g, sky.b}, c[3];
    for (int i = 0; i < 3; ++i)
        c[i] = dir.y > 0 ? mix(horizon[i], top[i], std::pow(std::min(dir.y * 3.f, 1.f), 0.6f))
                         : mix(horizon[i], g[i], std::min(-dir.y * 8.f, 1.f));
    return {c[0], c[1], c[2], 1};
}

}  // namespace

// Expects the caller to have set depth testing and writing. It leaves its own program and vertex
// array bound, so shape drawing must bind its own again.
void SceneRenderer::drawSky(const Mat4Data& inverseViewProjection, const Color& sky, const ColorMap& map,
                            const Vec3& toSun, const Color& sunColor, double time) {
    Mat4 inv;
    inv.m = inverseViewProjection;
    // Takes a point in clip space, -1 to 1 on each axis, back to the world; the division by o[3]
    // undoes the perspective.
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
            // From the near plane (z = -1) to the far plane (z = 1) through the same screen point:
            // the difference is the view ray, whatever the eye's position.
            Vec3 dir = (unproject(x, y, 1) - unproject(x, y, -1)).normalized();
            Color c = map.apply(skyColor(dir, sky));
            grid[j][i] = {x, y, c.r, c.g, c.b, dir.x, dir.y, dir.z};
        }
    sky_.clear();
    // Two triangles per cell, sharing the diagonal from corner (0, 0) to corner (1, 1).
    for (int j = 0; j < kSkyRows; ++j)
        for (int i = 0; i < kSkyColumns; ++i)
            for (auto [dj, di] : {std::pair{0, 0}, {0, 1}, {1, 1}, {0, 0}, {1, 1}, {1, 0}})
                sky_.push_back(grid[j + dj][i + di]);
    glUseProgram(skyProgram_);
    auto uniform = [&](const char* name) { return glGetUniformLocation(skyProgram_, name); };
    glUniform3f(uniform("toSun"), toSun.x, toSun.y, toSun.z);
    glUniform3f(uniform("sunColor"), sunColor.r, sunColor.g, sunColor.b);
    // The clouds drift a picture's width in about half an hour.
    const float drift = static_cast<float>(std::fmod(time * 0.0006, 1.0));
    glUniform2f(uniform("drift"), drift, drift * 0.4f);
    glUniform3fv(uniform("colorScale"), 1, map.scale);
    glUniform3fv(uniform("colorOffset"), 1, map.offset);
    // Texture units are shared out by number: surfaces on 1, clouds on 2, the sun's shadow map on
    // 3. Unit 0 is made active again because draw and others bind their textures there.
    glUniform1i(uniform("clouds"), 2);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, cloudTexture_);
    glActiveTexture(GL_TEXTURE0);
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
    // A scale of 1 is left alone even under a dark layer, while 0.8 becomes 0.4. The largest of
    // the three channels decides, so one bright channel is enough to keep the detail.
    return scale < 1 && shown < kFaintWorld ? scale * 0.5f : scale;
}

void SceneRenderer::draw(const Engine& engine, int width, int height, const ColorMap& map) {
    const QualityLook look = qualityLook(QualitySettings::getQualityLevel());
    const float scale = drawnScale(qualityScale(QualitySettings::getQualityLevel()), map);
    // At least one pixel, so a tiny window or scale still gives a valid target size.
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
    // Smoothing needs a finished picture to read, so it goes off-screen even at full scale.
    // Without it the detour is taken only when rounding leaves a really different size.
    const bool aside = look.smoothEdges || (scale < 1 && (w != width || h != height));
    // If the target can't be had, the world is drawn straight to the window at full size, without
    // smoothing.
    if (!aside || !bindTarget(w, h)) {
        drawWorld(engine, Camera::main(), 0, 0, width, height, map, false);
        drawInsets(engine, width, height, map);
        return;
    }
    drawWorld(engine, Camera::main(), 0, 0, w, h, map, false);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    // Smoothed edges read the picture between its pixels; the plain stretch the nearest pixel.
    const GLint filter = look.smoothEdges ? GL_LINEAR : GL_NEAREST;
    glUseProgram(look.smoothEdges ? smoothProgram_ : stretchProgram_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, targetColor_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glBindVertexArray(stretchVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
    // Insets come after the stretch, which would paint over them, and so are drawn at the window's
    // own resolution.
    drawInsets(engine, width, height, map);
}

void SceneRenderer::drawInsets(const Engine& engine, int width, int height, const ColorMap& map) {
    for (const Camera* c : Camera::insets()) {
        const Camera::Rect r = c->rect;
        const int x = static_cast<int>(std::lround(std::clamp(r.x, 0.f, 1.f) * static_cast<float>(width)));
        const int y = static_cast<int>(std::lround(std::clamp(r.y, 0.f, 1.f) * static_cast<float>(height)));
        const int w = static_cast<int>(std::lround(std::min(r.width, 1.f - r.x) * static_cast<float>(width)));
        const int h =
            static_cast<int>(std::lround(std::min(r.height, 1.f - r.y) * static_cast<float>(height)));
        // Also drops rects that start beyond the far edge, whose size comes out negative.
        if (w >= 2 && h >= 2) drawWorld(engine, c, x, y, w, h, map, true);
    }
    // drawWorld leaves the scissor on after an inset; later drawing would be cut to that
    // rectangle.
    glDisable(GL_SCISSOR_TEST);
}

namespace {

struct Sun {
    // The way the light travels, not the way to the sun: drawSky is given the opposite.
    Vec3 direction = Vec3{0.35f, -1.f, 0.45f}.normalized();
    Color color{0.85f, 0.83f, 0.78f, 1};
};

// The brightest directional light, or sunlight from above and behind the left shoulder.
Sun sunOf(const Engine& engine) {
    Sun sun;
    // Below zero, so that a directional light of intensity 0 still replaces the default sun and
    // gives darkness. Among equals the first one found stays.
    float best = -1;
    for (const Light* l : engine.findObjectsOfType<Light>()) {
        if (l->type != Light::Type::Directional || l->intensity <= best) continue;
        best = l->intensity;
        sun.direction = l->transform().forward().normalized();
        float k = std::clamp(l->intensity, 0.f, 2.f);
        sun.color = {l->color.r * k, l->color.g * k, l->color.b * k, 1};
    }
    return sun;
}

// The view's four sides and the far end of the fog as planes (inside: positive).
std::array<std::array<float, 4>, 5> planesOf(const Mat4& vp, const Vec3& eye, const Vec3& forward,
                                             float far) {
    std::array<std::array<float, 4>, 5> out{};
    // Planes 0 and 1 are w + x and w - x, planes 2 and 3 the same with y, taken from the rows of
    // the matrix; a point in view makes all four positive.
    for (int k = 0; k < 4; ++k) {
        const int row = k / 2;
        const float sign = k % 2 ? -1.f : 1.f;
        float len = 0;
        for (int c = 0; c < 4; ++c) out[k][c] = vp.at(3, c) + sign * vp.at(row, c);
        len = std::sqrt(out[k][0] * out[k][0] + out[k][1] * out[k][1] + out[k][2] * out[k][2]);
        // With the normal at length one the plane's value is a distance in world units, which
        // visible() compares with a radius.
        for (float& x : out[k]) x /= std::max(len, 1e-6f);
    }
    // Works out as far minus the depth along the view: with far = 100, a point 30 ahead gives 70
    // and one 120 ahead gives -20.
    out[4] = {-forward.x, -forward.y, -forward.z, forward.dot(eye) + far};
    return out;
}

}  // namespace

void SceneRenderer::drawWorld(const Engine& engine, const Camera* camera, int x, int y, int width, int height,
                              const ColorMap& map, bool inset) {
    const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    View view = viewOf(camera);
    frame_ = engine.clock().frameCount;
    // lookFrom_ replaces the main view only; an inset keeps its own camera.
    if (lookFrom_ && !inset) {
        view.eye = lookFrom_->position;
        view.rotation = lookFrom_->rotation;
    } else if (camera) {
        const DrawnPoses::Pose at = poses_.shown(camera, frame_, {view.eye, view.rotation});
        view.eye = at.position;
        view.rotation = at.rotation;
    }
    HeldWeapon held = inset || lookFrom_ ? HeldWeapon{} : heldWeapon(camera);
    // In first person the view bobs with the stride and shakes after a blast, as much as chosen.
    if (held.weapon) {
        const double now = engine.clock().realtimeSinceStartup;
        // stride_ is as the last addHeld left it, since this frame's step is added only when the
        // weapon is queued below.
        const ViewMotion m = viewMotion(stride_, held.speed, ViewSettings::shakeLeft(now), now,
                                        ViewSettings::bob, ViewSettings::shake);
        // The offset is in the view's own axes, so it is turned into the world before the rotation
        // itself is changed on the next line.
        view.eye = view.eye + view.rotation * m.offset;
        view.rotation = view.rotation * Quat::euler(m.turn);
    }
    const QualityLook look = qualityLook(QualitySettings::getQualityLevel());
    shapeProgram_ = look.highlights || look.sunShadows ? fullProgram_ : plainProgram_;
    const float fogEnd = std::min(view.farZ, look.fogDistance);
    Mat4 viewMatrixNow = viewMatrix(view.eye, view.rotation);
    Mat4 viewProjection = perspective(view.fov, aspect, view.nearZ, view.farZ) * viewMatrixNow;
    // add() measures each piece's distance from here to sort it and pick its mesh, so this must be
    // set before anything is queued.
    eye_ = view.eye;
    const Sun sun = sunOf(engine);
    const Color ambient = RenderSettings::ambientLight;
    // The sky just above the horizon, so that distant shapes fade into what is drawn behind them.
    const Color fog = skyColor(Vec3{0, 0.02f, 1}.normalized(), view.sky);

    glViewport(x, y, width, height);
    glDisable(GL_CULL_FACE);
    // glClear ignores the viewport but obeys the scissor. Without it an inset would wipe the depth
    // of the whole window.
    if (inset) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, width, height);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glDisable(GL_BLEND);
    // A depth clear does nothing while depth writes are off.
    glDepthMask(GL_TRUE);
    // The sky fills every pixel, so only depth is cleared.
    glClear(GL_DEPTH_BUFFER_BIT);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);

    glUseProgram(shapeProgram_);
    // Looks names up in whichever program was chosen above. A name the program lacks gives -1,
    // which glUniform ignores.
    auto uniform = [&](const char* name) { return glGetUniformLocation(shapeProgram_, name); };
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D_ARRAY, surfaceTextures_);
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(uniform("surfaces"), 1);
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

    for (auto& l : layers_) l.clear();
    // Must precede the queuing below, as visible() tests against these planes.
    planes_ = planesOf(viewProjection, view.eye, view.rotation * Vec3::forward(), fogEnd * kHazeReach);
    // The sun's shadow map covers the ground ahead of the eye.
    const bool casting = !inset && look.sunShadows && !shadowFailed_;
    Vec3 ahead = view.rotation * Vec3::forward();
    ahead.y = 0;
    // Looking straight up or down leaves no level direction to normalize, so a fixed one is used.
    ahead = ahead.sqrMagnitude() > 1e-6f ? ahead.normalized() : Vec3::forward();
    // Set before casters are queued, because visible() measures them from this point. The map
    // spans kShadowReach to each side, so moving it 0.6 of that forward spends most of it in front
    // of the eye.
    shadowCentre_ = view.eye + ahead * (kShadowReach * 0.6f);
    for (const Shape* shape : engine.findObjectsOfType<Shape>()) {
        // What hangs under the held mount is left out here, or it would show twice: the weapon has
        // its own pass at the end.
        if (held.mount && underMount(shape->object(), held.mount)) continue;
        const bool solid = shape->color.a >= 0.999f;
        if (casting && solid) {
            // Casters are chosen by distance from shadowCentre_, not by the view's planes: a shape
            // behind the eye can still throw its shadow into view.
            cull_ = false;
            casting_ = true;
            addShape(*shape, kCaster);
            casting_ = false;
        }
        cull_ = true;
        // A shape fainter than kClearAlpha goes into neither layer and isn't drawn.
        if (solid)
            addShape(*shape, kSolid);
        else if (shape->color.a >= kClearAlpha)
            addShape(*shape, kClear);
    }
    for (const Figure* figure : engine.findObjectsOfType<Figure>())
        if (!held.mount || !underMount(figure->object(), held.mount)) addFigure(*figure, casting);
    // Runs once every caster is queued. It switches to its own program, hence the binding again
    // below.
    const bool sunShadowed = casting && drawSunShadows(shadowCentre_, sun.direction);
    glUseProgram(shapeProgram_);
    glBindVertexArray(vao_);
    glUniform1f(uniform("shadowed"), sunShadowed ? 1.f : 0.f);
    if (sunShadowed) {
        glUniformMatrix4fv(uniform("sunMatrix"), 1, GL_FALSE, sunMatrix_.data());
        glUniform1i(uniform("sunShadow"), 3);
        glActiveTexture(GL_TEXTURE3);
        glBindTexture(GL_TEXTURE_2D, shadowDepth_);
        glActiveTexture(GL_TEXTURE0);
    }
    cull_ = true;
    SceneEffects effects{engine, *this, view.eye, engine.clock().unscaledTime};
    // Blob shadows stand in whenever the map wasn't drawn, which includes every inset.
    if (look.shadows && !sunShadowed) effects.shadows(look.softShadows);
    effects.pickupGlows();
    effects.particles();
    // Stays off for the rest of the pass, so the held weapon's pieces are not tested against the
    // world's planes.
    cull_ = false;
    drawSolid();
    // The sky after the solid shapes, behind all of them: only the pixels they leave open are
    // shaded with its sun and clouds.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    drawSky(inverse(viewProjection).m, view.sky, map, -sun.direction, sun.color, engine.clock().time);
    glDepthFunc(GL_LESS);
    // drawSeeThrough sets uniforms on shapeProgram_ without binding it, and the sky has just bound
    // another.
    glUseProgram(shapeProgram_);
    glBindVertexArray(vao_);
    drawSeeThrough();
    // The haze and glow layers switch the sun and grain off and leave them so; the weapon would be
    // drawn unlit.
    lighting(true);

    // The weapon in the hands: its own depth, a near plane close to the eye, the same view.
    if (held.weapon && !scoped(held)) {
        // The world's pieces are already on screen; left here, drawLayers would draw them again.
        for (auto& l : layers_) l.clear();
        addHeld(held, engine, trs(view.eye, view.rotation, {1, 1, 1}).m);
        // The world's near plane, 0.3 by default, would cut away parts held closer than that.
        Mat4 near = perspective(view.fov, aspect, 0.01f, 10.f) * viewMatrixNow;
        glUseProgram(shapeProgram_);
        glUniformMatrix4fv(uniform("viewProjection"), 1, GL_FALSE, near.m.data());
        // A light over the shoulder, so the weapon's shape reads whichever way the sun falls.
        const Vec3 key = view.rotation * Vec3{0.35f, -0.55f, 0.75f}.normalized();
        glUniform3f(uniform("lightDirection"), key.x, key.y, key.z);
        glUniform1f(uniform("shadowed"), 0);
        glBindVertexArray(vao_);
        // Forgets the world's depth so that a wall close by can't hide the weapon. This works
        // because drawSeeThrough turned depth writes back on.
        glClear(GL_DEPTH_BUFFER_BIT);
        drawLayers();
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glUseProgram(0);
}

// The held weapon's own shapes, or its model placed by the moment's sway, kick and reload.
void SceneRenderer::addHeld(const HeldWeapon& held, const Engine& engine, const Mat4Data& eyeData) {
    if (!held.shapes.empty()) {
        for (const Shape* shape : held.shapes) addShape(*shape, kSolid);
        return;
    }
    Mat4 eye;
    eye.m = eyeData;
    const Clock& clock = engine.clock();
    // One unit of stride_ is 1.7 units of ground: at speed 3.4 it grows by 2 a second.
    stride_ += held.speed * clock.deltaTime / 1.7f;
    const HeldPlacement at = placeHeld(*held.weapon, held.aimed, clock.time, stride_, held.speed);
    // Each part is placed in the hands, the hands in the eye's space and the eye in the world, so
    // the product reads from right to left.
    const Mat4 hands = eye * trs(at.position, at.turn, {1, 1, 1});
    for (const ViewPart& part : stockWeapon(*held.weapon, at.flash))
        addShape(part.kind, (hands * trs(part.position, part.turn, {1, 1, 1})).m, part.size, part.color,
                 part.glow ? kGlow : kSolid);
}

// Solid pieces near to far, then see-through and unlit ones far to near without writing depth,
// then glows added on top.
void SceneRenderer::drawLayers() {
    drawSolid();
    drawSeeThrough();
}

void SceneRenderer::drawSolid() {
    // Near shapes first within each kind, so that llvmpipe's early depth test skips what they hide;
    // the ground and other large shapes, reaching far, come last.
    std::stable_sort(layers_[kSolid].begin(), layers_[kSolid].end(), [](const Item& a, const Item& b) {
        // Grouping by mesh lets drawItems draw each kind in one call. Reach is distance plus
        // radius: a crate 10 away with radius 1 has 11, ground 20 away with radius 100 has 120 and
        // so comes later.
        return a.mesh != b.mesh ? a.mesh < b.mesh : a.reach < b.reach;
    });
    glDepthMask(GL_TRUE);
    drawItems(layers_[kSolid]);
}

void SceneRenderer::drawSeeThrough() {
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    auto farFirst = [](const Item& a, const Item& b) { return a.reach > b.reach; };
    // The order matters: clear pieces are lit, and once haze or glow has zeroed the light nothing
    // here brings it back.
    for (Layer l : {kClear, kHaze, kGlow}) {
        if (layers_[l].empty()) continue;
        // Adding light gives the same sum in any order, so glows need no sorting; blended layers
        // do, even though mixed meshes then cost more draw calls.
        if (l != kGlow) std::stable_sort(layers_[l].begin(), layers_[l].end(), farFirst);
        if (l == kGlow)
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        if (l != kClear) {
            glUniform3f(glGetUniformLocation(shapeProgram_, "lightColor"), 0, 0, 0);
            glUniform3f(glGetUniformLocation(shapeProgram_, "ambient"), 1.1f, 1.1f, 1.1f);
            glUniform1f(glGetUniformLocation(shapeProgram_, "grain"), 0);
        }
        drawItems(layers_[l]);
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

}  // namespace fo::desktop
