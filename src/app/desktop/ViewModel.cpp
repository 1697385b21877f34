#include "app/desktop/ViewModel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "menus/ShopCatalogue.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Shape.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/ViewCameraRig.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/kit/WeaponMount.h"
#include "platform/kit/WeaponState.h"
#include "platform/render/Render.h"
#include "player/FPSPlayer.h"

namespace fo::desktop {

bool underMount(const SceneObject& o, const SceneObject* mount) {
    if (!mount) return false;
    for (const SceneObject* p = &o; p; p = p->parentObject())
        if (p == mount) return true;
    return false;
}

HeldWeapon heldWeapon(const Camera* camera) {
    HeldWeapon held;
    const ViewCameraRig* rig = camera ? camera->getComponent<ViewCameraRig>() : nullptr;
    const SceneObject* weapons = rig ? rig->weaponObj.get() : nullptr;
    if (!weapons) return held;
    held.mount = weapons;
    for (const SceneObject* p = weapons; p; p = p->parentObject())
        if (p->getComponent<WeaponMount>()) {
            held.mount = p;
            break;
        }
    const WeaponInventory* inventory = weapons->getComponent<WeaponInventory>();
    const WeaponState* w = inventory ? inventory->current() : nullptr;
    if (rig->thirdPerson || !weapons->isLive() || !w || !w->object().isLive() || w->unarmed) return held;
    held.weapon = w;
    for (const Shape* s : w->object().getComponentsInChildren<Shape>())
        if (s->enabled()) held.shapes.push_back(s);
    if (const SceneObject* player = rig->playerObj.get()) {
        if (const FPSPlayer* p = player->getComponent<FPSPlayer>()) held.aimed = p->zoomed;
        if (const CharacterMotor* m = player->getComponent<CharacterMotor>()) {
            Vec3 flat = m->velocity;
            flat.y = 0;
            held.speed = flat.magnitude();
        }
    }
    return held;
}

namespace {

const Color kMetal{0.42f, 0.43f, 0.45f, 1}, kDarkMetal{0.26f, 0.27f, 0.29f, 1}, kWood{0.55f, 0.33f, 0.16f, 1},
    kPolymer{0.3f, 0.3f, 0.28f, 1}, kTan{0.55f, 0.47f, 0.33f, 1}, kBlade{0.72f, 0.74f, 0.76f, 1},
    kGlass{0.2f, 0.35f, 0.45f, 1};

// Boxes of one model, with the barrel's end where the flash goes.
struct Model {
    std::vector<ViewPart> parts;
    float muzzle = 0.4f;
    void box(Vec3 at, Vec3 size, Color c, Quat turn = {}) { parts.push_back({at, size, c, turn}); }
};

void rifleBody(Model& m, Color body, Color furniture, float barrel, float stock) {
    m.box({0, 0, 0.05f}, {0.05f, 0.075f, 0.32f}, body);                                         // receiver
    m.box({0, 0.012f, 0.21f + barrel * 0.5f}, {0.022f, 0.022f, barrel}, kDarkMetal);            // barrel
    m.box({0, -0.075f, -0.06f}, {0.035f, 0.09f, 0.045f}, furniture, Quat::euler({-15, 0, 0}));  // grip
    m.box({0, -0.01f, -0.11f - stock * 0.5f}, {0.045f, 0.07f, stock}, furniture);               // stock
    m.muzzle = 0.21f + barrel;
}

Model pistol() {
    Model m;
    m.box({0, 0.01f, 0.06f}, {0.034f, 0.04f, 0.17f}, kMetal);  // slide
    m.box({0, -0.012f, 0.05f}, {0.03f, 0.02f, 0.14f}, kDarkMetal);
    m.box({0, -0.07f, -0.005f}, {0.032f, 0.1f, 0.045f}, kWood, Quat::euler({-12, 0, 0}));  // grip
    m.box({0, -0.035f, 0.045f}, {0.01f, 0.025f, 0.04f}, kDarkMetal);                       // trigger guard
    m.muzzle = 0.15f;
    return m;
}

Model machineGun() {
    Model m;
    rifleBody(m, kDarkMetal, kPolymer, 0.42f, 0.2f);
    m.box({0, 0.012f, 0.34f}, {0.045f, 0.045f, 0.22f}, kMetal);         // barrel shroud
    m.box({-0.055f, -0.03f, 0.08f}, {0.07f, 0.09f, 0.1f}, kDarkMetal);  // ammunition box
    m.box({0, 0.05f, 0.02f}, {0.04f, 0.02f, 0.16f}, kMetal);            // feed cover
    return m;
}

Model ak47() {
    Model m;
    rifleBody(m, kMetal, kWood, 0.34f, 0.2f);
    m.box({0, -0.005f, 0.27f}, {0.05f, 0.05f, 0.14f}, kWood);                               // handguard
    m.box({0, -0.09f, 0.11f}, {0.035f, 0.1f, 0.05f}, kDarkMetal, Quat::euler({18, 0, 0}));  // curved magazine
    m.box({0, -0.15f, 0.135f}, {0.035f, 0.06f, 0.05f}, kDarkMetal, Quat::euler({32, 0, 0}));
    m.box({0, 0.045f, 0.5f}, {0.008f, 0.03f, 0.01f}, kDarkMetal);  // front sight
    return m;
}

Model sniper() {
    Model m;
    rifleBody(m, kPolymer, {0.3f, 0.33f, 0.22f, 1}, 0.55f, 0.26f);
    m.box({0, 0.075f, 0.04f}, {0.04f, 0.04f, 0.24f}, kDarkMetal);  // scope tube
    m.box({0, 0.075f, 0.165f}, {0.052f, 0.052f, 0.03f}, kDarkMetal);
    m.box({0, 0.075f, 0.168f}, {0.04f, 0.04f, 0.028f}, kGlass);
    m.box({0, 0.045f, 0.04f}, {0.02f, 0.03f, 0.05f}, kDarkMetal);  // mount
    m.box({0, -0.06f, 0.06f}, {0.03f, 0.05f, 0.04f}, kDarkMetal);  // magazine
    return m;
}

Model shotgun() {
    Model m;
    rifleBody(m, kDarkMetal, kWood, 0.5f, 0.24f);
    m.box({0, -0.03f, 0.34f}, {0.028f, 0.028f, 0.42f}, kMetal);  // magazine tube
    m.box({0, -0.035f, 0.3f}, {0.05f, 0.045f, 0.13f}, kWood);    // pump
    return m;
}

Model mp5() {
    Model m;
    rifleBody(m, kPolymer, kPolymer, 0.12f, 0.14f);
    m.box({0, 0.0f, 0.24f}, {0.05f, 0.055f, 0.1f}, kPolymer);                               // handguard
    m.box({0, -0.1f, 0.11f}, {0.028f, 0.12f, 0.04f}, kDarkMetal, Quat::euler({12, 0, 0}));  // magazine
    m.box({0, 0.05f, -0.02f}, {0.015f, 0.02f, 0.03f}, kDarkMetal);                          // drum sight
    return m;
}

Model smg() {
    Model m;
    m.box({0, 0, 0.04f}, {0.05f, 0.07f, 0.24f}, kDarkMetal);
    m.box({0, 0.01f, 0.2f}, {0.022f, 0.022f, 0.1f}, kMetal);
    m.box({0, -0.075f, -0.03f}, {0.032f, 0.085f, 0.04f}, kPolymer, Quat::euler({-12, 0, 0}));
    m.box({0, -0.1f, 0.09f}, {0.025f, 0.13f, 0.035f}, kDarkMetal);  // straight magazine
    m.box({0, 0.02f, -0.14f}, {0.015f, 0.015f, 0.14f}, kMetal);     // wire stock
    m.muzzle = 0.25f;
    return m;
}

Model scRifle() {
    Model m;
    rifleBody(m, kTan, kPolymer, 0.3f, 0.18f);
    m.box({0, 0.055f, 0.12f}, {0.03f, 0.012f, 0.34f}, kDarkMetal);  // rail
    m.box({0, 0.08f, 0.06f}, {0.035f, 0.035f, 0.06f}, kDarkMetal);  // sight
    m.box({0, 0.005f, 0.27f}, {0.055f, 0.055f, 0.16f}, kTan);       // handguard
    m.box({0, -0.09f, 0.1f}, {0.03f, 0.1f, 0.05f}, kPolymer, Quat::euler({8, 0, 0}));
    return m;
}

Model hmg() {
    Model m;
    m.box({0, 0, 0.05f}, {0.09f, 0.11f, 0.36f}, kDarkMetal);
    m.box({0, 0.015f, 0.48f}, {0.075f, 0.075f, 0.5f}, kMetal);  // cooling jacket
    m.box({0, 0.015f, 0.8f}, {0.03f, 0.03f, 0.14f}, kDarkMetal);
    m.box({0.07f, -0.04f, 0.06f}, {0.06f, 0.12f, 0.14f}, {0.3f, 0.32f, 0.2f, 1});  // ammunition can
    m.box({0, -0.09f, -0.12f}, {0.04f, 0.09f, 0.045f}, kPolymer);                  // spade grip
    m.muzzle = 0.87f;
    return m;
}

Model blade() {
    Model m;
    m.box({0, -0.04f, -0.06f}, {0.035f, 0.05f, 0.12f}, kWood);
    m.box({0, -0.02f, 0.12f}, {0.01f, 0.04f, 0.26f}, kBlade);
    m.muzzle = -1;
    return m;
}

Model modelOf(catalogue::WeaponModel kind) {
    using K = catalogue::WeaponModel;
    switch (kind) {
        case K::Pistol:
            return pistol();
        case K::MachineGun:
            return machineGun();
        case K::AssaultRifle:
            return ak47();
        case K::SniperRifle:
            return sniper();
        case K::Shotgun:
            return shotgun();
        case K::Mp5:
            return mp5();
        case K::Smg:
            return smg();
        case K::ScRifle:
            return scRifle();
        case K::Hmg:
            return hmg();
    }
    return pistol();
}

Model modelOf(const WeaponState& w) {
    if (const catalogue::ShopWeapon* row = catalogue::shopWeaponNamed(w.object().name))
        return modelOf(row->model);
    if (w.meleeSwingDelay > 0) return blade();
    if (w.bulletsPerClip <= 12 && w.fireRate >= 0.2f && w.bulletsPerClip > 1) return pistol();
    Model m;
    rifleBody(m, kDarkMetal, kWood, w.fireRate >= 0.5f ? 0.55f : 0.32f, 0.18f);
    return m;
}

}  // namespace

std::vector<ViewPart> stockWeapon(const WeaponState& weapon, bool flash) {
    Model m = modelOf(weapon);
    if (flash && m.muzzle > 0) {
        const float spin = static_cast<float>(weapon.shotsFired % 4) * 22.f;
        m.parts.push_back({{0, 0.012f, m.muzzle + 0.05f},
                           {0.09f, 0.09f, 0.1f},
                           {1, 0.85f, 0.4f, 0.9f},
                           Quat::euler({0, 0, spin}),
                           true});
        m.parts.push_back(
            {{0, 0.012f, m.muzzle + 0.06f}, {0.018f, 0.018f, 0.09f}, {1, 0.95f, 0.7f, 1}, {}, true});
    }
    return m.parts;
}

HeldPlacement placeHeld(const WeaponState& w, bool aimed, double now, float stride, float speed) {
    HeldPlacement p;
    p.position = aimed ? Vec3{0, -0.085f, 0.42f} : Vec3{0.17f, -0.17f, 0.5f};
    // Breath and the walk's figure-of-eight.
    const float pace = std::clamp(speed / 5.f, 0.f, 1.2f), still = aimed ? 0.25f : 1.f;
    const float t = static_cast<float>(now);
    p.position.x += still * (0.002f * std::sin(t * 1.3f) + 0.012f * pace * std::sin(stride * kPi));
    p.position.y += still * (0.003f * std::sin(t * 2.1f) - 0.01f * pace * std::fabs(std::cos(stride * kPi)));
    float pitch = 0, roll = 0;
    // The kick of the last shot, easing back over a short moment.
    const float sinceShot = static_cast<float>(now) - w.shootStartTime;
    if (sinceShot >= 0 && sinceShot < 0.25f && w.shotsFired > 0 && !w.isMelee()) {
        const float k = 1 - sinceShot / 0.25f;
        const float strength = std::clamp(w.damage / 60.f, 0.4f, 1.5f);
        p.position.z -= 0.035f * strength * k * k;
        pitch -= 6 * strength * k * k;
        p.flash = sinceShot < 0.05f;
    }
    // A reload lowers the weapon and tips it over, then brings it back.
    if (w.reloading && w.reloadTime > 0) {
        const float r = std::clamp((static_cast<float>(now) - w.reloadStartTime) / w.reloadTime, 0.f, 1.f);
        const float dip = std::sin(r * kPi);
        p.position.y -= 0.12f * dip;
        pitch += 25 * dip;
        roll -= 35 * dip;
    }
    p.turn = Quat::euler({pitch, 0, roll});
    return p;
}

}  // namespace fo::desktop
