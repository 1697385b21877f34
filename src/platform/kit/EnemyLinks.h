#pragma once
// Reaching the game's own components by name from the enemy side of the kit: the player's damage
// entry, the mission controllers' operations and fields, the player's explosion effects.
#include <span>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Value.h"

namespace fo {

class ImpactEffects;

namespace enemylinks {

// The object tagged "Player", or null.
SceneObject* player();
// The first component on o or one of its parents with an "ApplyDamage(float, object, bool)" operation.
Component* damageEntry(SceneObject& o);
// ApplyDamage(damage, attacker, melee) on o's damage entry; false when it has none.
bool applyDamage(SceneObject& o, float damage, SceneObject* attacker, bool melee);
// The nearest component of the class (by name) on o or a parent.
Component* inParents(SceneObject& o, std::string_view className);
// Calls op on the first live component of the class; false (silently) when there is none.
bool callFirst(std::string_view className, std::string_view op, std::span<const Value> args = {});
// Whether o's damage entry reads as down (its "hitPoints" at or below 0); false without one.
bool isDown(SceneObject& o);
// A reference field of a component read by name; null when it has no such field.
Object* refField(Component& c, std::string_view field);
// Writes a field by name; false when it has no such field or the value does not fit.
bool setField(Component& c, std::string_view field, const Value& v);
// The explosion effects of the player: through the main camera's rig, else on the tagged player.
ImpactEffects* playerEffects();

}  // namespace enemylinks
}  // namespace fo
