/*
 * Assembles each weapon as a list of coloured boxes, capsules and spheres in the weapon's own
 * space. A Builder collects the parts, and most long guns start from rifleBody, which lays down
 * the common pieces and sets the muzzle from the barrel length; the remaining models place their
 * pieces directly and set the muzzle themselves. weaponModel picks the builder function for a shop
 * kind, while the blade and the plain rifle have their own entry points. Parts overlap slightly or
 * stand a little proud of each other, so moving one usually means checking its neighbours.
 */
#include "content/WeaponModels.h"

#include <algorithm>

namespace fo::content {
namespace {

using Kind = Shape::Kind;

// A surface: its colour and how much it shines (bare metal and glass most, wood least).
struct Finish {
    Color color;
    float shine;
};

// Shine runs from 0.1 for rubber to 1 for steel, glass and brass, and is copied unchanged into
// each part made with the finish.
constexpr Finish kGunmetal{{0.19f, 0.2f, 0.22f, 1}, 0.9f}, kSteel{{0.46f, 0.47f, 0.5f, 1}, 1},
    kWalnut{{0.42f, 0.24f, 0.11f, 1}, 0.15f}, kLightWood{{0.62f, 0.4f, 0.2f, 1}, 0.15f},
    kPolymer{{0.16f, 0.16f, 0.15f, 1}, 0.3f}, kTan{{0.58f, 0.5f, 0.35f, 1}, 0.25f},
    kOlive{{0.3f, 0.34f, 0.22f, 1}, 0.25f}, kGlass{{0.25f, 0.5f, 0.65f, 1}, 1},
    kBrass{{0.78f, 0.62f, 0.26f, 1}, 1}, kRubber{{0.08f, 0.08f, 0.08f, 1}, 0.1f};

// Gathers parts in the order they are added. It doesn't work out the muzzle: a model that neither
// calls rifleBody nor sets m.muzzle keeps the default of 0.4, whatever its real barrel.
struct Builder {
    WeaponModel m;
    void box(Vec3 at, Vec3 size, Finish f, Quat turn = {}) {
        m.parts.push_back({Kind::Box, at, size, f.color, turn, f.shine});
    }
    // A round rod along the barrel.
    void rod(Vec3 at, float diameter, float length, Finish f) {
        // A capsule's length is its y size, so the quarter turn about x lays it along z. A rod of
        // diameter 0.022 and length 0.34 is stored as size {0.022, 0.34, 0.022}; code that reads
        // the size without the turn sees the length on y.
        m.parts.push_back(
            {Kind::Capsule, at, {diameter, length, diameter}, f.color, Quat::euler({90, 0, 0}), f.shine});
    }
    // A round rod across the weapon (bolt handles, pins).
    void pin(Vec3 at, float diameter, float length, Finish f) {
        // Same capsule as rod, but turned about z so that its length lies along x.
        m.parts.push_back(
            {Kind::Capsule, at, {diameter, length, diameter}, f.color, Quat::euler({0, 0, 90}), f.shine});
    }
    void ball(Vec3 at, float diameter, Finish f) {
        m.parts.push_back({Kind::Sphere, at, {diameter, diameter, diameter}, f.color, {}, f.shine});
    }
};

// A long gun's receiver, barrel, sights, grip, trigger and stock; the kinds add magazine,
// handguard and optics.
void rifleBody(Builder& b, Finish body, Finish furniture, float barrel, float stock) {
    // The receiver is centred at z 0.05 and 0.32 long, so it spans -0.11 to 0.21. Those two ends
    // anchor the rest: the barrel grows forward from 0.21 and the stock backward from -0.11.
    // Changing this box means changing both numbers.
    b.box({0, 0, 0.05f}, {0.05f, 0.075f, 0.32f}, body);
    b.box({0, 0.043f, 0.05f}, {0.044f, 0.014f, 0.3f}, kGunmetal);       // top cover
    b.box({0.026f, 0.012f, 0.09f}, {0.004f, 0.02f, 0.07f}, kGunmetal);  // ejection port
    const float front = 0.21f;
    // Centred half a barrel ahead of the receiver: a length of 0.34 puts the centre at 0.38 and
    // the rod from 0.21 to 0.55.
    b.rod({0, 0.012f, front + barrel * 0.5f}, 0.022f, barrel, kGunmetal);
    b.rod({0, 0.012f, front + barrel - 0.02f}, 0.032f, 0.05f, kGunmetal);            // muzzle device
    b.box({0, 0.038f, front + barrel - 0.07f}, {0.006f, 0.032f, 0.01f}, kGunmetal);  // front sight post
    b.box({0, 0.058f, -0.07f}, {0.03f, 0.016f, 0.02f}, kGunmetal);                   // rear sight
    b.box({0, -0.075f, -0.06f}, {0.035f, 0.09f, 0.045f}, furniture, Quat::euler({-15, 0, 0}));  // grip
    b.box({0, -0.05f, 0.0f}, {0.008f, 0.01f, 0.075f}, kGunmetal);   // trigger guard
    b.box({0, -0.045f, 0.012f}, {0.006f, 0.024f, 0.006f}, kSteel);  // trigger
    // A stock length of zero leaves out all three pieces, for a weapon that brings its own stock,
    // as mp5 does.
    if (stock > 0) {
        b.box({0, -0.012f, -0.11f - stock * 0.5f}, {0.045f, 0.07f, stock}, furniture);
        // Shorter than the stock so that it stays within it: with a stock of 0.2 the comb runs
        // from -0.13 back to -0.27, the stock itself from -0.11 to -0.31.
        b.box({0, 0.028f, -0.11f - stock * 0.45f}, {0.04f, 0.02f, stock * 0.7f}, furniture);  // comb
        b.box({0, -0.02f, -0.11f - stock}, {0.048f, 0.095f, 0.014f}, kRubber);                // butt plate
    }
    // The muzzle device is 0.05 long and centred 0.02 behind the barrel's end, so it reaches 0.005
    // past it. A barrel of 0.34 gives a muzzle at 0.555.
    b.m.muzzle = front + barrel + 0.005f;
}

WeaponModel pistol() {
    Builder b;
    b.box({0, 0.012f, 0.06f}, {0.034f, 0.036f, 0.17f}, kSteel);  // slide
    // Four thin plates from z -0.01 to 0.014, each 0.002 wider than the slide, so they show 0.001
    // on either side instead of vanishing inside it.
    for (int k = 0; k < 4; ++k)                                  // the slide's grip grooves
        b.box({0, 0.012f, -0.01f + 0.008f * static_cast<float>(k)}, {0.036f, 0.03f, 0.003f}, kGunmetal);
    b.box({0, -0.014f, 0.05f}, {0.03f, 0.02f, 0.14f}, kGunmetal);    // frame
    b.rod({0, 0.014f, 0.15f}, 0.014f, 0.012f, kGunmetal);            // muzzle
    b.box({0, 0.034f, 0.13f}, {0.005f, 0.008f, 0.008f}, kGunmetal);  // sights
    b.box({0, 0.034f, -0.015f}, {0.022f, 0.008f, 0.008f}, kGunmetal);
    b.box({0, -0.068f, -0.005f}, {0.03f, 0.1f, 0.042f}, kGunmetal, Quat::euler({-12, 0, 0}));  // grip frame
    // Each panel's inner face lies just inside the grip frame and its outer face 0.0035 beyond it.
    // The panels share the frame's turn, so a change of angle has to be made to both.
    for (float side : {-1.f, 1.f})  // wooden grip panels
        b.box({side * 0.0165f, -0.066f, -0.004f}, {0.004f, 0.08f, 0.034f}, kWalnut, Quat::euler({-12, 0, 0}));
    b.box({0, -0.122f, -0.016f}, {0.028f, 0.01f, 0.04f}, kGunmetal,
          Quat::euler({-12, 0, 0}));                                   // magazine base
    b.box({0, -0.035f, 0.045f}, {0.008f, 0.008f, 0.045f}, kGunmetal);  // trigger guard
    b.box({0, -0.028f, 0.03f}, {0.005f, 0.016f, 0.005f}, kSteel);
    b.box({0, 0.02f, -0.027f}, {0.01f, 0.016f, 0.01f}, kGunmetal, Quat::euler({-30, 0, 0}));  // hammer
    // Set by hand because the pistol doesn't use rifleBody; it falls at the front of the muzzle
    // rod.
    b.m.muzzle = 0.155f;
    return b.m;
}

WeaponModel machineGun() {
    Builder b;
    rifleBody(b, kGunmetal, kPolymer, 0.42f, 0.2f);
    b.rod({0, 0.012f, 0.34f}, 0.045f, 0.22f, kSteel);  // barrel shroud
    // Rings at z 0.26, 0.31, 0.36 and 0.41, inside the shroud's span of 0.23 to 0.45 and slightly
    // thicker than it, so they stand out as ribs.
    for (int k = 0; k < 4; ++k)
        b.rod({0, 0.012f, 0.26f + 0.05f * static_cast<float>(k)}, 0.05f, 0.012f, kGunmetal);
    // Hangs on the negative x side and reaches 0.005 into the receiver, which leaves no gap
    // between them.
    b.box({-0.055f, -0.03f, 0.08f}, {0.07f, 0.09f, 0.1f}, kOlive);  // ammunition box
    b.box({0, 0.06f, 0.02f}, {0.04f, 0.02f, 0.16f}, kSteel);        // feed cover
    b.box({0, 0.085f, 0.05f}, {0.012f, 0.03f, 0.09f}, kGunmetal);   // carry handle
    // The side factor flips both the offset and the sideways angle, so the two legs are mirror
    // images.
    for (float side : {-1.f, 1.f})                                  // the bipod, folded forward
        b.box({side * 0.018f, -0.025f, 0.5f}, {0.008f, 0.008f, 0.2f}, kGunmetal,
              Quat::euler({-6, side * 4, 0}));
    return b.m;
}

WeaponModel assaultRifle() {
    Builder b;
    rifleBody(b, kSteel, kWalnut, 0.34f, 0.2f);
    b.box({0, -0.005f, 0.27f}, {0.052f, 0.05f, 0.14f}, kWalnut);  // handguard
    b.box({0, 0.038f, 0.3f}, {0.036f, 0.022f, 0.16f}, kWalnut);   // gas tube cover
    b.rod({0, 0.036f, 0.42f}, 0.016f, 0.1f, kGunmetal);           // gas tube
    // Encloses the sight post that rifleBody puts at z 0.48 for this barrel length. If the barrel
    // changes, the post moves and this block has to follow.
    b.box({0, 0.03f, 0.485f}, {0.02f, 0.05f, 0.02f}, kGunmetal);  // front sight block
    // The curve is made of three straight pieces, each lower, further forward and turned more than
    // the last: 18, 32, then 40 degrees.
    b.box({0, -0.09f, 0.11f}, {0.034f, 0.1f, 0.05f}, kGunmetal, Quat::euler({18, 0, 0}));  // curved magazine
    b.box({0, -0.15f, 0.135f}, {0.034f, 0.06f, 0.05f}, kGunmetal, Quat::euler({32, 0, 0}));
    b.box({0, -0.18f, 0.155f}, {0.036f, 0.012f, 0.054f}, kGunmetal, Quat::euler({40, 0, 0}));
    // Runs from x 0.02 to 0.05. The receiver's side is at 0.025, so the handle starts inside it
    // and sticks out to the right.
    b.pin({0.035f, 0.03f, 0.12f}, 0.012f, 0.03f, kSteel);  // charging handle
    return b.m;
}

WeaponModel sniperRifle() {
    Builder b;
    rifleBody(b, kOlive, kOlive, 0.55f, 0.26f);
    b.box({0, 0.048f, 0.04f}, {0.02f, 0.03f, 0.05f}, kGunmetal);                      // mount
    for (float z : {-0.03f, 0.11f}) b.rod({0, 0.085f, z}, 0.05f, 0.018f, kGunmetal);  // rings
    b.rod({0, 0.085f, 0.04f}, 0.04f, 0.24f, kGunmetal);                               // scope tube
    b.rod({0, 0.085f, 0.18f}, 0.058f, 0.05f, kGunmetal);                              // objective bell
    b.rod({0, 0.085f, -0.1f}, 0.05f, 0.04f, kGunmetal);                               // eyepiece
    // The lenses are thin plates just outside the scope's ends, which lie at 0.205 in front and
    // -0.12 behind. Further in, the opaque bell and eyepiece would hide them.
    b.box({0, 0.085f, 0.207f}, {0.04f, 0.04f, 0.004f}, kGlass);
    b.box({0, 0.085f, -0.122f}, {0.032f, 0.032f, 0.004f}, kGlass);
    b.box({0, 0.118f, 0.04f}, {0.016f, 0.014f, 0.016f}, kGunmetal);  // turret
    b.pin({0.045f, 0.02f, -0.02f}, 0.01f, 0.05f, kSteel);            // bolt handle
    // The knob is centred just past the handle's outer end at x 0.07, so it caps the rod.
    b.ball({0.072f, 0.02f, -0.02f}, 0.022f, kSteel);
    b.box({0, -0.06f, 0.06f}, {0.03f, 0.05f, 0.05f}, kGunmetal);   // magazine
    b.box({0, 0.042f, -0.22f}, {0.036f, 0.026f, 0.1f}, kPolymer);  // cheek rest
    return b.m;
}

WeaponModel shotgun() {
    Builder b;
    rifleBody(b, kGunmetal, kLightWood, 0.5f, 0.24f);
    // The tube starts at z 0.16, inside the receiver, and ends at 0.56, short of the muzzle at
    // 0.715.
    b.rod({0, -0.022f, 0.36f}, 0.026f, 0.4f, kGunmetal);           // magazine tube
    b.box({0, -0.03f, 0.3f}, {0.05f, 0.045f, 0.13f}, kLightWood);  // pump
    for (int k = 0; k < 4; ++k)
        b.box({0, -0.03f, 0.25f + 0.03f * static_cast<float>(k)}, {0.052f, 0.047f, 0.006f}, kWalnut);
    b.ball({0, 0.03f, 0.7f}, 0.01f, kBrass);                         // bead sight
    b.box({0.026f, -0.02f, 0.06f}, {0.004f, 0.02f, 0.06f}, kBrass);  // a shell in the loading port
    return b.m;
}

WeaponModel mp5() {
    Builder b;
    // With no stock from rifleBody, the tubes and end plate below take its place. The tubes begin
    // at z -0.1, just inside the receiver's back end, and the plate closes them at -0.3.
    rifleBody(b, kPolymer, kPolymer, 0.12f, 0);
    b.box({0, 0.0f, 0.26f}, {0.052f, 0.055f, 0.1f}, kPolymer);                             // handguard
    b.rod({0, 0.045f, 0.3f}, 0.028f, 0.012f, kGunmetal);                                   // front sight hood
    b.box({0, -0.1f, 0.11f}, {0.028f, 0.12f, 0.04f}, kGunmetal, Quat::euler({12, 0, 0}));  // magazine
    b.rod({0, 0.06f, -0.05f}, 0.022f, 0.02f, kGunmetal);                                   // drum sight
    b.rod({0, 0.03f, 0.18f}, 0.014f, 0.16f, kGunmetal);                                    // cocking tube
    for (float side : {-1.f, 1.f})                                                         // collapsing stock
        b.rod({side * 0.018f, 0.0f, -0.2f}, 0.01f, 0.2f, kGunmetal);
    b.box({0, -0.01f, -0.3f}, {0.05f, 0.08f, 0.016f}, kRubber);
    return b.m;
}

WeaponModel smg() {
    Builder b;
    b.box({0, 0, 0.04f}, {0.05f, 0.07f, 0.24f}, kGunmetal);
    b.box({0, 0.04f, 0.04f}, {0.042f, 0.012f, 0.22f}, kPolymer);
    b.rod({0, 0.01f, 0.2f}, 0.022f, 0.1f, kSteel);
    b.rod({0, 0.01f, 0.25f}, 0.03f, 0.03f, kGunmetal);
    b.box({0, -0.075f, -0.03f}, {0.032f, 0.085f, 0.04f}, kPolymer, Quat::euler({-12, 0, 0}));
    b.box({0, -0.11f, 0.09f}, {0.025f, 0.15f, 0.035f}, kGunmetal);  // straight magazine
    b.box({0, -0.045f, 0.03f}, {0.008f, 0.01f, 0.06f}, kGunmetal);  // trigger guard
    b.box({0, 0.055f, 0.13f}, {0.006f, 0.02f, 0.01f}, kGunmetal);   // sights
    b.box({0, 0.055f, -0.06f}, {0.022f, 0.02f, 0.01f}, kGunmetal);
    for (float side : {-1.f, 1.f}) b.rod({side * 0.02f, 0.02f, -0.15f}, 0.008f, 0.16f, kSteel);  // wire stock
    b.box({0, 0.0f, -0.23f}, {0.05f, 0.06f, 0.01f}, kSteel);
    // The front of the thicker rod at the barrel's end: centre 0.25 plus half its 0.03 length.
    b.m.muzzle = 0.265f;
    return b.m;
}

WeaponModel scRifle() {
    Builder b;
    rifleBody(b, kTan, kPolymer, 0.3f, 0.18f);
    b.box({0, 0.058f, 0.12f}, {0.03f, 0.012f, 0.34f}, kGunmetal);  // rail
    // Eight ridges from z 0 to 0.28, set 0.04 apart. They rise 0.005 above the rail's top, and one
    // more step would put the next past the rail's front end at 0.29.
    for (int k = 0; k < 8; ++k)
        b.box({0, 0.066f, 0.0f + 0.04f * static_cast<float>(k)}, {0.032f, 0.006f, 0.012f}, kGunmetal);
    b.box({0, 0.09f, 0.06f}, {0.036f, 0.036f, 0.06f}, kPolymer);  // red-dot sight
    // Straddles the sight's front face at z 0.09, so the glass shows instead of being buried in
    // the housing.
    b.box({0, 0.09f, 0.091f}, {0.026f, 0.026f, 0.004f}, kGlass);
    b.box({0, 0.005f, 0.28f}, {0.056f, 0.056f, 0.16f}, kTan);                             // handguard
    b.box({0, -0.05f, 0.3f}, {0.024f, 0.05f, 0.03f}, kPolymer, Quat::euler({10, 0, 0}));  // fore grip
    b.box({0, -0.09f, 0.1f}, {0.03f, 0.1f, 0.05f}, kPolymer, Quat::euler({8, 0, 0}));     // magazine
    return b.m;
}

WeaponModel hmg() {
    Builder b;
    b.box({0, 0, 0.05f}, {0.09f, 0.11f, 0.36f}, kGunmetal);
    b.box({0, 0.062f, 0.03f}, {0.08f, 0.016f, 0.26f}, kSteel);  // feed cover
    // The jacket fills z 0.23 to 0.73, from the receiver's front face to where the bare barrel
    // begins. The barrel goes on to 0.87 and the flash hider to 0.88, which is the muzzle value
    // set below; lengthening one piece shifts those after it.
    b.rod({0, 0.015f, 0.48f}, 0.075f, 0.5f, kGunmetal);         // cooling jacket
    for (int k = 0; k < 6; ++k)
        b.rod({0, 0.015f, 0.28f + 0.08f * static_cast<float>(k)}, 0.082f, 0.012f, kSteel);
    b.rod({0, 0.015f, 0.8f}, 0.03f, 0.14f, kGunmetal);
    b.rod({0, 0.015f, 0.865f}, 0.045f, 0.03f, kGunmetal);           // flash hider
    b.box({0.075f, -0.04f, 0.06f}, {0.06f, 0.12f, 0.14f}, kOlive);  // ammunition can
    b.box({0.075f, 0.025f, 0.06f}, {0.03f, 0.01f, 0.06f}, kGunmetal);
    for (float side : {-1.f, 1.f})  // spade grips
        b.box({side * 0.035f, -0.07f, -0.15f}, {0.022f, 0.08f, 0.03f}, kRubber);
    b.box({0, -0.03f, -0.15f}, {0.09f, 0.014f, 0.02f}, kGunmetal);
    b.box({0, 0.09f, 0.36f}, {0.008f, 0.03f, 0.01f}, kGunmetal);  // sights
    b.box({0, 0.09f, -0.08f}, {0.03f, 0.04f, 0.008f}, kGunmetal);
    b.m.muzzle = 0.88f;
    return b.m;
}

}  // namespace

float WeaponModel::length() const {
    // Both ends start at zero, so the measured span includes the weapon's origin and a model
    // without parts has length 0.
    float back = 0, front = 0;
    for (const ModelPart& p : parts) {
        // Takes the largest dimension as the reach along z, because a rod keeps its length in y
        // and the turn isn't applied here. Parts that are tall or wide count the same way, so the
        // result can exceed the drawn length: a butt plate 0.095 high and 0.014 deep counts as
        // 0.0475 back from its centre.
        const float half = std::max({p.size.x, p.size.y, p.size.z}) * 0.5f;
        back = std::min(back, p.position.z - half);
        front = std::max(front, p.position.z + half);
    }
    return front - back;
}

// Builds a new model on each call and returns it by value, so a caller that needs it repeatedly
// does better to keep the result.
WeaponModel weaponModel(catalogue::WeaponModel kind) {
    using K = catalogue::WeaponModel;
    // There is no default case, which lets compilers that check switches over enums point out a
    // kind added to the catalogue but not here.
    switch (kind) {
        case K::Pistol:
            return pistol();
        case K::MachineGun:
            return machineGun();
        case K::AssaultRifle:
            return assaultRifle();
        case K::SniperRifle:
            return sniperRifle();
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
    // Reached for a value that matches no case. It gives such a weapon the pistol's shape and
    // keeps the function from ending without a return.
    return pistol();
}

WeaponModel bladeModel() {
    Builder b;
    b.box({0, -0.04f, -0.06f}, {0.035f, 0.05f, 0.12f}, kWalnut);
    b.box({0, -0.03f, 0.005f}, {0.05f, 0.07f, 0.012f}, kSteel);  // guard
    b.box({0, -0.02f, 0.12f}, {0.01f, 0.04f, 0.22f}, kSteel);
    b.box({0, -0.012f, 0.245f}, {0.01f, 0.024f, 0.03f}, kSteel, Quat::euler({-35, 0, 0}));  // point
    // A negative muzzle marks a weapon without a barrel, so code that places something at the
    // muzzle has to test the sign first.
    b.m.muzzle = -1;
    return b.m;
}

WeaponModel plainRifleModel(bool longBarrel) {
    Builder b;
    // Just the barrel differs between the two forms: 0.55 puts the muzzle at 0.765, and 0.32 puts
    // it at 0.535. Receiver, stock and magazine stay the same.
    rifleBody(b, kGunmetal, kWalnut, longBarrel ? 0.55f : 0.32f, 0.18f);
    b.box({0, -0.09f, 0.1f}, {0.03f, 0.1f, 0.045f}, kGunmetal);
    return b.m;
}

}  // namespace fo::content
