#pragma once
// What the window adds to the mission's own heads-up display: the held weapon's magazine and
// reserve, a reload sign, a bullet-time sign, and the sniper's scope while aiming through it.
struct ImDrawList;
struct ImFont;

namespace fo {
class Camera;
}

namespace fo::desktop {

struct HeldWeapon;

// The aimed weapon looks through a scope: the sniper rifle, or any that zooms in past 30 degrees.
bool scoped(const HeldWeapon& held);
// The black ring, lens edge and cross hairs over the whole window.
void drawScope(ImDrawList& list, float width, float height);
// The ammunition panel in the lower right, and the reload and bullet-time signs above the middle.
void drawShooterHud(ImDrawList& list, ImFont* font, const HeldWeapon& held, float width, float height);

}  // namespace fo::desktop
