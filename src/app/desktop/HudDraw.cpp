/*
 * Draws the shooter's overlay into an ImGui draw list: the scope's mask and cross hairs, the
 * ammunition box, a reload or empty sign and the bullet time banner. Nothing is kept between
 * frames; it is worked out anew from the held weapon, the player and the window's size. Text is
 * measured with extent and drawn with outlined, both at the chosen text size, so boxes and
 * centring fit what appears.
 */
#include "app/desktop/HudDraw.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/desktop/InputMap.h"
#include "app/desktop/Overlays.h"
#include "app/desktop/ViewModel.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/kit/WeaponState.h"
#include "player/FPSPlayer.h"
#include "state/Bindings.h"

namespace fo::desktop {
namespace {

// White text with a dark rim, readable over a bright wall as over the sky; at the chosen text size.
void outlined(ImDrawList& list, ImFont* font, float size, ImVec2 at, ImU32 color, const std::string& text) {
    // Callers pass the unscaled size: scaling it beforehand would apply the player's choice twice.
    size *= textSizeScale();
    const ImU32 rim = IM_COL32(0, 0, 0, 200);
    for (const ImVec2 d : {ImVec2{-1.5f, 0}, ImVec2{1.5f, 0}, ImVec2{0, -1.5f}, ImVec2{0, 1.5f}})
        list.AddText(font, size, {at.x + d.x, at.y + d.y}, rim, text.c_str());
    list.AddText(font, size, at, color, text.c_str());
}

ImVec2 extent(ImFont* font, float size, const std::string& text) {
    return font->CalcTextSizeA(size * textSizeScale(), FLT_MAX, 0, text.c_str());
}

// The reload control as bound now: the pad's button while a pad is played, else the key.
std::string reloadHint() {
    using bindings::Device;
    const Device d = InputMap::padInUse ? Device::Pad : Device::Keys;
    return bindings::displayName(d, bindings::boundTo(d, d == Device::Pad ? "x" : "R"));
}

}  // namespace

// The weapon is tested first, as the later terms read through it. Besides the one named Sniper, an
// aimed weapon with a zoomFov below 30 gets the lens; exactly 30 does not.
bool scoped(const HeldWeapon& held) {
    return held.weapon && held.aimed && (held.weapon->object().name == "Sniper" || held.weapon->zoomFov < 30);
}

void drawScope(ImDrawList& list, float w, float h) {
    const ImVec2 c{w * 0.5f, h * 0.5f};
    // Taken from the shorter side so that the circle fits the window: at 1280 by 720, r is 331.2
    // and the lens stops 28.8 pixels from the top and bottom.
    const float r = std::min(w, h) * 0.46f;
    const ImU32 black = IM_COL32(0, 0, 0, 255);
    // Outside the lens: four black bands and a thick ring closing the corners.
    list.AddRectFilled({0, 0}, {c.x - r, h}, black);
    list.AddRectFilled({c.x + r, 0}, {w, h}, black);
    list.AddRectFilled({c.x - r, 0}, {c.x + r, c.y - r}, black);
    list.AddRectFilled({c.x - r, c.y + r}, {c.x + r, h}, black);
    // The stroke is centred on its radius, so it covers from 0.99 r to 1.43 r: a hair inside the
    // lens edge, and past the corners of the square the bands leave, at 1.414 r.
    list.AddCircle(c, r + r * 0.21f, black, 96, r * 0.44f);
    list.AddCircle(c, r, IM_COL32(20, 20, 20, 255), 96, 3);
    // Cross hairs: thick at the rim, thin in the middle, with range marks below.
    const ImU32 line = IM_COL32(10, 10, 10, 230);
    list.AddLine({c.x - r, c.y}, {c.x + r, c.y}, line, 1.5f);
    list.AddLine({c.x, c.y - r}, {c.x, c.y + r}, line, 1.5f);
    for (float s : {-1.f, 1.f}) {
        list.AddLine({c.x + s * r, c.y}, {c.x + s * r * 0.35f, c.y}, line, 5);
        list.AddLine({c.x, c.y + s * r}, {c.x, c.y + s * r * 0.35f}, line, 5);
    }
    for (int k = 1; k <= 4; ++k) {
        const float y = c.y + r * 0.07f * static_cast<float>(k), half = r * (k % 2 ? 0.025f : 0.045f);
        list.AddLine({c.x - half, y}, {c.x + half, y}, line, 1.5f);
    }
    list.AddCircleFilled(c, 2.5f, IM_COL32(200, 30, 20, 255));
}

void drawShooterHud(ImDrawList& list, ImFont* font, const HeldWeapon& held, float w, float h) {
    if (!held.weapon || !font) return;
    const WeaponState& weapon = *held.weapon;
    // Sizes are set for a window 720 high, where unit is 1; at a height of 432 and below it stays
    // at 0.6, so the text shrinks no further.
    const float unit = std::max(0.6f, h / 720.f);
    if (!weapon.isMelee()) {
        const std::string magazine = std::to_string(weapon.bulletsLeft),
                          reserve = "/ " + std::to_string(weapon.ammo);
        const float big = 40 * unit, small = 22 * unit;
        const ImVec2 m = extent(font, big, magazine), rs = extent(font, small, reserve);
        // Laid out leftward from the right edge, so a longer count widens the box to the left; 8
        // units part the two numbers.
        const float right = w - 24 * unit, base = h * 0.36f;
        const ImVec2 box0{right - m.x - rs.x - 22 * unit, base - 6 * unit},
            box1{right + 8 * unit, base + m.y + 4 * unit};
        list.AddRectFilled(box0, box1, IM_COL32(0, 0, 0, 110), 6 * unit);
        // A fifth of the clip, in whole rounds: a clip of 30 warns from 6 down; a clip of 4 gives
        // 0, raised to 1 so that the last round still warns.
        const bool low = weapon.bulletsLeft <= std::max(1, weapon.bulletsPerClip / 5);
        outlined(list, font, big, {right - m.x - rs.x - 8 * unit, base},
                 low ? IM_COL32(255, 90, 60, 255) : IM_COL32(250, 250, 240, 255), magazine);
        outlined(list, font, small, {right - rs.x, base + m.y - rs.y - 4 * unit},
                 IM_COL32(220, 220, 210, 255), reserve);
        outlined(list, font, 15 * unit, {box0.x + 8 * unit, box1.y + 2 * unit}, IM_COL32(230, 230, 220, 230),
                 weapon.object().name);
    }
    // Reloading is tested before the empty magazine, so the player is not told to reload while
    // already doing so.
    std::string sign;
    if (weapon.reloading)
        sign = "RELOADING";
    else if (!weapon.isMelee() && weapon.bulletsLeft == 0)
        sign = weapon.ammo > 0 ? "RELOAD (" + reloadHint() + ")" : "NO AMMO";
    if (!sign.empty()) {
        const float size = 26 * unit;
        const ImVec2 e = extent(font, size, sign);
        outlined(list, font, size, {(w - e.x) * 0.5f, h * 0.6f}, IM_COL32(255, 210, 80, 255), sign);
    }
    const FPSPlayer* player = FPSPlayer::instance.get();
    if (player && player->bulletTimeActive) {
        const std::string bt = "BULLET TIME";
        const float size = 24 * unit;
        const ImVec2 e = extent(font, size, bt);
        list.AddRectFilled({(w - e.x) * 0.5f - 12 * unit, h * 0.16f - 4 * unit},
                           {(w + e.x) * 0.5f + 12 * unit, h * 0.16f + e.y + 4 * unit},
                           IM_COL32(20, 60, 120, 150), 6 * unit);
        outlined(list, font, size, {(w - e.x) * 0.5f, h * 0.16f}, IM_COL32(170, 220, 255, 255), bt);
    }
}

}  // namespace fo::desktop
