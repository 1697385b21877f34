#pragma once
// The autopilot: plays the soldier through the same touch actions and axes a player uses. It
// picks the nearest live enemy, turns toward its head, closes in when far or hidden, fires while
// the crosshair is on it, reloads, uses a first-aid kit when hurt, picks up ammunition and
// first-aid kits when it runs low, walks to the checkpoints a mission shows, throws grenades where
// a mission hands them out, uses what a mission asks to be used (the truck to park) and, when told, presses
// through the briefing, the revival offer and the result panels. It never moves the player or harms an enemy
// itself. Each mission it ends is written to the log with its time, kills, shots and revivals.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace fo {

class Button;
class Collider;
class DamageReceiver;
class Engine;
class FPSPlayer;
class ItemPickup;
class LookControl;
class Transform;
class ViewCameraRig;
class WeaponInventory;
class WeaponState;

class Autopilot : public Component {
    FO_COMPONENT(Autopilot, Component)
public:
    static inline Ref<Autopilot> instance;

    // Tuning.
    float engageRange = 12;               // closes in on a visible enemy beyond this distance
    float sprintRange = 25;               // sprints toward a hidden enemy beyond this distance
    float healBelow = 55;                 // uses a first-aid kit below this health
    float aimGain = 0.5f;                 // share of the aim error turned away each frame
    float maxTurn = 8;                    // degrees per frame at most
    float fireCone = 4;                   // fires only within this many degrees of the aim point
    int ammoBelow = 60;                   // fetches ammunition when fewer rounds than this are left
    bool headshots = true;                // aims at the head (twice the damage), else the chest
    bool pressPanels = false;             // presses the briefing, revival and result panels' buttons
    bool revive = true;                   // on the revival offer: the video (true) or carry on (false)
    std::string onSuccess = "OnNext";     // the success panel's button to press, by its operation
    std::string onFailure = "OnRestart";  // the failure and time-up panels' button

    // Playing as a person would (`bot human`): it knows only the enemies it has seen on screen, not
    // behind walls, or heard fire; it reacts late, turns no faster than a hand on a mouse and
    // overshoots, and its aim strays more the farther the enemy. Unaware of any, it walks into the
    // field toward the fight, looking about.
    bool human = false;
    float reactionTime = 0.25f;      // seconds from an enemy coming into view to the first move at it
    float turnRate = 360;            // degrees a second at most
    float aimErrorBase = 0.08f;      // metres the aim strays at any distance
    float aimErrorPerMetre = 0.01f;  // and more per metre of distance
    float hearingTime = 5;           // seconds an enemy's shot keeps it known
    float memoryTime = 8;            // seconds an enemy out of sight and silent stays known
    bool targetKnown = false;        // (human) the target has been seen or heard

    // What it is doing and has done since it was switched on.
    Ref<SceneObject> target;
    bool targetVisible = false;
    bool onTarget = false;  // the crosshair is on the target: fire is held
    bool stuck = false;     // walking round an obstacle
    bool fetching = false;  // on an errand: a pickup it needs, a checkpoint, something to use
    Ref<SceneObject> errand;
    int kills = 0;  // enemies the player killed
    int kitsUsed = 0;
    int reloads = 0;
    int panelsPressed = 0;
    int uses = 0;      // taps of the use control on pickups and things to use
    int revivals = 0;  // revival videos taken
    int dogSends = 0;  // presses of the attacker dog's control
    int grenades = 0;  // presses of the grenade button
    int shots = 0;     // shots fired in the missions it ended, and in the one under way
    int missionsWon = 0, missionsLost = 0;
    int fewestRounds = -1;  // the fewest rounds (reserve and magazine) the gun in hand has had; -1: none yet

    // The touch controls it drives (look in "Mouse X" / "Mouse Y" units), with what it last wrote,
    // so that only changes reach them.
    struct Controls {
        bool fire = false, sprint = false;
        float moveX = 0, moveY = 0, lookX = 0, lookY = 0;
    };
    // Hands that may take over from the touch controls: a player at the window works keys, mouse
    // or pad to do what the autopilot would. Each part left empty goes to the touch controls.
    struct Hands {
        std::function<void(const Controls&)> drive;            // the held controls, every frame
        std::function<void(const char* action)> tap;           // a named button pressed once
        std::function<bool(const std::string& button)> press;  // an on-screen button
    };
    static inline Hands hands;

    // `bot on`: the autopilot of the running engine, made (kept across scene loads) or switched
    // back on. `bot off`: removed, every action it held released.
    static Autopilot& start(Engine& engine);
    static void stop(Engine& engine);

    void onEnable() override;
    void onDisable() override;
    void onLateUpdate() override;

private:
    struct Enemy {
        Ref<SceneObject> root;
        Ref<DamageReceiver> receiver;
        Ref<Collider> part;  // what it aims at; the root's position raised to chest height when none
        bool visible = false;
        Vec3 aim{};  // aimPoint, while choosing the target
    };
    // What a person playing remembers of an enemy: when it was last seen or heard, and since when
    // it has stood in view.
    struct Memory {
        Ref<DamageReceiver> receiver;
        double knownAt = -1e9, inViewSince = -1;
    };
    // A tagged object and the component looked up on it (an enemy's damage receiver, a pickup's
    // item), kept while the scene tree stays the same.
    template <class T>
    struct Tagged {
        Ref<SceneObject> object;
        Ref<T> found;
        bool hasFound = false;
    };
    template <class T>
    struct TaggedList {
        std::vector<Tagged<T>> entries;
        std::uint64_t generation = 0;
        // The component of the i-th tagged object, through lookUp when not known.
        T* at(size_t i, SceneObject& o, T* (*lookUp)(SceneObject&));
    };
    struct Pickup {
        Ref<ItemPickup> item;
    };
    // Where it goes when not after an enemy: a pickup it needs, a checkpoint zone, a thing a
    // mission asks to be used (the truck to park). What it uses it looks at from within reach and
    // uses with a tap of the use control.
    struct Errand {
        const SceneObject* object = nullptr;
        const Collider* body = nullptr;  // what the use ray must meet; none for what is walked into
        bool stayInside = false;         // a zone to stand in (else it walks on through)
    };
    // The view after this frame's turn, in degrees.
    struct View {
        float yaw = 0, pitch = 0;
    };
    // The mission under way and what was done in it, for the log line when it ends.
    struct Record {
        Ref<SceneObject> mission;
        std::string name;  // "level 12", "story mission 3", "survival"
        double start = 0;
        int kills = 0, shots = 0, revivals = 0;
        bool ended = false;
    };

    // The player's view camera, look and weapons: the player's own references, else the camera
    // rig that follows the player. False while any is missing.
    bool findParts(FPSPlayer& player);
    void countRounds();
    void think();
    void rescan();
    void rescanErrands();
    bool usable(const Enemy& e) const;
    Vec3 aimPoint(const Enemy& e) const;
    bool lineOfSight(const Vec3& from, const Vec3& to, const SceneObject& root) const;
    void chooseTarget(const Vec3& eye);
    // Playing as a person would (AutopilotHuman.cpp): the target among the enemies it knows, the
    // reaction to one come into view, the sweep of its look while it knows none, its hand's turn
    // and its aim.
    void chooseKnownTarget(const Vec3& eye);
    Memory& memoryOf(const Enemy& e);
    bool onScreen(const Vec3& eye, const Vec3& point) const;
    bool reacted(const Enemy& e);
    Vec3 lookAbout(FPSPlayer& player, const Vec3& eye) const;
    View handTurn(float wantYaw, float wantPitch, float viewYaw, float viewPitch, Controls& c) const;
    Vec3 strayedAim(const Enemy& e, const Vec3& eye);
    void humanFire(const Enemy& enemy, const WeaponState* weapon, const Vec3& eye, View view, Controls& c);
    void steer(FPSPlayer& player, const Vec3& eye);
    // Turns the view a step toward aim (level when pitch is false); the view after the turn.
    View turnToward(const Vec3& aim, const Vec3& eye, bool pitch, Controls& c) const;
    // Holds fire while next frame's shot along view would meet the enemy.
    void aimFire(const Enemy& enemy, const WeaponState* weapon, const Vec3& eye, View view, Controls& c);
    void walkTo(FPSPlayer& player, const SceneObject& goal, float speed, bool seen, Controls& c);
    // Degrees to turn the walk off the straight line to the enemy, to get round what is in the way.
    float detour(FPSPlayer& player, const SceneObject& goal, float wantYaw, float flat);
    bool pathBlocked(const Vec3& from, float yaw, float length, const SceneObject& root) const;
    // The errand it has: a pickup it needs (urgent: ammunition running low, a first-aid kit when
    // hurt with none in stock); with no enemy about, a checkpoint shown, a thing to use, or
    // ammunition to top up with.
    Errand chooseErrand(FPSPlayer& player, const WeaponState* weapon, const Vec3& eye);
    // The nearest pickup left: a first-aid kit when kit is set, ammunition that fits in ammoRoom.
    const ItemPickup* nearestPickup(const Vec3& eye, bool kit, int ammoRoom) const;
    const SceneObject* nearestCheckpoint(const Vec3& eye) const;
    const SceneObject* wantedDevice(const Vec3& eye) const;
    // Within reach of what the errand uses: looks at it, stands still and taps use once the view
    // has been on it for a frame. False while it is out of reach.
    bool useErrand(FPSPlayer& player, const Errand& e, const Vec3& eye, Controls& c);
    void handleWeapon(WeaponState* w, bool engaged);
    void heal(FPSPlayer& player);
    // Sends the attacker dog whenever its control shows.
    void sendDog();
    // Where the mission shows the grenade button: a press when a grenade thrown along the view
    // would come down by the enemy in sight.
    void throwGrenadeAt(const Enemy& enemy, const Vec3& eye, View view);
    void pressPanelsUp();
    bool pressButton(SceneObject* panel, const std::string& operation);
    // Presses an on-screen button as a player's touch does (where the window's hit test finds it).
    // When it cannot and report is set, one log line says why, until a press lands.
    bool pressOnScreen(const Button& button, bool report = true);
    SceneObject* missionObject();
    SceneObject* missionRef(const char* field);
    // The mission record: a new one when a mission controller comes, a log line when it ends.
    void watchMission();
    // "bot: level 12 won after 70.9 s: 16 kills, 88 shots, 0 revivals"
    void logRecord(const char* outcome) const;
    int shotsNow() const;
    void drive(const Controls& c);
    void holdStill();
    void tap(const char* action);

    Ref<FPSPlayer> partsOf_;
    Ref<ViewCameraRig> camera_;
    Ref<LookControl> look_;
    Ref<WeaponInventory> inventory_;
    double nextPartsLook_ = 0;
    std::vector<Enemy> enemies_;
    std::vector<Pickup> pickups_;
    std::vector<Ref<SceneObject>> checkpoints_, devices_;
    TaggedList<DamageReceiver> taggedEnemies_;
    TaggedList<ItemPickup> taggedPickups_;
    int current_ = -1;      // index of the target in enemies_
    size_t nextCheck_ = 0;  // the next enemy whose line of sight is checked
    double lastScan_ = 0;   // unscaled time of the last search for enemies
    double nextHeal_ = 0, nextReload_ = 0, nextSwitch_ = 0, nextPanel_ = 0;
    // A dog sent at an enemy already down turns straight back; it is not sent again at once.
    double nextDog_ = 0;
    double nextGrenade_ = 0;
    double panelSince_ = -1;       // when a panel was first seen up
    bool warnedPanel_ = false;     // the panel up has no button to press, and the log says so
    std::string lastUnpressable_;  // the button last found covered, hidden or switched off
    Ref<SceneObject> mission_;
    double nextMissionLook_ = 0;
    // Going round obstacles: where the player stood at the last progress check, and the detour.
    Vec3 lastSpot_{};
    double nextProgressCheck_ = 0;
    double detourUntil_ = 0;
    float detourSide_ = 1;
    // Using things: the frames the view has been on what it uses, and when use may be tapped again.
    int pointedFrames_ = 0;
    double nextUse_ = 0;
    Record record_;
    int shotsBefore_ = 0;  // shots of the missions before the one under way
    Controls sent_;
    int killListener_ = -1;
    std::vector<Memory> memory_;
    mutable float yawSpeed_ = 0, pitchSpeed_ = 0;  // the hand's turn, degrees a second
    Vec3 aimStray_{};
    double nextStray_ = 0;
    Ref<SceneObject> strayFor_;
};

}  // namespace fo
