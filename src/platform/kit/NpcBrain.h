#pragma once
// A non-player character's mind, kept small: its faction, following the player when told, walking
// to an ordered point with its navigation agent, noticing when the player stands behind it, and,
// for an engaging enemy, seeing its target, closing in to attack range and shooting at it.
#include "platform/core/Component.h"
#include "platform/kit/NpcCombat.h"

namespace fo {

class Animator;
class Collider;
class DamageReceiver;
class NavAgent;

class NpcBrain : public Component {
    FO_COMPONENT(NpcBrain, Component)
public:
    int factionNum = 2;           // 1 friendly to the player, 2 hostile
    bool followOnUse = false;     // the use action toggles following
    bool following = false;       // following the player
    bool playerIsBehind = false;  // the player is within reach behind this character
    float followDistance = 3;     // keeps this far from the player while following
    float behindReach = 2.5f;     // how near the player must be to count as behind
    Ref<DamageReceiver> damageReceiver;
    Ref<Animator> animator;
    Ref<NavAgent> agent;
    Ref<SceneObject> playerObj;  // the player (the object tagged "Player" when empty)
    Vec3 orderedPoint{};
    bool hasOrder = false;  // walking to, or holding, orderedPoint

    // Combat (engaging characters only).
    bool engages = false;            // looks for its target and attacks it
    bool needsTargetMarker = false;  // targets only what the camera's AiTargetMarker marks, while on
    float sightRange = 40;
    float attackRange = 15;  // shoots from within this distance, walks closer from beyond it
    float eyeHeight = 0.6f;  // sight and shots start this far above the object's position
    bool shoots = true;      // false: closes in to attack range and holds there (a bomber)
    float shotDamage = 5;
    float fireInterval = 1;   // seconds between shots
    bool seesTarget = false;  // the last sight check found a clear line to the target within range
    bool inAttackRange = false;
    int shotsFired = 0;
    double lastShotTime = -100;  // scaled time of the last shot
    int shotsHit = 0;
    float aimReach = NpcCombat::kRiflemanReach;  // its hit chance standing is 40 % this far out
    double spottedTime = -1;                     // when it began to see its target (-1: not seeing)
    // Its magazine: after this many shots it reloads, out of its target's sight where cover is near
    // enough (0: it never reloads).
    int magazineSize = 0;
    float reloadTime = 2.5f;     // seconds a reload takes
    float reloadCoverReach = 8;  // how far it walks to hide for a reload
    int roundsLeft = 0;          // shots before the next reload
    bool reloading = false;      // reloading, or on its way to hide for it or back out
    bool inCover = false;        // at the low cover it chose to shoot from

    // The use command: follow the player, or stop following and stay; one holding an ordered
    // point follows again.
    void commandNpc();
    // Walks to a point (a move order) and holds it there until commanded again.
    void goToPosition(Vec3 point);
    bool alive() const;
    // What it attacks now: its player, or the marked target when it needs the marker (null: none).
    SceneObject* currentTarget() const;

    void onStart() override;
    void onEnable() override;
    void onUpdate() override;

    // Frames between two sight checks of one brain; brains take turns, so a crowd casts a few rays
    // a frame instead of one each.
    static constexpr int kSightInterval = 4;

private:
    // The last frame in which some brain held its target within attack range.
    static inline uint64_t engagedFrame_ = ~uint64_t{0};
    bool engage(SceneObject& target);  // true while combat steers the character
    bool lineOfSight(SceneObject& target, const Vec3& eye, const Vec3& dir, float dist);
    bool walledIn(const Vec3& eye) const;
    bool walkOutToward(const Vec3& aim);
    void faceToward(const Vec3& flat);
    // Cover and reloads (NpcCover.cpp): low cover chosen toward the target, within `reach` of
    // where it stands; whether it is still on its way there; a round spent; a reload under way.
    bool takeCover(NavAgent& a, const Vec3& target, float reach);
    bool walkingIntoCover(const Vec3& target);
    void spendRound(const Vec3& threat);
    bool reloadStep(bool canWalk);
    static constexpr float kInCover = 0.3f;  // this near its cover point it is in cover
    static constexpr double kCoverLookInterval = 2;
    static constexpr float kCoverStep = 5;             // in range, it moves this far at most for cover
    static constexpr float kCoverDetour = 1.25f;       // a way in by cover is at most this much longer
    static constexpr double kMaxHideWalk = 4;          // a reload starts after this long on the way to cover
    static constexpr float kFacingCos2 = 0.99969541f;  // cos² of one degree
    static constexpr float kWallProbe = 0.05f;         // radius of the look for scenery around the eye
    bool targetDown(SceneObject& target);
    // Reaction and aim (NpcCombat.cpp): what it sees of its target this frame, and a shot at it
    // when its reaction, its wind-up and the fire interval allow one.
    void trackTarget(const SceneObject* target, bool sees, bool inRange);

public:
    // Told where its target is (a scout sent out, a shot heard): it closes in on the point as on a
    // last sighting, and reacts only once it sees the target.
    void alertTo(const Vec3& point);

private:
    void fireAt(SceneObject& target, const Vec3& eye, const Vec3& aim, float dist);
    CombatMemory combat_;
    void forgetSight();

    double nextShotTime_ = 0;
    int sightPhase_ = 0;
    bool sightKnown_ = false;  // lineClear_ holds an answer for sightTarget_
    bool lineClear_ = false;
    Ref<SceneObject> sightTarget_;
    Ref<Collider> blocker_;        // what stood in the way at the last check
    Ref<SceneObject> downTarget_;  // the target whose damage entry downEntry_ is
    Ref<Component> downEntry_;
    const FieldInfo* downField_ = nullptr;
    bool hasLastSeen_ = false;
    Vec3 lastSeen_{};
    bool walled_ = false;      // its eye was inside scenery at the last look
    bool walkingOut_ = false;  // walled in, walking on with its stopping distance set aside
    float keptStop_ = 0;
    bool faced_ = false;     // facing_ is where it last turned to, and facedRotation_ how
    Vec3 facing_{};          // a level unit direction
    Quat facedRotation_{};   // its transform's local rotation just after that turn
    bool hasCover_ = false;  // cover_ is the cover it makes for
    Vec3 cover_{};
    double nextCoverLook_ = 0;
    bool hiding_ = false;     // walking to hide_ for its reload
    bool returning_ = false;  // reloaded, walking back out to firedFrom_
    Vec3 hide_{};
    Vec3 firedFrom_{};
    double reloadFrom_ = 0;   // when the reload was called for
    double reloadDone_ = -1;  // when the reload under way ends (-1: not begun, still walking)
};

}  // namespace fo
