/*
 * Runs a mission from scene start to its ending: it switches on the objects of the chosen mode,
 * then drives the result panels, buttons, sounds and icons. Other controllers are reached by class
 * name through the peer helpers, which remember what they found. An ending is asked for through
 * OnSucessAfter or OnFailedAfter, which schedule a banner and then the panel. Until the failure
 * panel is up, the per-frame health watch can still call off a death through OnRevived. The
 * pending endings, the frozen time scale and the saved auto-fire setting are shared in watch_.v.
 */
#include "mission/GameManager.h"

#include <charconv>
#include <cstdint>
#include <memory>
#include <vector>

#include "effects/Typing.h"
#include "menus/LevelSelectionScript.h"
#include "menus/MainMenuScript.h"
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

namespace fo {

// Several of these operations, such as OnSucess, play_defeat and playmks, are also named as text
// in invoke and cancelInvoke, so a rename has to reach both places.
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
    // The class name and slot together are the key: the same class asked for through another slot
    // gets its own memo.
    std::string className, slot;
    const FieldInfo* slotField = nullptr;  // none when the class has no static reference of that name
    Ref<Object> slotTarget;
    // Stays null when the slot holds an object that is no component, so the failed cast is
    // remembered as well.
    Component* slotComponent = nullptr;  // what slotTarget is as a component, while it lives
    bool searched = false;
    std::uint64_t generation = 0;
    Ref<Component> first;
    // Tells a search that found nothing from a found component that has since died; only the first
    // may be answered without searching again.
    bool none = false;  // the search found no component of the class
};

namespace {

// Bounds the linear scan in memoFor. Pairs beyond the 32nd still resolve, but through findNow,
// which looks everything up on each call.
constexpr size_t kPeerMemoSize = 32;

// Field tables take an untyped owner, so the pointer is turned into an Object* first: a void* made
// straight from a Component* could hold a different address. The const is dropped because the same
// accessors serve reading and writing.
void* ownerOf(const Component* c) {
    return static_cast<Object*>(const_cast<Component*>(c));
}

// Accepts a field only if it is static and holds a reference. A null result means the class is
// unknown or has no such slot, and callers then search the scenes.
const FieldInfo* staticSlot(std::string_view className, std::string_view slot) {
    if (const ClassInfo* info = ClassRegistry::find(className))
        if (const FieldInfo* f = info->field(slot); f && f->isStatic && f->type->kind == Kind::Ref) return f;
    return nullptr;
}

// The memo of a class name and slot; none once the memo is full.
PeerMemo* memoFor(std::string_view className, std::string_view slot) {
    // Each memo is allocated on its own because Link keeps a raw pointer to it, which must stay
    // valid when the vector grows.
    static std::vector<std::unique_ptr<PeerMemo>> memos;
    for (auto& m : memos)
        if (m->className == className && m->slot == slot) return m.get();
    if (memos.size() >= kPeerMemoSize) return nullptr;
    memos.push_back(std::make_unique<PeerMemo>(PeerMemo{.className = std::string(className),
                                                        .slot = std::string(slot),
                                                        .slotField = staticSlot(className, slot)}));
    return memos.back().get();
}

// Reads the slot afresh on every call, since a new scene can put another object there. Only the
// dynamic_cast is saved, and it is repeated when the slot's object differs from the remembered
// one. The caller must have checked slotField.
Component* slotComponent(PeerMemo& m) {
    Object* o = m.slotField->type->refTarget(m.slotField->addr(nullptr));
    if (!o) return nullptr;
    if (m.slotTarget.get() != o) {
        m.slotTarget = o;
        m.slotComponent = dynamic_cast<Component*>(o);
    }
    return m.slotComponent;
}

// The remembered answer holds while treeGeneration is unchanged and either nothing was found or
// the found component still lives. A component that died without a change of generation leaves
// first empty and none false, which forces a new search.
Component* firstOfClass(PeerMemo& m) {
    if (m.searched && m.generation == SceneObject::treeGeneration && (m.none || m.first))
        return m.first.get();
    auto found = Engine::get().findComponentsByClass(m.className, false);
    m.searched = true;
    m.generation = SceneObject::treeGeneration;
    m.first = found.empty() ? nullptr : found.front();
    m.none = found.empty();
    return m.first.get();
}

// The static slot wins over the scene search, so a registered instance is preferred to whichever
// component of the class comes first. An empty slot falls through to the search.
Component* resolve(PeerMemo& m) {
    if (m.slotField)
        if (Component* c = slotComponent(m)) return c;
    if (!Engine::exists()) return nullptr;
    return firstOfClass(m);
}

// Gives the same order of answers as resolve, slot first and scene search second, without storing
// anything. A change to one has to be made in the other.
Component* findNow(std::string_view className, std::string_view slot) {
    if (const FieldInfo* f = staticSlot(className, slot))
        if (Object* o = f->type->refTarget(f->addr(nullptr)))
            if (auto* c = dynamic_cast<Component*>(o)) return c;
    if (!Engine::exists()) return nullptr;
    auto found = Engine::get().findComponentsByClass(className, false);
    return found.empty() ? nullptr : found.front();
}

// A plain float field is copied straight from memory, the short path for values read every frame.
// Other fields go through the property getter if there is one, else through the type's reader, and
// are then converted. That is how an int such as kill_enemies arrives as a float. On false, the
// caller must not rely on out.
bool readField(const Component* c, const FieldInfo* f, float& out) {
    if (!f) return false;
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
    return valueToFloat(v, out);
}

}  // namespace

Component* find(std::string_view className, std::string_view slot) {
    if (PeerMemo* m = memoFor(className, slot)) return resolve(*m);
    return findNow(className, slot);
}

Component* Link::get() {
    // Once the memo table is full this stays null, so the memo is asked for again on each call and
    // findNow answers.
    if (!memo_) memo_ = memoFor(className_, "instance");
    return memo_ ? resolve(*memo_) : findNow(className_, "instance");
}

bool Link::readNumber(const Component* c, float& out) {
    if (!c) return false;
    // The field is looked up again only when the component changes, because another component may
    // be of another class. A field that was not found is remembered as null too, and readField
    // then reports false.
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

// A property setter takes precedence over the field's memory, so any work tied to the property
// still happens. Returns false when the component, the field or a way to write it is missing, and
// otherwise what the setter answered.
bool writeNumber(Component* c, std::string_view field, float value) {
    if (!c) return false;
    const FieldInfo* f = c->classInfo().field(field);
    if (!f) return false;
    if (f->propSet) return f->propSet(ownerOf(c), value);
    if (!f->addr || !f->type->set) return false;
    // The value is cut toward zero for an integer field: 7.9 is stored as 7 and -7.9 as -7.
    if (f->type->kind == Kind::Int) return f->type->set(f->addr(ownerOf(c)), static_cast<int>(value));
    return f->type->set(f->addr(ownerOf(c)), value);
}

// The reference may point at a scene object or at one of its components; in the second case the
// object that carries the component is returned. An empty reference gives null, since dynamic_cast
// of null is null.
SceneObject* readObject(const Component* c, std::string_view field) {
    if (!c) return nullptr;
    const FieldInfo* f = c->classInfo().field(field);
    if (!f || !f->addr || f->type->kind != Kind::Ref) return nullptr;
    Object* o = f->type->refTarget(f->addr(ownerOf(c)));
    if (auto* so = dynamic_cast<SceneObject*>(o)) return so;
    if (auto* comp = dynamic_cast<Component*>(o)) return &comp->object();
    return nullptr;
}

// A missing controller is logged and skipped instead of stopping the mission, so a scene without
// an ad handler still reaches its panels. False can also be the called component's own answer.
bool call(std::string_view className, std::string_view op, std::span<const Value> args) {
    Component* c = find(className);
    if (!c) {
        Log::line("no " + std::string(className) + " in this scene: " + std::string(op) + " skipped");
        return false;
    }
    return c->call(op, args);
}

// Story mode and normal mode count kills in different classes and fields, so the mode picks both
// names together. If either is missing the count is 0, which playmksfirst takes as nothing to
// show.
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

// The test is strictly below: health of 24.9 brings up the revive offer, while exactly 25 counts
// as recovered.
constexpr float kReviveBelow = 25;
// The lowest time scale a result panel sets; anything above it is the game coming back to life.
constexpr float kPanelScale = 0.001f;

// Gives the shortest text that reads back as the same float, so 5 prints as "5" and 2.5 as "2.5",
// with no trailing zeros. The buffer is ample for any float, so the result code is not examined.
std::string decimal(float f) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    return std::string(buf, r.ptr);
}

// Returns a reference into the engine's clock, so assigning to the result changes the speed of the
// whole game.
float& timeScale() {
    return Engine::get().clock().timeScale;
}

}  // namespace

// For references the mission cannot do without: the empty case is left to require. Use
// setIfPresent for objects that a scene may lack.
void GameManager::set(Ref<SceneObject>& o, bool on) {
    require(o, "a scene object of the mission controller").setActive(on);
}

void GameManager::setIfPresent(Ref<SceneObject>& o, bool on) {
    if (SceneObject* so = o.get()) so->setActive(on);
}

AudioSource& GameManager::own() {
    return require(Ref<AudioSource>(getComponent<AudioSource>()), "the controller's audio source");
}

// The six operations listed are the ones that call click() themselves. One that starts or stops
// doing so must be added or removed here, or the answer no longer matches what is heard.
bool GameManager::clicksOnItsOwn(std::string_view op) const {
    for (std::string_view own :
         {"OnPause", "OnResume", "OnRestart", "OnMainMenu", "OnNext", "OnMissionStart"})
        if (op == own) return true;
    return false;
}

void GameManager::click() {
    own().playOneShot(btsound);
}

void GameManager::playRandom(const std::vector<AudioClip>& clips, const char* what) {
    own().playOneShot(
        requireAt(clips, static_cast<size_t>(Random::range(0, static_cast<int>(clips.size()))), what));
}

void GameManager::setSoundObjects(bool on) {
    for (auto& o : SoundObjects) set(o, on);
}

// Each map scene holds 24 levels: 23 gives scene 2, 24 gives scene 3 and 71 gives scene 4.
// Negative indices and those from 72 up fall to scene 1.
int GameManager::sceneForLevel(int levelIndex) {
    if (levelIndex >= 0 && levelIndex <= 23) return 2;
    if (levelIndex >= 24 && levelIndex <= 47) return 3;
    if (levelIndex >= 48 && levelIndex <= 71) return 4;
    return 1;
}

// ---- life ------------------------------------------------------------------------------------

namespace {
// The live mission whose display has a reload ring.
GameManager* ringOf() {
    // Both images are checked because PlayReloadingSounds and offReloading demand both; with
    // either one empty, a reload simply shows no ring.
    GameManager* gm = GameManager::instance.get();
    return gm && gm->ReloadBackgroud && gm->Reloadforeground ? gm : nullptr;
}
}  // namespace

// The mode flags are read in a fixed order: without StoryMode the mission is a normal one even if
// SurvivalMode is set, and with StoryMode the other flag chooses between survival and story. The
// testing switch therefore has to set its flags before the branches below.
void GameManager::onCreate() {
    set(env, true);
    instance = this;
    // The player's weapons show their reloads on this mission's ring.
    WeaponState::onReloadStart = [](WeaponState& w) {
        if (GameManager* gm = ringOf()) gm->PlayReloadingSounds(w.reloadTime);
    };
    // The handlers are static and outlast this mission, so they capture nothing and ask for the
    // current instance each time they run.
    WeaponState::onReloadEnd = [](WeaponState&) {
        if (GameManager* gm = ringOf()) gm->offReloading();
    };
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
    timeScale() = 1;
    if (!Effect.empty())
        set(Effect[static_cast<size_t>(Random::range(0, static_cast<int>(Effect.size())))], true);
    invoke("TurnOnGamePlaysound", 0.7);
    // The sign's resting place must be saved before play_defeat first moves it, because OnRevived
    // puts it back there. homeSaved records that a position was really taken.
    if (SceneObject* sign = DefeatSign.get()) {
        watch_.v.defeatSignHome = sign->transform().localPosition();
        watch_.v.homeSaved = true;
    }
}

void GameManager::onUpdate() {
    holdFrozen();
    watchRevival();
}

void GameManager::onLateUpdate() {
    // Repeats the hold after the frame's updates, so a time scale changed by another component in
    // between is corrected within the same frame.
    holdFrozen();
    // A revival granted during this frame (an ad answer, a tween callback) is seen before the
    // failure it cancels can move on.
    float hp = 0;
    if (player_.readNumber(player_.get(), hp) && watch_.v.lowLastFrame && hp >= kReviveBelow) watchRevival();
}

// While a result panel is up, a scale of at most 0.001 is accepted as the new held value and
// anything larger is replaced by it. If OnSucess froze the game at 0 and something then sets 1,
// the next pass writes 0 again. Button handlers must therefore clear resultPanelUp to get the game
// moving.
void GameManager::holdFrozen() {
    if (!resultPanelUp) return;
    float& ts = timeScale();
    if (ts <= kPanelScale)
        watch_.v.heldScale = ts;
    else
        ts = watch_.v.heldScale;
}

// Compares this frame's health with the last frame's around the limit of 25. A fall to 20 freezes
// the game and shows the offer; a later rise to 100 is a revival and leads to OnRevived. If the
// player or its health cannot be read, nothing changes, not even the remembered state.
void GameManager::watchRevival() {
    Component* player = player_.get();
    float hp = 0;
    if (!player_.readNumber(player, hp)) return;
    Watch& w = watch_.v;
    const bool low = hp < kReviveBelow;
    if (w.lowLastFrame && !low && !resultPanelUp) {
        // Health came back while the offer was up or a death was being turned into a failure:
        // the player was revived.
        const bool deathUnderWay = player->isInvoking("showfail") || (w.failurePending && w.deathFailure);
        // A rise in health alone is not enough: either the offer was shown or a death was on its
        // way to the failure panel. A pending failure with another cause is not undone by healing.
        if (w.offerShown || deathUnderWay) OnRevived();
    }
    // Written after the comparison above, which needs the previous frame's value.
    w.lowLastFrame = low;
    if (low && !isrevivepanel) {
        // This block runs again each frame while health stays low and isrevivepanel is false, so
        // the freeze and the panel are renewed until one of the two changes.
        timeScale() = 0;
        set(UiCanvas, false);
        ClearGamePlayUI();
        set(Revive_Panel, true);
        w.offerShown = true;
    }
}

// ---- endings ---------------------------------------------------------------------------------

void GameManager::OnSucessAfter(float settime) {
    TimeController::isTimeOver = true;
    // Lets OnRevived know that the mission is already won, so that a revival in this interval does
    // not start the mission clock again.
    watch_.v.successPending = true;
    // The banner comes after 5 seconds and the panel after settime, so settime has to be more than
    // 5 for the banner to be seen first.
    invoke("play_victory", 5);
    invoke("OnSucess", settime);
}

// The banner moves regardless of the time scale, so a frozen game does not stop it. The clip is
// set on the source, not played as a one-shot, because OnRevived compares the source's clip with
// Defeat to decide whether to silence it.
void GameManager::showBanner(Ref<SceneObject>& sign, const AudioClip& clip) {
    Tweener::moveTo(require(sign, "a result banner"), {{"position", Vec3{0, 0.5f, 0}},
                                                       {"time", 0.5f},
                                                       {"islocal", true},
                                                       {"easetype", "spring"},
                                                       {"ignoretimescale", true}});
    AudioSource& src = require(Source, "the stinger source");
    src.loop = false;
    src.volume = 1;
    src.clip = clip;
    src.play();
}

void GameManager::play_victory() {
    showBanner(VictorySign, Victory);
}

// Stores how far the player has got, in the key that belongs to the mode or map of the finished
// level.
void GameManager::storeProgress() {
    const int L = LevelManegs::Levelindex;
    auto raise = [L](const keys::IntKey& key, int unlockAt, int availFrom) {
        // Replaying an earlier level must not lower the stored progress: with 6 stored, finishing
        // index 3 gives 4 and stops here, while index 6 stores 7.
        if (L + 1 < key.get()) return;
        // The counter moves only from exactly availFrom, so finishing the same level twice raises
        // it once.
        if (L == unlockAt && keys::AvailMissions.get() == availFrom) keys::AvailMissions.set(availFrom + 1);
        key.set(L + 1);
    };
    if (LevelSelectionScript::StoryMode)
        raise(keys::ObjectiveHandler, -1, -1);
    else if (L >= 0 && L <= 22)
        raise(keys::LeveliNDEX, 0, 0);
    else if (L >= 23 && L <= 47)
        raise(keys::LeveliNDEXtwo, 24, 1);
    else if (L >= 48 && L <= 71)
        raise(keys::LeveliNDEXthree, 71, 2);
}

// Progress and the reward are stored here, when the panel appears, and not when the win is
// scheduled. Leaving the scene before the delay ends therefore saves neither. Each run adds 100 to
// the earnings, so it must run once per win.
void GameManager::OnSucess() {
    watch_.v.successPending = false;
    if (!LevelSelectionScript::StoryMode) set(VictorySign, false);
    storeProgress();
    playRandom(MissionCompleteSound, "MissionCompleteSound");
    timeScale() = 0;
    resultPanelUp = true;
    // Set together with resultPanelUp, so that holdFrozen has this panel's scale to return to and
    // not one left by an earlier panel.
    watch_.v.heldScale = 0;
    ClearGamePlayUI();
    set(UiCanvas, false);
    set(Sucesspanel, true);
    setSoundObjects(false);
    keys::TotalEarning.set(keys::TotalEarning.get() + 100);
    restoreAutoFire();
}

void GameManager::OnFailedAfter(float settime) {
    set(Fpsplayer, false);
    float hp = 0;
    // Only a failure with health under 1 counts as a death that a revival can cancel. Health of 0
    // sets the flag; a failure at health 60, or with no readable player, leaves it false.
    watch_.v.deathFailure = peer::readNumber(peer::find("FPSPlayer"), "hitPoints", hp) && hp < 1;
    watch_.v.failurePending = true;
    // The defeat banner comes after 1 second and the panel after settime, so settime should be
    // longer than that. Both calls are cancelled by name in OnRevived.
    invoke("play_defeat", 1);
    invoke("OnFailed", settime);
}

void GameManager::play_defeat() {
    showBanner(DefeatSign, Defeat);
}

// From here on a revival comes too late: resultPanelUp makes OnRevived return at once, and the
// failure is no longer pending.
void GameManager::OnFailed() {
    watch_.v.failurePending = false;
    set(DefeatSign, false);
    playRandom(MissionFailSound, "MissionFailSound");
    timeScale() = 0;
    resultPanelUp = true;
    watch_.v.heldScale = 0;
    ClearGamePlayUI();
    set(UiCanvas, false);
    set(Failedpanel, true);
    setSoundObjects(false);
    peer::call("InterstitialAdHandler", "ShowAd");
    restoreAutoFire();
}

void GameManager::OnTimesup() {
    timeScale() = 0;
    resultPanelUp = true;
    watch_.v.heldScale = 0;
    ClearGamePlayUI();
    set(Timeuppanel, true);
    playRandom(MissionFailSound, "MissionFailSound");
    restoreAutoFire();
}

void GameManager::suspendAutoFire() {
    // A negative value means nothing is saved. Checking it keeps the player's setting when this is
    // called twice; otherwise the second call would save the 0 written by the first.
    if (watch_.v.autoFireBefore < 0) watch_.v.autoFireBefore = keys::AutoShootingValue.get();
    keys::AutoShootingValue.set(0);
}

// A setting the player changed during the mission is theirs to keep.
void GameManager::restoreAutoFire() {
    if (watch_.v.autoFireBefore < 0) return;
    // With 1 saved and 0 still in force, 1 is put back. Any other current value was chosen in the
    // meantime and is left alone.
    if (keys::AutoShootingValue.get() == 0) keys::AutoShootingValue.set(watch_.v.autoFireBefore);
    watch_.v.autoFireBefore = -1;
}

// Leaving the scene any way at all ends the mission.
void GameManager::onDestroy() {
    // Does nothing if an ending has already restored the setting, because the saved value is
    // negative by then.
    restoreAutoFire();
}

// Undoes a death that is under way: it cancels the scheduled banner and panel, brings the player
// and weapon back, resets the defeat sign, stops its sound and clears the black screen. The player
// may be absent, in which case the steps that need it are skipped.
void GameManager::OnRevived() {
    Watch& w = watch_.v;
    if (resultPanelUp) return;  // the failure has already been shown: the panel's buttons decide
    cancelInvoke("play_defeat");
    cancelInvoke("OnFailed");
    w.failurePending = false;
    w.offerShown = false;
    Component* player = peer::find("FPSPlayer");
    // The player's own delayed call has to go as well, or it could still start the failure after
    // the revival.
    if (player) player->cancelInvoke("showfail");
    set(Fpsplayer, true);
    set(Fpsweapon, true);
    if (SceneObject* sign = DefeatSign.get()) {
        // The movement is stopped before the position is reset; a running tween would carry the
        // sign away again.
        Tweener::stop(*sign);
        if (w.homeSaved) sign->transform().setLocalPosition(w.defeatSignHome);
    }
    if (AudioSource* src = Source.get(); src && src->clip == Defeat) src->stop();
    // The death faded the screen to black: bring it back.
    if (SceneObject* fade = peer::readObject(player, "levelLoadFadeObj")) {
        // Any fade still running is stopped first, so that it does not work against the fade to
        // clear. That one ignores the time scale because the revive offer may have left the game
        // frozen.
        for (auto& c : fade->components())
            if (c->classInfo().isA("ScreenFade")) c->stopAllSequences();
        Tweener::fadeTo(*fade, {{"alpha", 0.f}, {"time", 1.f}, {"ignoretimescale", true}});
    }
    // The mission clock resumes only if no win is waiting, since OnSucessAfter has already
    // declared the time over.
    if (!w.successPending)
        if (TimeController* clock = TimeController::Instance.get()) clock->ResumeAfterRevival();
}

// ---- display ---------------------------------------------------------------------------------

void GameManager::ShowGamePlayUI() {
    set(pausedbt, true);
    set(gameplay, true);
    set(gamecontrol, true);
}

void GameManager::ClearGamePlayUI() {
    set(pausedbt, false);
    set(gameplay, false);
    set(gamecontrol, false);
}

void GameManager::OffFpsObjects() {
    set(FpsEffects, false);
    set(FpsCamera, false);
    set(Fpsweapon, false);
    set(Fpsplayer, false);
    setIfPresent(FpsCanvas, false);
    set(InputPaneL, false);
}

void GameManager::OnFpsObjects() {
    set(Fpsplayer, true);
    set(FpsEffects, true);
    set(FpsCamera, true);
    set(Fpsweapon, true);
    setIfPresent(FpsCanvas, true);
    set(InputPaneL, true);
}

void GameManager::fpsweapon_disable() {
    set(Fpsweapon, false);
}

// Runs as a sequence beside the mission and stages the intro of the few level indices listed; the
// others go straight to play. Indices count from 0, so case 2 announces Mission 03.
Sequence GameManager::startAnimation() {
    const Color white{1, 1, 1, 1};
    switch (LevelManegs::Levelindex) {
        case 0:
            OffFpsObjects();
            require(MissionStatement, "MissionStatement").text = "Mission 01";
            require(MissionStatement, "MissionStatement").color = white;
            break;
        case 1:
            OffFpsObjects();
            setIfPresent(AnimCamera, false);
            OnFpsObjects();
            break;
        case 2:
            setIfPresent(AnimCamera, true);
            OffFpsObjects();
            // AnimCamera may be absent, but one that is present must carry an animator.
            if (SceneObject* cam = AnimCamera.get())
                require(Ref<Animator>(cam->getComponent<Animator>()), "the animator of AnimCamera")
                    .setTrigger("Level03");
            require(MissionStatement, "MissionStatement").text = "Mission 03 : Suicide Bomber";
            require(MissionStatement, "MissionStatement").color = white;
            break;
        case 9: {
            set(InputPaneL, false);
            // The setting is stored and then put to 0 for this mission. The endings and onDestroy
            // give it back, so every way out of the level is covered.
            suspendAutoFire();
            co_await waitSeconds(8);
            setIfPresent(AnimCamera, true);
            OffFpsObjects();
            Text& statement = require(MissionStatement, "MissionStatement");
            require(Ref<Typing>(statement.getComponent<Typing>()), "the typewriter of MissionStatement")
                .Typer("Mission 10:\t Danger!..Be careful, these enemies can throw Grenades on you!..", 2);
            break;
        }
        default:
            break;
    }
    co_await waitSeconds(0);
}

// ---- panels' buttons -------------------------------------------------------------------------

void GameManager::OnPause() {
    set(UiCanvas, false);
    ClearGamePlayUI();
    set(Pausedpanel, true);
    setSoundObjects(false);
    click();
    // Pausing leaves resultPanelUp false, so holdFrozen does not interfere and OnResume can simply
    // set the scale back to 1.
    timeScale() = 0;
}

void GameManager::OnResume() {
    click();
    timeScale() = 1;
    ShowGamePlayUI();
    set(Pausedpanel, false);
    set(UiCanvas, true);
    setSoundObjects(true);
    peer::call("InterstitialAdHandler", "ShowAd");
}

void GameManager::OnRestart() {
    click();
    // Cleared before the scale is raised: while it is true, holdFrozen would put the panel's scale
    // back on its next pass.
    resultPanelUp = false;
    timeScale() = 1;
    Engine::get().loadScene(Engine::get().activeBuildIndex());
}

void GameManager::OnMainMenu() {
    click();
    resultPanelUp = false;
    timeScale() = 1;
    Engine::get().loadScene("LobbyScene");
}

void GameManager::OnNext() {
    click();
    resultPanelUp = false;
    timeScale() = 1;
    if (lastStoryMission()) {
        // No mission follows the last one: back to the lobby's story screen.
        MainMenuScript::PanelOnStart = kStoryPanel;
        Engine::get().loadScene("LobbyScene");
        peer::call("InterstitialAdHandler", "ShowAd");
        return;
    }
    // The index is raised first because the scene choice and the unlock check below both refer to
    // the new level. Going from 23 to 24 thus moves on to the next map scene.
    LevelManegs::Levelindex += 1;
    startSequence("SceneLoading", SceneLoading(sceneForLevel(LevelManegs::Levelindex)));
    // Unlock counts levels while Levelindex starts at 0, hence the + 1. Entering index 5 with 5
    // unlocked gives 6; with 8 unlocked nothing changes. It grows by one at a time, even when it
    // lags further behind.
    if (keys::Unlock.get() < LevelManegs::Levelindex + 1) keys::Unlock.set(keys::Unlock.get() + 1);
    peer::call("InterstitialAdHandler", "ShowAd");
}

// With 10 missions, index 9 is the last, as 9 + 1 reaches 10. Survival and normal mode never count
// as finished here, nor does a story scene without an ObjectivesHandler.
bool GameManager::lastStoryMission() {
    if (!LevelSelectionScript::StoryMode || LevelSelectionScript::SurvivalMode) return false;
    const ObjectivesHandler* oh = ObjectivesHandler::instance.get();
    return oh && LevelManegs::Levelindex + 1 >= static_cast<int>(oh->AllMissions.size());
}

// Waits frame by frame until the load is done or has failed, and ends at once if no load could be
// started.
Sequence GameManager::SceneLoading(int buildIndex) {
    auto load = Engine::get().loadSceneAsync(buildIndex);
    if (!load) co_return;
    while (!load->isDone && !load->failed) co_await nextFrame();
}

void GameManager::showMissionDescription() {
    timeScale() = 0;
    set(Missionpanel, true);
}

void GameManager::OnMissionStart() {
    click();
    set(Missionpanel, false);
    ShowGamePlayUI();
    timeScale() = 1;
}

void GameManager::OnGunSelection() {
    set(InputPaneL, false);
    set(FpsCamera, false);
    set(GunsCanvas, true);
    timeScale() = 0;
}

void GameManager::DoubleCoins() {
    // The flag is stored before the ad is requested, so it is already in place when the ad's
    // answer arrives.
    keys::TwoX.set(1);
    peer::call("RewardedAdHandler", "ShowAd");
}

void GameManager::set_slidervalue() {
    Slider& slider = require(Slidder, "Slidder");
    slider.setValue(keys::SliderValue.get() / 0.2f);
    Temp = slider.value() * 0.2f;
    Temp2 = Temp * 0.25f * 100;
    require(Slidervalue, "Slidervalue").text = decimal(Temp2);
}

// The reverse path, from slider to stored setting. The factor 0.2 must match the one in
// set_slidervalue, or the slider would come back at another position.
void GameManager::SliderValueFunction() {
    Temp = require(Slidder, "Slidder").value() * 0.2f;
    keys::SliderValue.set(Temp);
    Temp2 = Temp * 0.25f * 100;
    require(Slidervalue, "Slidervalue").text = decimal(Temp2);
}

// ---- sounds and icons ------------------------------------------------------------------------

void GameManager::TurnOnGamePlaysound() {
    if (!LevelSelectionScript::StoryMode && LevelManegs::Levelindex == 0)
        playRandom(ReadySound, "ReadySound");
}

void GameManager::PlayMockingSounds() {
    invoke("playmks", 0.4);
}

void GameManager::playmks() {
    const int n = static_cast<int>(MockingSound.size());
    // Draws from index 3 on, so the first three clips are never chosen here and the list needs at
    // least four.
    const AudioClip& clip = requireAt(MockingSound, static_cast<size_t>(Random::range(3, n)), "MockingSound");
    own().playOneShot(clip);
}

void GameManager::flashIcon(const std::string& sprite, float delay) {
    Image& icon = require(MockingImage, "MockingImage");
    icon.sprite = sprite;
    icon.color = Color{1, 1, 1, 1};
    // The callback outlives this function, so it holds a Ref and checks it on each step, in case
    // the image is gone before the fade ends.
    Ref<Image> keep(&icon);
    Tweener::valueTo(
        icon.object(),
        {{"from", 1.f}, {"to", 0.f}, {"time", 0.7f}, {"delay", delay}, {"onupdate", [keep](float a) {
                                                                            if (Image* i = keep.get())
                                                                                i->color.a = a;
                                                                        }}});
}

// The taunt for the k-th kill; past the last taunt (a long survival) they come round again.
void GameManager::playmksfirst() {
    const int k = peer::kills();
    // A count below 1 has to be turned away before the cast to an unsigned index, where -1 would
    // become a huge number.
    if (k < 1 || MockingSprite.empty() || MockingSound.empty()) return;
    const size_t i = static_cast<size_t>(k - 1);
    // Icon and sound wrap around separately, as the lists may differ in length. On the 7th kill i
    // is 6: five sprites give index 1, four sounds give index 2.
    flashIcon(MockingSprite[i % MockingSprite.size()], 0.4f);
    own().playOneShot(MockingSound[i % MockingSound.size()]);
}

void GameManager::PlayHealthSprite() {
    flashIcon(Health, 0.5f);
}

void GameManager::PlayGunSprite() {
    flashIcon(Gun, 0.5f);
}

void GameManager::PlayReloadingSounds(float reloadtime) {
    Image& back = require(ReloadBackgroud, "ReloadBackgroud");
    Image& fore = require(Reloadforeground, "Reloadforeground");
    back.object().setActive(true);
    fore.object().setActive(true);
    // Emptied before the tween starts, so the ring does not show the full circle left by the
    // previous reload.
    fore.setFillAmount(0);
    Ref<Image> keep(&fore);
    // The ring fills over exactly the weapon's reload time. It is hidden by offReloading when the
    // weapon reports the end, not by the tween.
    Tweener::valueTo(fore.object(),
                     {{"from", 0.f}, {"to", 1.f}, {"time", reloadtime}, {"onupdate", [keep](float f) {
                                                                             if (Image* i = keep.get())
                                                                                 i->setFillAmount(f);
                                                                         }}});
    playRandom(ReloadingSound, "ReloadingSound");
}

void GameManager::offReloading() {
    require(ReloadBackgroud, "ReloadBackgroud").object().setActive(false);
    require(Reloadforeground, "Reloadforeground").object().setActive(false);
}

void GameManager::PlayExplosionSound() {
    own().playOneShot(Explosion);
}

}  // namespace fo
