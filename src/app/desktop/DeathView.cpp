/*
 * Runs the replay of a death and paints what lies over its picture. Real time handed to advance is
 * paid out as recorded frames, and once none are left it counts the hold that ends the view; a
 * leaving key ends it sooner. The eye is worked out afresh from the replayed game's current state,
 * and draw uses that same eye to ring the soldier. The timeline and the told line come from the
 * replay's markers, compared with its present time.
 */
#include "app/desktop/DeathView.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/desktop/GlMath.h"
#include "platform/core/Engine.h"
#include "platform/kit/NpcBrain.h"
#include "platform/render/Render.h"

namespace fo::desktop {
namespace {

using Kind = app::DeathMarker::Kind;

// The most frames one drawn frame plays, so that drawing keeps up.
constexpr int kMostFramesADraw = 8;
// How long what the killer did stays told on screen.
constexpr double kToldSeconds = 1.2;

ImU32 colourOf(Kind k) {
    switch (k) {
        case Kind::Sight:
            return IM_COL32(255, 210, 60, 255);
        case Kind::Hit:
            return IM_COL32(235, 50, 40, 255);
        case Kind::Miss:
            return IM_COL32(190, 190, 190, 255);
    }
    // Reached only by a value outside the three kinds; zero is fully transparent, so such a marker
    // would not show.
    return 0;
}

const char* toldOf(Kind k) {
    switch (k) {
        case Kind::Sight:
            return "He sees you";
        case Kind::Hit:
            return "He fires: a hit";
        case Kind::Miss:
            return "He fires: a miss";
    }
    return "";
}

// The soldier's eyes in the replayed game: what the killer looks at.
const Camera* soldierView() {
    return Camera::main();
}

}  // namespace

void DeathView::advance(double realSeconds) {
    if (replay_.done()) {
        held_ += realSeconds;
        return;
    }
    // After a stall, one call adds at most a quarter second, so the replay does not leap ahead.
    owed_ += std::min(realSeconds, 0.25);
    Engine& engine = replay_.game().engine();
    // A frame is played whole, so the debt may go below zero and delays the next one. With 0.016 s
    // draws and 0.033 s frames, the first draw leaves -0.017, the second -0.001 and plays nothing,
    // the third plays again. What eight frames cannot pay stays owed.
    for (int n = 0; owed_ > 0 && n < kMostFramesADraw && !replay_.done(); ++n) {
        const double before = engine.clock().unscaledTime;
        replay_.next();
        owed_ -= engine.clock().unscaledTime - before;
    }
}

void DeathView::key(const SDL_Event& e) {
    if (e.type != SDL_KEYDOWN) return;
    switch (e.key.keysym.scancode) {
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_SPACE:
        case SDL_SCANCODE_BACKSPACE:
            leaving_ = true;
            return;
        default:
            return;
    }
}

std::optional<SceneRenderer::Eye> DeathView::eye() {
    const NpcBrain* killer = replay_.killer();
    const Camera* soldier = soldierView();
    // Without a live killer or a main camera there is no such view, and draw leaves out the ring
    // too.
    if (!killer || !killer->object().isLive() || !soldier) return std::nullopt;
    const Vec3 head = killer->transform().position() + Vec3{0, killer->eyeHeight, 0};
    Vec3 toward = soldier->transform().position() - head;
    // Closer than 0.01 units there is no dependable direction to normalize.
    if (toward.sqrMagnitude() < 1e-4f) return std::nullopt;
    toward = toward.normalized();
    // At his eyes, just clear of his own head.
    const Vec3 from = head + toward * 0.45f + Vec3{0, 0.1f, 0};
    // The direction is taken again from the shifted point, since the step forward and up changed
    // the angle to the soldier.
    return SceneRenderer::Eye{from, Quat::lookRotation(soldier->transform().position() - from)};
}

void DeathView::draw(float width, float height) {
    ImDrawList& list = *ImGui::GetForegroundDrawList();
    const double death = replay_.deathTime(), start = death - app::DeathReplay::kSeconds;
    const double now = replay_.time();

    // Where the soldier stands, as the killer sees him.
    if (const std::optional<SceneRenderer::Eye> e = eye(); e && soldierView()) {
        const Camera& cam = *soldierView();
        // The limits keep the projection finite, even with a zero height or a near plane at zero.
        const Mat4 vp = perspective(std::clamp(cam.fieldOfView, 1.f, 179.f), width / std::max(height, 1.f),
                                    std::max(cam.nearClipPlane, 0.01f), std::max(cam.farClipPlane, 1.f)) *
                        viewMatrix(e->position, e->rotation);
        const Vec3 p = cam.transform().position();
        // Only x, y and w of the clip position are needed; depth plays no part in placing the
        // ring.
        const float cx = vp.at(0, 0) * p.x + vp.at(0, 1) * p.y + vp.at(0, 2) * p.z + vp.at(0, 3);
        const float cy = vp.at(1, 0) * p.x + vp.at(1, 1) * p.y + vp.at(1, 2) * p.z + vp.at(1, 3);
        const float cw = vp.at(3, 0) * p.x + vp.at(3, 1) * p.y + vp.at(3, 2) * p.z + vp.at(3, 3);
        // At or behind the eye the division by w would blow up or mirror the point.
        if (cw > 0.01f) {
            // From -1..1 to pixels, with y turned over as the screen counts downward: 0.5, 0.5 in
            // 1280x720 lands at 960, 180.
            const ImVec2 at{(cx / cw * 0.5f + 0.5f) * width, (0.5f - cy / cw * 0.5f) * height};
            list.AddCircle(at, 22, IM_COL32(235, 50, 40, 230), 28, 3);
            list.AddText({at.x + 26, at.y - 10}, IM_COL32(255, 255, 255, 240), "you");
        }
    }

    ImGui::SetNextWindowPos({width * 0.5f, 12}, ImGuiCond_Always, {0.5f, 0});
    ImGui::SetNextWindowBgAlpha(0.75f);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                   ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_AlwaysAutoResize;
    if (ImGui::Begin("Why", nullptr, flags)) {
        ImGui::TextUnformatted(replay_.killer() ? "Why? Your last seconds, seen by the enemy who shot you"
                                                : "Why? Your last seconds");
        ImGui::Text("%.1f s before the end    Esc: back", std::max(0.0, death - now));
    }
    // ImGui wants End for each Begin, even one that returned false, so this stays outside the
    // condition.
    ImGui::End();

    // The timeline: the last seconds, what the killer did, and where the replay is.
    const float left = width * 0.15f, right = width * 0.85f, y = height - 60;
    // Times outside the span are pinned to its ends. With a span from 94 to 100 and a width of
    // 1000, 97 falls halfway between 150 and 850, at 500.
    auto xOf = [&](double t) {
        return left +
               (right - left) * static_cast<float>(std::clamp((t - start) / (death - start), 0.0, 1.0));
    };
    list.AddRectFilled({left - 8, y - 26}, {right + 8, y + 30}, IM_COL32(10, 12, 10, 190), 6);
    list.AddLine({left, y}, {right, y}, IM_COL32(220, 220, 210, 255), 3);
    const char* told = nullptr;
    Kind toldKind = Kind::Miss;
    for (const app::DeathMarker& m : replay_.markers()) {
        const float x = xOf(m.at);
        if (m.kind == Kind::Sight) {
            list.AddTriangleFilled({x, y - 6}, {x - 9, y - 22}, {x + 9, y - 22}, colourOf(m.kind));
        } else {
            list.AddLine({x, y - 14}, {x, y + 14}, colourOf(m.kind), m.kind == Kind::Hit ? 4.f : 2.f);
        }
        // Told from its own moment, with a hair's allowance for rounding, until 1.2 s later; where
        // several qualify, the last in the list wins.
        if (m.at <= now + 1e-9 && now - m.at < kToldSeconds) {
            told = toldOf(m.kind);
            toldKind = m.kind;
        }
    }
    list.AddCircleFilled({xOf(now), y}, 7, IM_COL32(255, 255, 255, 255));
    // Fixed text: it does not follow kSeconds, which sets where the line begins, so change both
    // together.
    list.AddText({left, y + 12}, IM_COL32(200, 200, 190, 255), "-6 s");
    list.AddText({right - 24, y + 12}, IM_COL32(200, 200, 190, 255), "dead");
    if (told) {
        const ImVec2 size = ImGui::CalcTextSize(told);
        // The text is drawn 1.6 times its measured size, so 0.8 of the measured width is half of
        // it and centres the line.
        list.AddText(nullptr, ImGui::GetFontSize() * 1.6f, {width * 0.5f - size.x * 0.8f, height * 0.7f},
                     colourOf(toldKind), told);
    }
}

}  // namespace fo::desktop
