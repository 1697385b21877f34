#pragma once
// What the engine's kits need to know of the game, set by the game as it starts. Each hook is empty
// until then, and a kit without one falls back to what it can find by itself.
#include <functional>
#include <string_view>

namespace fo {

class Component;
class SceneObject;

struct GameHooks {
    // The player the mission names; enemies take it as their target before the one tagged "Player".
    static inline std::function<SceneObject*()> missionPlayer;
    // The vehicle `o` belongs to, which a shot or a blast stops; nullptr for none.
    static inline std::function<Component*(SceneObject& o)> vehicleOf;
    // The walking character on `o` that ladders carry and mines hurt; nullptr for none.
    static inline std::function<Component*(SceneObject& o)> walkerOf;
    // The level's engagement signal the dog controls follow: an enemy holds the player in range.
    static inline std::function<void(bool engaged)> engagement;
    // The starting health of an enemy made now, from the level being played.
    static inline std::function<float()> enemyStartHealth;
    // The inventory slot of the weapon the player chose in the shop.
    static inline std::function<int()> shopWeaponSlot;
    // The store key that keeps the first- or third-person view; empty: the view is not kept.
    static inline std::string_view viewStoreKey;
};

}  // namespace fo
