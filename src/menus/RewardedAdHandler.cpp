#include "menus/RewardedAdHandler.h"

#include "menus/AdRetry.h"
#include "menus/LevelSelection.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "state/Keys.h"
#include "state/SceneNames.h"

namespace fo {

FO_DEFINE(RewardedAdHandler, FO_FIELD(_androidAdUnitId), FO_FIELD(_iOSAdUnitId), FO_FIELD(_adUnitId),
          FO_FIELD(isHealthkit), FO_FIELD(isGrenadekit), FO_FIELD(isKitPack), FO_FIELD(isCOinsPack),
          FO_FIELD(isMG), FO_FIELD(isAK), FO_FIELD(isSniper), FO_FIELD(CoinsAmount), FO_STATIC(instance),
          FO_OP(LoadAd), FO_OP(ShowAd))

namespace {

// Markers no screen sets any more; a completed video still clears them.

// Clears a pending marker; true when it was pending.
bool take(const keys::IntKey& marker) {
    if (marker.get() != 1) return false;
    marker.set(0);
    return true;
}

void addCoins(int amount) {
    keys::TotalEarning.add(amount, 0);
}

// The player, the mission controller, its clock and the character screen belong to the mission and
// shop screens; a video reaches them by their class and field names, as the scene's controls do.
Component* slotOf(std::string_view className, std::string_view slot) {
    const ClassInfo* info = ClassRegistry::find(className);
    const FieldInfo* f = info ? info->field(slot) : nullptr;
    if (!f || !f->isStatic || !f->addr || f->type->kind != Kind::Ref) return nullptr;
    return dynamic_cast<Component*>(f->type->refTarget(f->addr(nullptr)));
}

Value readField(Component& c, std::string_view name) {
    const FieldInfo* f = c.classInfo().field(name);
    if (!f) return {};
    void* owner = static_cast<Object*>(&c);
    if (f->propGet) return f->propGet(owner);
    if (f->addr && f->type->get) return f->type->get(f->addr(owner));
    return {};
}

void writeField(Component& c, std::string_view name, const Value& v) {
    const FieldInfo* f = c.classInfo().field(name);
    void* owner = static_cast<Object*>(&c);
    bool ok = false;
    if (f && f->propSet)
        ok = f->propSet(owner, v);
    else if (f && f->addr && f->type->set)
        ok = f->type->set(f->addr(owner), v);
    if (!ok)
        Log::line("rewarded video: " + c.classInfo().name + " has no field " + std::string(name) + " to set");
}

void addToField(Component& c, std::string_view name, int amount) {
    Value v = readField(c, name);
    if (auto f = std::get_if<float>(&v))
        writeField(c, name, *f + static_cast<float>(amount));
    else if (auto i = std::get_if<int>(&v))
        writeField(c, name, *i + amount);
    else
        writeField(c, name, amount);  // logs that the field is not there
}

void showReferenced(Component& c, std::string_view name, bool on) {
    Value v = readField(c, name);
    auto r = std::get_if<Ref<Object>>(&v);
    Object* o = r ? r->get() : nullptr;
    if (auto so = dynamic_cast<SceneObject*>(o))
        so->setActive(on);
    else if (auto comp = dynamic_cast<Component*>(o))
        comp->object().setActive(on);
}

}  // namespace

void RewardedAdHandler::onCreate() {
    instance = this;
    // Every platform plays the same rewarded placement.
    _adUnitId = _androidAdUnitId;
}

void RewardedAdHandler::onStart() {
    LoadAd();
}

void RewardedAdHandler::LoadAd() {
    Log::line("Loading Ad: " + _adUnitId);
    AdService::get().load(_adUnitId, this);
}

void RewardedAdHandler::ShowAd() {
    AdService::get().show(_adUnitId, this);
}

void RewardedAdHandler::onAdLoaded(const std::string& placement) {
    Log::line("Ad Loaded: " + placement);
}

void RewardedAdHandler::onAdFailedToLoad(const std::string& placement, AdError error,
                                         const std::string& message) {
    Log::line("Error loading Ad Unit " + placement + ": " + adErrorName(error) + " - " + message);
    retryLoadLater(*this);
}

// A video that could not be shown pays nothing and leaves every marker pending; another is loaded.
void RewardedAdHandler::onShowFailure(const std::string& placement, AdError error,
                                      const std::string& message) {
    Log::line("Error showing Ad Unit " + placement + ": " + adErrorName(error) + " - " + message);
    retryLoadLater(*this);
}

void RewardedAdHandler::onShowComplete(const std::string& placement, AdCompletion state) {
    if (placement == _adUnitId && state == AdCompletion::Completed) payPendingRewards();
    LoadAd();
}

// Pays, in this order, every reward whose marker is set. The handler does not know who asked: a
// skipped video's reward waits for the next completed one.
void RewardedAdHandler::payPendingRewards() {
    Log::line("Rewarded video completed");
    if (take(keys::FreeCoins)) addCoins(1000);
    if (take(keys::FreeCoins1)) {
        addCoins(1000);
        Engine::get().loadScene(scenes::kVehicles);  // switches next frame: the rest is still paid
    }
    if (take(keys::TwoX)) addCoins(200);
    if (take(keys::LevelAd)) addCoins(1000);
    take(keys::SkipAd);
    take(keys::RentAd);
    if (take(keys::RentCarFromCarSelection)) {
        auto shops = Engine::get().findComponentsByClass("BusManager");
        if (!shops.empty())
            Engine::get().guard(shops.front(), "RentCarSuccessully",
                                [&] { shops.front()->call("RentCarSuccessully"); });
    }
    Engine::get().guard(this, "revive", [&] { revivePlayer(); });
    if (isCOinsPack) {
        addCoins(CoinsAmount);
        isCOinsPack = false;
    }
    if (isHealthkit) {
        keys::FirstAidKit.add(5);
        isHealthkit = false;
    }
    if (isGrenadekit) {
        keys::GrenadeAmmo.add(5);
        isGrenadekit = false;
    }
    if (isKitPack) {
        keys::FirstAidKit.add(5);
        keys::GrenadeAmmo.add(5);
        isKitPack = false;
    }
    // Weapons once granted stay on offer.
    if (isMG) keys::Machinegun.set(1);
    if (isAK) keys::Ak47.set(1);
    if (isSniper) keys::Sniper.set(1);
    Log::line("Rewarded Completed");
    if (take(keys::OnButton)) payFreeCash();
}

// The level panel's free cash: paid by the panel while it is there, so its label shows it at once.
void RewardedAdHandler::payFreeCash() {
    if (LevelSelection* panel = LevelSelection::instance.get())
        panel->FreeCash();
    else
        addCoins(100);
}

// The revival offer asked for this video: the player is back with 500 health and 100 s more.
void RewardedAdHandler::revivePlayer() {
    Component* player = slotOf("FPSPlayer", "instance");
    bool asked = false;
    if (!player || !valueToBool(readField(*player, "Do_Revive"), asked) || !asked) return;
    Engine::get().clock().timeScale = 1;
    writeField(*player, "hitPoints", 500);
    player->call("ShowHealthNow");
    if (Component* mission = slotOf("GameManager", "instance")) {
        showReferenced(*mission, "UiCanvas", true);
        mission->call("ShowGamePlayUI");
        showReferenced(*mission, "Revive_Panel", false);
    }
    // The 100 s more are allowed time too, so the time spent the panels show stays what was played.
    if (Component* clock = slotOf("TimeController", "Instance")) {
        addToField(*clock, "timeToCompleteLevel", 100);
        addToField(*clock, "TotalTime", 100);
    }
    writeField(*player, "Do_Revive", false);
}

}  // namespace fo
