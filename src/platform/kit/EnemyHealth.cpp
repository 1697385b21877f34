/*
 * Works out an enemy's hit points from the level being played and gives them to its damage
 * receiver on creation. The level index, story flag and map index each come from a hook when one
 * is set, else from a static field of a game class found by name. healthFor combines the three,
 * and onCreate writes the result as both current and maximum hit points.
 */
#include "platform/kit/EnemyHealth.h"

#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/DamageReceiver.h"

namespace fo {

FO_DEFINE(EnemyHealth, FO_FIELD(receiver), FO_FIELD(health))

namespace {
// A process-wide field of a game class, by name; fallback when the class or field is not there.
template <class T>
T processField(std::string_view cls, std::string_view name, T fallback) {
    const ClassInfo* info = ClassRegistry::find(cls);
    const FieldInfo* f = info ? info->field(name) : nullptr;
    if (!f || !f->isStatic || !f->addr || !f->type || !f->type->get) return fallback;
    const Value v = f->type->get(f->addr(nullptr));
    // The type must match exactly: a value held as another type gives the fallback too.
    if (const T* t = std::get_if<T>(&v)) return *t;
    return fallback;
}
}  // namespace

int EnemyHealth::levelIndex() {
    if (levelIndexHook) return levelIndexHook();
    return processField<int>("LevelManegs", "Levelindex", 0);
}

bool EnemyHealth::storyMode() {
    if (storyModeHook) return storyModeHook();
    return processField<bool>("LevelSelectionScript", "StoryMode", false);
}

int EnemyHealth::environmentIndex() {
    if (environmentIndexHook) return environmentIndexHook();
    int perMap = processField<int>("LevelManegs", "TotalLevels", 24);
    // Keeps the divisor above 0; with 24 levels per map, level 30 is on map 30 / 24 = 1.
    if (perMap <= 0) perMap = 24;
    return levelIndex() / perMap;
}

float EnemyHealth::healthFor(int level, bool story, int env) {
    if (level < 0 || env < 0) {
        Log::line("EnemyHealth: a negative level or map index counts as 0");
        level = std::max(level, 0);
        env = std::max(env, 0);
    }
    // Level 30 on map 1 counts as 30 / 2 = 15 and gives 9 × 15 + 50 = 185; in story mode it gives
    // 320.
    const int l = story ? level : level / (env + 1);
    return 9.f * static_cast<float>(l) + 50.f;
}

void EnemyHealth::onCreate() {
    if (!receiver) receiver = getComponent<DamageReceiver>();
    if (!receiver) receiver = &object().addComponent<DamageReceiver>();
    health = healthFor(levelIndex(), storyMode(), environmentIndex());
    receiver->hitPoints = receiver->maxHitPoints = health;
}

}  // namespace fo
