#pragma once
// The pieces the gameplay scene is built from: the map data and world, the heads-up display and
// the player, the result and pause panels with the weapon screen, and the normal-level spawner.
#include <string>
#include <vector>

#include "companions/LeveLManager.h"
#include "content/GameplayScene.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Shape.h"
#include "platform/kit/PlayerRig.h"
#include "platform/tween/TweenAnimation.h"
#include "state/Levels.h"

namespace fo {
class FPSPlayer;
class GameManager;
class Image;
class Slider;
class Text;
class WaypointPath;
}  // namespace fo

namespace fo::content::gameplay {

constexpr int kMaps = levels::kMaps;
// Enough taunts for the largest kill count of a level (level 23 of a map: 27 enemies) and more.
constexpr int kTaunts = 28;
// Where panel elements wait before they are moved into place.
constexpr Vec3 kOffScreen{0, -900, 0};
constexpr float kSpawnDistance = 25;
constexpr int kPlayerStartCount = 4;

constexpr Color kPanelColor{0.08f, 0.1f, 0.08f, 0.92f};
constexpr Color kControlColor{1, 1, 1, 0.35f};

// The look of a map: its ground, its buildings and cover, its sky and sun.
struct MapLook {
    const char* name;
    Color ground, wall, building, roof, cover, sky;
    Color sun;
    float sunIntensity;
    // The materials of its ground, of the patches on it, its boundary walls, buildings and roofs.
    Shape::Surface groundSurface, patchSurface, wallSurface, buildingSurface, roofSurface;
    Color patch;
};

extern const MapLook kLooks[kMaps];
// Player starts at the south end of the field.
extern const Vec3 kPlayerStarts[kPlayerStartCount];

// ---- the world (GameplayWorld.cpp) ----
std::vector<AudioClip> clips(const std::string& stem, int n, float length = 1.2f);
SceneObject& block(Scene& s, const std::string& name, SceneObject* parent, Vec3 at, Vec3 size, Color color,
                   bool trigger = false);
WaypointPath& path(Scene& s, const std::string& name, SceneObject& parent, const Vec3* points, size_t n);
// One map's buildings and cover, with its start points and enemy posts, switched off until a mode
// asks for it.
SceneObject& layout(Scene& s, SceneObject& env, int map);
void ground(Scene& s, SceneObject& env, const MapLook& look);
// A map's dressing (GameplayDressing.cpp): its props, that break the open ground and give cover,
// the patches on its ground and its horizon (dunes, a harbour's skyline, mountains).
void dressMap(Scene& s, SceneObject& root, int map);
// A shape that is only seen (solid: also a collider of its size, for cover and paths).
SceneObject& prop(Scene& s, const std::string& name, SceneObject& parent, Vec3 at, Shape::Kind kind,
                  Vec3 size, Color color, Shape::Surface surface, bool solid = false, Vec3 turn = {});
// First-aid kits and ammunition lying about, for every mode.
void buildPickups(Scene& s, SceneObject& env);

// ---- widgets shared by the display and the panels (GameplayPanels.cpp) ----
SceneObject& panel(Scene& s, std::string name, SceneObject& parent);
SceneObject& row(Scene& s, const std::string& name, SceneObject& panel, Vec3 at);
Text& rowLabel(Scene& s, const std::string& name, SceneObject& panel, Vec3 at, std::string text,
               int size = 26);
SceneObject& rowButton(Scene& s, const std::string& name, SceneObject& panel, Vec3 at, std::string caption,
                       Component& target, const char* op);
SceneObject& readout(Scene& s, const std::string& name, SceneObject& hud, Vec3 at,
                     Color color = {1, 1, 1, 1});
TweenAnimation& tween(SceneObject& o, std::string id, TweenAnimation::Type type, float time);
// The kill effect, copied after each kill, taunts the fallen enemy: the kill's icon and voice, then
// a jeer.
void tauntOnKill(SceneObject& killEffect, GameManager& gm);

// ---- the heads-up display and the player (GameplayHud.cpp) ----
struct Hud {
    SceneObject* canvas = nullptr;
    SceneObject* gameplay = nullptr;
    SceneObject* gamecontrol = nullptr;
    SceneObject* pausedbt = nullptr;
    SceneObject* input = nullptr;
    SceneObject* healthBtn = nullptr;
    SceneObject* weaponsBtn = nullptr;
    SceneObject* missionBtn = nullptr;  // opens the mission briefing
    SceneObject* joystick = nullptr;
    SceneObject* runBtn = nullptr;
    SceneObject* grenadeImage = nullptr;  // the grenade icon and throw button
    Text* grenadeCount = nullptr;
    Text* counter = nullptr;
    Text* clock = nullptr;
    Text* statement = nullptr;
    Image* taunt = nullptr;
    Image* reloadBack = nullptr;
    Image* reloadFore = nullptr;
};

Hud buildHud(Scene& s, FPSPlayer& p);
// The kill mark, the damage arc toward the last attacker and the low-health vignette and heartbeat
// (CombatHud.cpp).
void buildCombatHud(Scene& s, const Hud& h, FPSPlayer& p);
void typingSound(SceneObject& label);
PlayerRig buildPlayer(Scene& s);

// ---- panels (GameplayPanels.cpp) ----
struct Panels {
    SceneObject* canvas = nullptr;
    SceneObject *success = nullptr, *failure = nullptr, *timeUp = nullptr, *pause = nullptr,
                *briefing = nullptr, *revive = nullptr;
    SceneObject *victorySign = nullptr, *defeatSign = nullptr;
    Slider* sensitivity = nullptr;
    Text* sensitivityText = nullptr;
    Text* timeUpText = nullptr;
};

Panels buildPanels(Scene& s, GameManager& gm, FPSPlayer& player);
// The weapon screen of a mission: a carousel of the shop's weapons; closing it takes the next owned
// weapon into play.
SceneObject& buildWeaponScreen(Scene& s);

// ---- the companion dog (GameplayCompanions.cpp) ----
// The dog beside the player, the level dressing on the mission controller's object with the two
// dog controls in the heads-up display, and the damage flash.
void buildCompanions(Gameplay& g, const Hud& hud);

// ---- normal levels (GameplayScene.cpp) ----
// The spawner with one environment per map, the victory camera and the kill feedback.
SceneObject& buildLevelMode(Scene& s, GameManager& gm, const std::vector<SceneObject*>& maps, const Hud& hud);

}  // namespace fo::content::gameplay
