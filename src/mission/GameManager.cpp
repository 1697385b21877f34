/*
 * Finds other controllers by class name through the run-time type tables, and uses that to set up
 * a gameplay scene and watch the player's health. A lookup tries the class's static reference
 * first and then searches the scenes, keeping what it found in memos that find and Link share.
 * Creation switches on the objects of the mode being played; after that, each update holds the
 * time scale behind a result panel before comparing health with the previous frame. Low health
 * freezes the game and raises the revival offer, and health that comes back can lead to OnRevived
 * until a result panel is up.
 */
#include "mission/GameManager.h"

#include <charconv>
#include <cstdint>
#include <memory>
#include <vector>

#include "effects/Typing.h"
#include "menus/LevelSelectionScript.h"
#include "menus/MainMenuScript.h"
#include "mission/GameManagerInternal.h"
#include "mission/ObjectivesHandler.h"
#include "mission/TimeController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/kit/WeaponState.h"
#include "platform/render/Render.h"
#include "platform/tween/Tweener.h"
#include "state/Keys.h"
#include "state/LevelManegs.h"
#include "state/Levels.h"

namespace fo {

// Fields and operations are registered under these exact names, and lookups elsewhere pass such
// names as strings, so a rename has to be made in both places. watch_ and player_ are left out
// because they belong to one controller alone.
FO_DEFINE(GameManager, FO_STATIC(instance), FO_FIELD(env), FO_FIELD(HealthBtn), FO_FIELD(Grenadeimage),
          FO_FIELD(GrenadeHand), FO_FIELD(Joystick), FO_FIELD(RunBtn), FO_FIELD(UiCanvas),
          FO_FIELD(Sucesspanel), FO_FIELD(Failedpanel), FO_FIELD(Timeuppanel), FO_FIELD(Pausedpanel),
          FO_FIELD(Missionpanel), FO_FIELD(Revive_Panel), FO_FIELD(GunsCanvas), FO_FIELD(InputPaneL),
          FO_FIELD(pausedbt), FO_FIELD(gameplay), FO_FIELD(gamecontrol), FO_FIELD(btsound),
          FO_FIELD(AnimCamera), FO_FIELD(FpsCamera), FO_FIELD(Fpsplayer), FO_FIELD(Fpsweapon),
          FO_FIELD(FpsEffects), FO_FIELD(FpsCanvas), FO_FIELD(TotalEnemyCount), FO_FIELD(MissionStatement),
          FO_FIELD(Effect), FO_FIELD(Source), FO_FIELD(Explosion), FO_FIELD(Victory), FO_FIELD(Defeat),
          FO_FIELD(VictorySign), FO_FIELD(DefeatSign), FO_FIELD(PickupHealth), FO_FIELD(Pickupbeep),
          FO_FIELD(Slidder), FO_FIELD(Slidervalue), FO_FIELD(Temp), FO_FIELD(Temp2), FO_FIELD(MockingImage),
          FO_FIELD(ReloadBackgroud), FO_FIELD(Reloadforeground), FO_FIELD(MockingSprite), FO_FIELD(Health),
          FO_FIELD(Gun), FO_FIELD(ReadySound), FO_FIELD(MissionCompleteSound), FO_FIELD(MissionFailSound),
          FO_FIELD(ReloadingSound), FO_FIELD(MockingSound), FO_FIELD(StoryModeObj), FO_FIELD(NormalLevelObj),
          FO_FIELD(SurvivalSceneObj), FO_FIELD(TestingCarrerMode), FO_FIELD(TestingCarrerIndex),
          FO_FIELD(isrevivepanel), FO_FIELD(SoundObjects), FO_FIELD(resultPanelUp), FO_OP(OnSucessAfter),
          FO_OP(OnFailedAfter), FO_OP(play_victory), FO_OP(OnSucess), FO_OP(play_defeat), FO_OP(OnFailed),
          FO_OP(OnTimesup), FO_OP(OnRevived), FO_OP(ShowGamePlayUI), FO_OP(ClearGamePlayUI),
          FO_OP(OffFpsObjects), FO_OP(OnFpsObjects), FO_OP(fpsweapon_disable), FO_OP(OnPause),
          FO_OP(OnResume), FO_OP(OnRestart), FO_OP(OnMainMenu), FO_OP(OnNext), FO_OP(showMissionDescription),
          FO_OP(OnMissionStart), FO_OP(OnGunSelection), FO_OP(DoubleCoins), FO_OP(set_slidervalue),
          FO_OP(SliderValueFunction), FO_OP(TurnOnGamePlaysound), FO_OP(PlayMockingSounds), FO_OP(playmks),
          FO_OP(playmksfirst), FO_OP(PlayHealthSprite), FO_OP(PlayGunSprite), FO_OP(PlayReloadingSounds),
          FO_OP(offReloading), FO_OP(PlayExplosionSound))

// ---- controllers reached by name -------------------------------------------------------------

namespace peer {

// What looking a controller up by class name found. The class's table and its static slot are
// kept for good (the tables never change once built); the component the slot last held is kept
// while that object lives; the first component of the class in the scenes is kept while the scene
// tree stays the same.
struct PeerMemo {
    std::string className, slot;
    // Set once when the memo is made. Without it, resolve goes straight to the scene search.
    const FieldInfo* slotField = nullptr;  // none when the class has no static reference of that name
    Ref<Object> slotTarget;
    Component* slotComponent = nullptr;  // what slotTarget is as a component, while it lives
    bool searched = false;
    std::uint64_t generation = 0;
    Ref<Component> first;
    // Tells a search that found nothing from one whose component has since died: both leave first
    // empty, but only the second calls for a new search in an unchanged tree.
    bool none = false;  // the search found no component of the class
};

namespace {

// Counts distinct pairs of class name and slot. Pairs beyond it still resolve, through findNow,
// but repeat the whole lookup on each call.
constexpr size_t kPeerMemoSize = 32;

// Field accessors take an untyped owner address, so the pointer is converted to Object first: a
// Component pointer turned directly into void* need not hold the same address as its Object base.
void* ownerOf(const Component* c) {
    return static_cast<Object*>(const_cast<Component*>(c));
}

// Gives a field only if it is both static and a reference. Callers read it with a null owner,
// which an instance field could not support.
const FieldInfo* staticSlot(std::string_view className, std::string_view slot) {
    if (const ClassInfo* info = ClassRegistry::find(className))
        if (const FieldInfo* f = info->field(slot); f && f->isStatic && f->type->kind == Kind::Ref) return f;
    return nullptr;
}

// The memo of a class name and slot; none once the memo is full.
PeerMemo* memoFor(std::string_view className, std::string_view slot) {
    static std::vector<std::unique_ptr<PeerMemo>> memos;
    for (auto& m : memos)
        if (m->className == className && m->slot == slot) return m.get();
    if (memos.size() >= kPeerMemoSize) return nullptr;
    // Each memo is allocated separately because Link keeps the raw pointer: growing the vector
    // moves the owning pointers but not the memos themselves.
    memos.push_back(std::make_unique<PeerMemo>(PeerMemo{.className = std::string(className),
                                                        .slot = std::string(slot),
                                                        .slotField = staticSlot(className, slot)}));
    return memos.back().get();
}

Component* slotComponent(PeerMemo& m) {
    Object* o = m.slotField->type->refTarget(m.slotField->addr(nullptr));
    if (!o) return nullptr;
    // The cast is repeated only when the slot points to another object. A target that is not a
    // component is remembered as null, which sends resolve on to the search.
    if (m.slotTarget.get() != o) {
        m.slotTarget = o;
        m.slotComponent = dynamic_cast<Component*>(o);
    }
    return m.slotComponent;
}

Component* firstOfClass(PeerMemo& m) {
    // The kept answer holds only for the same tree generation, and only if it was "none" or the
    // component is still alive.
    if (m.searched && m.generation == SceneObject::treeGeneration && (m.none || m.first))
        return m.first.get();
    auto found = Engine::get().findComponentsByClass(m.className, false);
    m.searched = true;
    m.generation = SceneObject::treeGeneration;
    m.first = found.empty() ? nullptr : found.front();
    m.none = found.empty();
    return m.first.get();
}

// The static slot wins over the search, so a controller that registered itself is preferred to
// another component of its class found in the scenes.
Component* resolve(PeerMemo& m) {
    if (m.slotField)
        if (Component* c = slotComponent(m)) return c;
    // Without an engine there are no scenes to search; the static slot above can still answer.
    if (!Engine::exists()) return nullptr;
    return firstOfClass(m);
}

// Follows the same order as resolve but keeps nothing, for when the memo table is full.
Component* findNow(std::string_view className, std::string_view slot) {
    if (const FieldInfo* f = staticSlot(className, slot))
        if (Object* o = f->type->refTarget(f->addr(nullptr)))
            if (auto* c = dynamic_cast<Component*>(o)) return c;
    if (!Engine::exists()) return nullptr;
    auto found = Engine::get().findComponentsByClass(className, false);
    return found.empty() ? nullptr : found.front();
}

bool readField(const Component* c, const FieldInfo* f, float& out) {
    if (!f) return false;
    // Plain float fields are read directly, without building a Value. A field with a getter must
    // not take this path, since its stored bytes may not be what the getter returns.
    if (f->type == typeOf<float>() && f->addr && !f->propGet) {
        out = *static_cast<const float*>(f->addr(ownerOf(c)));
        return true;
    }
    Value v;
    if (f->propGet)
        v = f->propGet(ownerOf(c));
    else if (f->addr && f->type->get)
        v = f->type->get(f->addr(ownerOf(c)));
    else
        return false;
    // The conversion may still refuse the value, so a field that exists does not guarantee a true
    // result.
    return valueToFloat(v, out);
}

}  // namespace

Component* find(std::string_view className, std::string_view slot) {
    if (PeerMemo* m = memoFor(className, slot)) return resolve(*m);
    return findNow(className, slot);
}

Component* Link::get() {
    // When the table was full memo_ stays null, so each later call tries again and then falls back
    // to the uncached lookup.
    if (!memo_) memo_ = memoFor(className_, "instance");
    return memo_ ? resolve(*memo_) : findNow(className_, "instance");
}

bool Link::readNumber(const Component* c, float& out) {
    if (!c) return false;
    // The field entry belongs to the class of one component, so it is looked up again when the
    // controller changes, for instance after a scene load. A missing field is remembered as null
    // and makes the read return false.
    if (fieldOwner_.get() != c) {
        fieldOwner_ = const_cast<Component*>(c);
        field_ = c->classInfo().field(fieldName_);
    }
    return readField(c, field_, out);
}

bool readNumber(const Component* c, std::string_view field, float& out) {
    if (!c) return false;
    return readField(c, c->classInfo().field(field), out);
}

bool writeNumber(Component* c, std::string_view field, float value) {
    if (!c) return false;
    const FieldInfo* f = c->classInfo().field(field);
    if (!f) return false;
    // A property setter takes precedence over writing the storage, so whatever the setter does
    // alongside the store still happens.
    if (f->propSet) return f->propSet(ownerOf(c), value);
    if (!f->addr || !f->type->set) return false;
    // Integer fields are given an int, which drops the fraction: 2.9 is written as 2.
    if (f->type->kind == Kind::Int) return f->type->set(f->addr(ownerOf(c)), static_cast<int>(value));
    return f->type->set(f->addr(ownerOf(c)), value);
}

// Accepts a reference to a scene object or to a component; for a component the result is the
// object that carries it. Other kinds of field, and empty references, give null.
SceneObject* readObject(const Component* c, std::string_view field) {
    if (!c) return nullptr;
    const FieldInfo* f = c->classInfo().field(field);
    if (!f || !f->addr || f->type->kind != Kind::Ref) return nullptr;
    Object* o = f->type->refTarget(f->addr(ownerOf(c)));
    if (auto* so = dynamic_cast<SceneObject*>(o)) return so;
    if (auto* comp = dynamic_cast<Component*>(o)) return &comp->object();
    return nullptr;
}

// The result is false both when no controller exists and when the component's own call reports
// false; only the first case is logged here.
bool call(std::string_view className, std::string_view op, std::span<const Value> args) {
    Component* c = find(className);
    if (!c) {
        Log::line("no " + std::string(className) + " in this scene: " + std::string(op) + " skipped");
        return false;
    }
    return c->call(op, args);
}

// The mode flag is read on each call, so the count follows the current mode. A failed read counts
// as 0 kills, and callers cannot tell that from a mission with no kills yet.
int kills() {
    const bool story = LevelSelectionScript::StoryMode;
    const char* cls = story ? "ObjectivesHandler" : "GameControllerMap";
    const char* field = story ? "TotalEnemies3" : "kill_enemies";
    float k = 0;
    if (!readNumber(find(cls), field, k)) {
        Log::line(std::string("no ") + cls + " with " + field + " in this scene: kills read as 0");
        return 0;
    }
    return static_cast<int>(k);
}

}  // namespace peer

// ---- helpers -----------------------------------------------------------------------------------

namespace {

// Strict limit: 24.9 counts as low, 25 does not.
constexpr float kReviveBelow = 25;
// The lowest time scale a result panel sets; anything above it is the game coming back to life.
constexpr float kPanelScale = 0.001f;

}  // namespace

// For references the scene has to supply: an empty one goes to require with a general description.
// Use setIfPresent for those that may be absent.
void GameManager::set(Ref<SceneObject>& o, bool on) {
    require(o, "a scene object of the mission controller").setActive(on);
}

void GameManager::setIfPresent(Ref<SceneObject>& o, bool on) {
    if (SceneObject* so = o.get()) so->setActive(on);
}

AudioSource& GameManager::own() {
    return require(Ref<AudioSource>(getComponent<AudioSource>()), "the controller's audio source");
}

// These names must match the registered operations exactly, and an operation that starts or stops
// calling click needs its entry here changed too.
bool GameManager::clicksOnItsOwn(std::string_view op) const {
    for (std::string_view own :
         {"OnPause", "OnResume", "OnRestart", "OnMainMenu", "OnNext", "OnMissionStart"})
        if (op == own) return true;
    return false;
}

void GameManager::click() {
    own().playOneShot(btsound);
}

// The index is drawn from the size of the list and checked by requireAt, with what naming the list
// concerned.
void GameManager::playRandom(const std::vector<AudioClip>& clips, const char* what) {
    own().playOneShot(
        requireAt(clips, static_cast<size_t>(Random::range(0, static_cast<int>(clips.size()))), what));
}

void GameManager::setSoundObjects(bool on) {
    for (auto& o : SoundObjects) set(o, on);
}

int GameManager::sceneForLevel(int levelIndex) {
    // The maps' gameplay scenes follow the lobby in the build list.
    if (levelIndex < 0 || levelIndex >= levels::kCount) return 1;
    // Scenes 0 and 1 come before the maps, so a level on map 0 loads scene 2 and one on map 3
    // loads scene 5.
    return 2 + levels::mapOf(levelIndex);
}

// ---- life ------------------------------------------------------------------------------------

namespace {
// The live mission whose display has a reload ring.
GameManager* ringOf() {
    // Both ring images are needed; if either is missing the reload handlers do nothing.
    GameManager* gm = GameManager::instance.get();
    return gm && gm->ReloadBackgroud && gm->Reloadforeground ? gm : nullptr;
}
}  // namespace

void GameManager::onCreate() {
    set(env, true);
    // Set before the reload handlers are installed, since they reach the mission through it. They
    // capture nothing and ask again at each reload, so they hold no pointer to a controller from
    // an earlier scene.
    instance = this;
    // The player's weapons show their reloads on this mission's ring.
    WeaponState::onReloadStart = [](WeaponState& w) {
        if (GameManager* gm = ringOf()) gm->PlayReloadingSounds(w.reloadTime);
    };
    WeaponState::onReloadEnd = [](WeaponState&) {
        if (GameManager* gm = ringOf()) gm->offReloading();
    };
    // Both flags are needed to reach the survival branch below, because SurvivalMode is looked at
    // only when StoryMode is true.
    if (TestingCarrerMode) {
        LevelSelectionScript::SurvivalMode = true;
        LevelSelectionScript::StoryMode = true;
        LevelManegs::Levelindex = TestingCarrerIndex;
    }
    if (!LevelSelectionScript::StoryMode) {
        // The enemies take the player as their target through the marker on the main camera.
        Component* marker = nullptr;
        if (Camera* cam = Camera::main()) marker = cam->object().getComponentByClass("AiTargetMarker");
        if (marker)
            marker->setEnabled(true);
        else
            Log::line(
                "GameManager: the main camera has no AiTargetMarker; enemies find the player themselves");
        for (auto& o : NormalLevelObj) set(o, true);
    } else if (LevelSelectionScript::SurvivalMode) {
        for (auto& o : SurvivalSceneObj) set(o, true);
    } else {
        startSequence("startAnimation", startAnimation());
        for (auto& o : StoryModeObj) set(o, true);
    }
}

void GameManager::onStart() {
    // The endings and the revival offer set the scale to 0, so a new mission puts it back to
    // normal itself.
    timeScale() = 1;
    // One effect is switched on at random; an empty list simply leaves the scene without one.
    if (!Effect.empty())
        set(Effect[static_cast<size_t>(Random::range(0, static_cast<int>(Effect.size())))], true);
    invoke("TurnOnGamePlaysound", 0.7);
    // The resting place is saved now because showBanner moves the sign, and OnRevived has to put
    // it back.
    if (SceneObject* sign = DefeatSign.get()) {
        watch_.v.defeatSignHome = sign->transform().localPosition();
        watch_.v.homeSaved = true;
    }
}

void GameManager::onUpdate() {
    // The time scale is settled before the health check, which may itself set it to 0.
    holdFrozen();
    watchRevival();
}

void GameManager::onLateUpdate() {
    holdFrozen();
    // A revival granted during this frame (an ad answer, a tween callback) is seen before the
    // failure it cancels can move on.
    float hp = 0;
    // Runs the watch only for a recovery, such as 20 at the last check and 60 now. New drops in
    // health wait for the next update.
    if (player_.readNumber(player_.get(), hp) && watch_.v.lowLastFrame && hp >= kReviveBelow) watchRevival();
}

void GameManager::holdFrozen() {
    if (!resultPanelUp) return;
    float& ts = timeScale();
    // With 0 held, a write of 1 from elsewhere is turned back to 0, while a write of 0.001 becomes
    // the new held value. Code that resumes the game must therefore clear resultPanelUp, or its
    // scale is undone at the next update.
    if (ts <= kPanelScale)
        watch_.v.heldScale = ts;
    else
        ts = watch_.v.heldScale;
}

void GameManager::watchRevival() {
    Component* player = player_.get();
    float hp = 0;
    // With no readable health the watch keeps its last state, so a player missing for a moment is
    // not taken for a recovery.
    if (!player_.readNumber(player, hp)) return;
    Watch& w = watch_.v;
    const bool low = hp < kReviveBelow;
    if (w.lowLastFrame && !low && !resultPanelUp) {
        // Health came back while the offer was up or a death was being turned into a failure:
        // the player was revived.
        const bool deathUnderWay = player->isInvoking("showfail") || (w.failurePending && w.deathFailure);
        if (w.offerShown || deathUnderWay) OnRevived();
    }
    // Stored after the comparison above, which needs the previous value; this also makes a
    // recovery count once.
    w.lowLastFrame = low;
    // Repeats each update while health stays low, so the game remains frozen until health returns
    // or isrevivepanel is set.
    if (low && !isrevivepanel) {
        timeScale() = 0;
        set(UiCanvas, false);
        ClearGamePlayUI();
        set(Revive_Panel, true);
        w.offerShown = true;
    }
}

}  // namespace fo
