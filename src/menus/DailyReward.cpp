#include "menus/DailyReward.h"

#include <algorithm>

#include "menus/CoinLabel.h"
#include "menus/ShopCatalogue.h"
#include "menus/bubbleEffectBig.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "state/Keys.h"

namespace fo {

FO_DEFINE(DailyReward, FO_FIELD(RewardPanel), FO_FIELD(soldiers), FO_FIELD(RewardBtn), FO_FIELD(ClaimBtn),
          FO_FIELD(AnimAtor), FO_FIELD(TodayIndex), FO_FIELD(TotalDays), FO_OP(ClaimTodaysReward),
          FO_OP(CloseCalendar), FO_OP(OpenCalendar), FO_OP(SetStartingDate), FO_OP(CheckifAvailableReward),
          FO_OP(Rewardsperday), FO_STATIC_OP(GetDaysPassed), FO_OP(AfterClaimedRewrd))

namespace {

constexpr int kLastDay = 15;  // its claim finishes the calendar, however many days it shows
constexpr double kSecondsPerDay = 24 * 60 * 60;

void setPulse(SceneObject& o, bool on) {
    // A button without the effect is left as it is, while a missing child in showChild below is a
    // fault.
    if (auto* pulse = o.getComponent<bubbleEffectBig>()) pulse->setEnabled(on);
}

void showChild(SceneObject& o, const char* child, bool on) {
    SceneObject* c = o.findChild(child);
    if (!c) throw FaultError("day button \"" + o.name + "\" has no child \"" + child + "\"");
    c->setActive(on);
}

void addCoins(int amount) {
    keys::TotalEarning.add(amount, 0);
}

// Rewards that open maps and levels only ever raise the player's progress.
void raise(const keys::IntKey& key, int value) {
    // With 25 stored, a value of 19 changes nothing; with 10 stored, it becomes 19.
    key.set(std::max(key.get(), value));
}

void raise(const keys::IntKeyFamily& family, int n, int value) {
    family.set(n, std::max(family.get(n), value));
}

// The lobby's coin labels belong to the lobby controller; they are reached by its class and field
// names, as the scene's controls reach it.
Text* lobbyLabel(std::string_view field) {
    // Finds the controller through its static instance field, then the label through the named
    // field on it. Each step that fails gives nullptr, and AfterClaimedRewrd then skips that
    // label.
    const ClassInfo* info = ClassRegistry::find("MainMenuScript");
    const FieldInfo* slot = info ? info->field("instance") : nullptr;
    if (!slot || !slot->isStatic || !slot->addr || slot->type->kind != Kind::Ref) return nullptr;
    // A static field has the same address for every object, so null is passed here; the field read
    // further down needs the live controller.
    auto* lobby = dynamic_cast<Component*>(slot->type->refTarget(slot->addr(nullptr)));
    const FieldInfo* f = lobby ? lobby->classInfo().field(field) : nullptr;
    if (!f || !f->addr || f->type->kind != Kind::Ref) return nullptr;
    Object* target = f->type->refTarget(f->addr(static_cast<Object*>(lobby)));
    // The field may hold the text itself or a scene object that carries one.
    if (auto* text = dynamic_cast<Text*>(target)) return text;
    if (auto* o = dynamic_cast<SceneObject*>(target)) return o->getComponent<Text>();
    return nullptr;
}

}  // namespace

void DailyReward::onStart() {
    // Has to come first: it fills startDate, from which the check below counts.
    SetStartingDate();
    if (keys::RewardCollectDay.get(kLastDay) == 1) {
        showCalendar(false);
        return;
    }
    CheckifAvailableReward();
}

void DailyReward::SetStartingDate() {
    if (!keys::DayInitialized.exists()) {
        // The very first start offers day 0.
        startDate = WallClock::now();
        // Stored at once, so the next start finds the key and reads the date back instead of
        // offering day 0 again.
        keys::DayInitialized.set(WallClock::format(startDate));
        showCalendar(true);
        SceneObject& first = dayButton(0);
        setPulse(first, true);
        showChild(first, "Glow", true);
        showChild(first, "Tick", false);
        return;
    }
    std::string stored = keys::DayInitialized.get();
    if (!WallClock::parse(stored, startDate)) {
        // A moment the calendar cannot read back counts from now: the claimed days stay, and the
        // next day comes a whole day later.
        startDate = WallClock::now();
        keys::DayInitialized.set(WallClock::format(startDate));
        Log::line("daily reward: \"" + stored + "\" is not a date and time; the calendar counts from now");
    }
}

// Whole days since the current day was offered; a clock set back gives 0 or less.
int DailyReward::GetDaysPassed() {
    today = WallClock::now();
    // The cast drops the fraction: 23 hours give 0 and 47 hours give 1.
    return static_cast<int>(std::difftime(today, startDate) / kSecondsPerDay);
}

void DailyReward::CheckifAvailableReward() {
    if (keys::RewardCollectDay.get(0) == 1) showChild(dayButton(0), "Tick", true);
    // Starts at 1 because day 0 is offered by SetStartingDate, without a wait.
    for (int d = 1; d < TotalDays; ++d) {
        if (keys::RewardCollectDay.get(d) == 1) {
            showChild(dayButton(d), "Tick", true);
            continue;
        }
        // Offers at most one day per start: five days away still bring only the first unclaimed
        // one. With less than a day gone, the loop runs on to tick later claimed days and hides
        // the calendar only if day 0 is claimed; on the very first start day 0 is still open, so
        // its panel has to stay up.
        if (GetDaysPassed() >= 1) {
            offer(d);
            return;
        }
        // Nothing new yet.
        if (keys::RewardCollectDay.get(0) == 1) showCalendar(false);
    }
}

void DailyReward::offer(int day) {
    // Tells ClaimTodaysReward which day to mark and pay.
    TodayIndex = day;
    showCalendar(true);
    SceneObject& b = dayButton(day);
    setPulse(b, true);
    showChild(b, "Glow", true);
    // The next day counts from this offer, not from the claim.
    startDate = WallClock::now();
    // Written to the key as well, since startDate itself is lost when the program ends.
    keys::DayInitialized.set(WallClock::format(startDate));
}

void DailyReward::ClaimTodaysReward() {
    const int t = TodayIndex;
    // Checked before dayButton casts the day to an unsigned index, where -1 would become a huge
    // number.
    if (t < 0) {
        Log::line("daily reward: day " + std::to_string(t) + " cannot be claimed");
        return;
    }
    // The claim and its reward are stored before the buttons are touched, so a fault over a
    // missing "Glow" or "Tick" child comes after both.
    keys::RewardCollectDay.set(t, 1);
    Rewardsperday(t);
    SceneObject& b = dayButton(t);
    setPulse(b, false);
    showChild(b, "Glow", false);
    showChild(b, "Tick", true);
    // One claim per offer: the button stays off until the lobby loads again.
    Button& claim = require(ClaimBtn, "ClaimBtn");
    claim.interactable = false;
    setPulse(claim.object(), false);
    require(AnimAtor, "AnimAtor").setEnabled(true);
    // The method is named by a string, so renaming it means changing this text too.
    invoke("AfterClaimedRewrd", 3);
}

void DailyReward::Rewardsperday(int Day) {
    switch (Day) {
        case 0:
            addCoins(450);
            break;
        case 1:
            raise(keys::AvailMissions, 1);
            break;
        case 2:
            raise(keys::AvailMissions, 2);
            break;
        case 3:
            keys::Mp5.set(1);
            break;
        case 4:
            addCoins(900);
            break;
        case 5:
            keys::Hmg.set(1);
            break;
        case 6:
            addCoins(1500);
            break;
        case 7:
            keys::FirstAidKit.add(5);
            break;
        case 8:
            addCoins(2000);
            break;
        case 9:
        case 14:
        case 15:
            addCoins(2500);
            break;
        case 10:
            keys::FirstAidKit.add(10);
            break;
        case 11:
            for (const catalogue::ShopWeapon& w : catalogue::kShopWeapons)
                if (w.key) w.key->set(1);
            for (const keys::IntKey* k : {&keys::Uzi, &keys::M16, &keys::Ump45}) k->set(1);
            break;
        case 12:
            keys::FirstAidKit.add(15);
            break;
        case 13:
            for (int n = 1; n <= 4; ++n) raise(keys::AvailMissionsN, n, n);
            raise(keys::LeveliNDEX, 9);
            raise(keys::LeveliNDEXtwo, 19);
            raise(keys::LeveliNDEXthree, 29);
            raise(keys::LeveliNDEXfour, 44);
            break;
        default:
            break;
    }
}

void DailyReward::AfterClaimedRewrd() {
    // Read once, after the reward was added, so both labels show the same new balance.
    const std::string balance = balanceLabel();
    for (const char* label : {"EarningText", "GunPanelEarningText"})
        if (Text* t = lobbyLabel(label)) t->text = balance;
    showCalendar(false);
}

void DailyReward::CloseCalendar() {
    showCalendar(false);
}

// Seen again from the lobby: the days claimed so far, and today's offer while it is unclaimed.
void DailyReward::OpenCalendar() {
    showCalendar(true);
}

SceneObject& DailyReward::dayButton(int day) {
    return require(requireAt(RewardBtn, static_cast<size_t>(day), "RewardBtn"), "a RewardBtn entry").object();
}

// The panel and the soldiers are opposites: showing one hides the other.
void DailyReward::showCalendar(bool on) {
    require(RewardPanel, "RewardPanel").setActive(on);
    require(soldiers, "soldiers").setActive(!on);
}

}  // namespace fo
