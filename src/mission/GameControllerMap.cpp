/*
 * Runs a kill-count level on one of several maps. onStart switches the map on, places the player
 * and sends the first wave; after that each On_Kill brings one replacement until total_enemies
 * have been spawned, and the kill that reaches the total starts the victory sequence.
 * Spawn_Manager decides how many enemies to ask for, Spawn_Enemy picks the waypoints and spawnAt
 * puts an enemy there. current_enemies counts the enemies spawned so far, not those alive.
 */
#include "mission/GameControllerMap.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "menus/LevelSelectionScript.h"
#include "mission/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/kit/NpcBrain.h"
#include "platform/render/Render.h"
#include "platform/tween/Tweener.h"
#include "state/LevelManegs.h"
#include "state/Levels.h"

namespace fo {

FO_DEFINE(GameControllerMap, FO_STATIC(instance), FO_FIELD(All_Environment), FO_FIELD(Player),
          FO_FIELD(EnemyCounter), FO_FIELD(EnemyAnimation), FO_FIELD(AnimCamera), FO_FIELD(current_enemies),
          FO_FIELD(kill_enemies), FO_FIELD(total_enemies), FO_FIELD(first_spawning), FO_FIELD(SpawnPoints),
          FO_FIELD(LevelEnemies), FO_STATIC_OP(Get_EnvIndex), FO_STATIC_OP(Get_totalEnemies),
          FO_STATIC_OP(enemyStartHealth), FO_OP(On_Kill), FO_OP(Spawn_Manager), FO_OP(Spawn_Enemy),
          FO_OP(Set_playerPosition), FO_OP(updatetext), FO_OP(startenemyanimation))

int GameControllerMap::Get_EnvIndex() {
    return levels::mapOf(LevelManegs::Levelindex);
}

int GameControllerMap::Get_totalEnemies() {
    return levels::level(LevelManegs::Levelindex).kills;
}

int GameControllerMap::enemyStartHealthFor(int levelIndex, bool storyMode) {
    return levels::enemyHealthFor(levelIndex, storyMode);
}

int GameControllerMap::enemyStartHealth() {
    return enemyStartHealthFor(LevelManegs::Levelindex, LevelSelectionScript::StoryMode);
}

float GameControllerMap::Distance(const Transform& from, const Transform& to) {
    const Vec3 d = from.position() - to.position();
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

void GameControllerMap::onCreate() {
    instance = this;
}

void GameControllerMap::onStart() {
    // The mission controller is needed just when the scene left one of these two unset.
    if (!Player || !EnemyCounter) {
        GameManager& gm = require(GameManager::instance, "the mission controller");
        if (!Player) Player = gm.Fpsplayer;
        if (!EnemyCounter) EnemyCounter = gm.TotalEnemyCount;
    }
    Environment& e = env();
    require(e.Map, "the map of environment " + e.Name).setActive(true);
    total_enemies = Get_totalEnemies();
    Set_playerPosition();
    // Both slots begin on this object's own transform with neither marked latest, so the first
    // single spawn goes into slot 0.
    for (SpawnData& s : SpawnPoints) s = SpawnData{.Have = false, .Datapoint = &transform()};
    kill_enemies = 0;
    current_enemies = 0;
    require(EnemyCounter, "EnemyCounter").text =
        std::to_string(kill_enemies) + " / " + std::to_string(total_enemies);
    // Comes last because spawning measures distances from the player's start position and adds to
    // the counters reset above.
    Spawn_Manager();
}

void GameControllerMap::Spawn_Manager() {
    if (!first_spawning) {
        first_spawning = true;
        // With a total of 10 and a first wave of 4 fully placed, four enemies appear at once, each
        // of the first six kills adds one, and the tenth kill wins. The min keeps a wave larger
        // than the total from overshooting it.
        Spawn_Enemy(std::min(total_enemies, levels::level(LevelManegs::Levelindex).firstWave));
        sendScout();
    } else if (current_enemies < total_enemies) {
        Spawn_Enemy(1);
    }
}

void GameControllerMap::sendScout() {
    const SceneObject* p = Player.get();
    if (!p) return;
    const Vec3 at = p->transform().position();
    NpcBrain* scout = nullptr;
    float nearest = 0;
    for (NpcBrain* b : Engine::get().findObjectsOfType<NpcBrain>()) {
        // Skips brains that don't engage or shoot, faction 1 and the dead. Squared distances are
        // enough to find the nearest, and the scout is alerted to where the player stands now.
        if (!b->engages || !b->shoots || b->factionNum == 1 || !b->alive()) continue;
        const float d = (b->transform().position() - at).sqrMagnitude();
        if (!scout || d < nearest) {
            scout = b;
            nearest = d;
        }
    }
    if (scout) scout->alertTo(at);
}

void GameControllerMap::Spawn_Enemy(int amount) {
    Environment& e = env();
    WaypointPath& w = require(e.Enemy_path, "the enemy path of environment " + e.Name);
    const int n = w.count();
    if (n == 0 || amount <= 0) {
        Log::line("GameControllerMap: environment " + e.Name + " has no enemy waypoints; nothing spawned");
        return;
    }
    const Transform& me = player().transform();
    auto nameOf = [](const SpawnData& s) -> const std::string* {
        Transform* t = s.Datapoint.get();
        return t ? &t->object().name : nullptr;
    };
    int placed = 0;
    // Waypoints are drawn at random, so the tries are capped at twice their number to keep the
    // loop finite when few or none qualify. A wave may therefore come out smaller than asked;
    // later kills still bring the remaining enemies one by one.
    for (int attempt = 0; attempt < 2 * n && placed < amount; ++attempt) {
        Transform& p = w.waypoint(Random::range(0, n));
        if (!(Distance(p, me) > e.spawn_Distance)) continue;
        if (amount > 1) {
            // A wave remembers its second and third placements, and both slots stay on the
            // second's point if there is no third. Wave enemies may share a waypoint, as the
            // recent points aren't checked here.
            if (placed == 1) {
                SpawnPoints[0] = SpawnData{.Have = true, .Datapoint = &p};
                SpawnPoints[1] = SpawnData{.Have = false, .Datapoint = &p};
            } else if (placed == 2) {
                SpawnPoints[1] = SpawnData{.Have = true, .Datapoint = &p};
                SpawnPoints[0].Have = false;
            }
        } else {
            const std::string* a = nameOf(SpawnPoints[0]);
            const std::string* b = nameOf(SpawnPoints[1]);
            // A single spawn avoids both remembered points, compared by object name, so waypoints
            // with the same name count as one.
            if ((a && *a == p.object().name) || (b && *b == p.object().name)) continue;
            // The new point replaces the older slot, the one without Have. With A in slot 0 and B
            // the latest in slot 1, a spawn at C gives C and B with C the latest, and the next
            // spawn replaces B.
            if (!SpawnPoints[0].Have) {
                SpawnPoints[0] = SpawnData{.Have = true, .Datapoint = &p};
                SpawnPoints[1].Have = false;
            } else if (!SpawnPoints[1].Have) {
                SpawnPoints[1] = SpawnData{.Have = true, .Datapoint = &p};
                SpawnPoints[0].Have = false;
            } else {
                continue;
            }
        }
        spawnAt(e, p);
        ++placed;
    }
    if (placed > 0) return;
    // No waypoint qualified: the level must still reach its count.
    Transform& p = w.waypoint(Random::range(0, n));
    // This draw ignores both the distance and the recent points, and places one enemy even when a
    // wave was asked for. Without it a kill could bring no replacement, and the kill count might
    // never reach the total.
    SpawnPoints[0] = SpawnData{.Have = true, .Datapoint = &p};
    SpawnPoints[1].Have = false;
    spawnAt(e, p);
}

void GameControllerMap::spawnAt(Environment& e, Transform& at) {
    current_enemies += 1;
    // The draw is used as an index, so the environment needs at least one template.
    const int pick = Random::range(0, static_cast<int>(e.Enemies.size()));
    SceneObject& tmpl =
        require(requireAt(e.Enemies, static_cast<size_t>(pick), "the enemy templates of " + e.Name),
                "an enemy template");
    // A copy already in the scene is moved and switched on in preference to instantiating a new
    // one.
    if (SceneObject* placed = takePlaced(tmpl)) {
        placed->transform().setPosition(at.position());
        placed->transform().setRotation(Quat::identity());
        placed->setActive(true);
        return;
    }
    Engine::get().instantiate(tmpl, at.position(), Quat::identity()).setActive(true);
}

// The first copy of this template made in advance and not yet used.
SceneObject* GameControllerMap::takePlaced(const SceneObject& tmpl) {
    // Resizing keeps the flags already set. They are needed beside activeSelf because a used copy
    // that was switched off again would otherwise look unused.
    placedUsed_.resize(LevelEnemies.size(), false);
    for (size_t i = 0; i < LevelEnemies.size(); ++i) {
        SceneObject* o = LevelEnemies[i].get();
        if (placedUsed_[i] || !o || o->activeSelf() || o->name != tmpl.name) continue;
        placedUsed_[i] = true;
        return o;
    }
    return nullptr;
}

void GameControllerMap::Set_playerPosition() {
    Environment& e = env();
    WaypointPath& path = require(e.Player_Path, "the player path of environment " + e.Name);
    // The player path needs at least one point, since the draw is used as an index.
    player().transform().setPosition(path.position(Random::range(0, path.count())));
}

void GameControllerMap::On_Kill() {
    kill_enemies += 1;
    // updatetext reads the counters when it runs, so two kills in quick succession can both show
    // the later count.
    invoke("updatetext", 2.4);
    invoke("startenemyanimation", 0.5);
    if (current_enemies < total_enemies) {
        Spawn_Manager();
        return;
    }
    // Reached once every enemy has been spawned; while some of them still live there is nothing
    // more to do. The count equals the total on one call, so the win is started once.
    if (kill_enemies != total_enemies) return;
    // Five seconds of slow motion on the player, the victory camera, and the win.
    player().sendMessage("ActivateBulletTime", Value(5.f));
    SceneObject& cam = require(AnimCamera, "AnimCamera");
    if (auto* c = cam.getComponent<Camera>())
        c->setEnabled(true);
    else
        Log::line("GameControllerMap: the victory camera \"" + cam.name + "\" has no camera");
    if (auto* a = cam.getComponent<Animator>())
        a->setEnabled(true);
    else
        Log::line("GameControllerMap: the victory camera \"" + cam.name + "\" has no animator");
    require(GameManager::instance, "the mission controller").OnSucessAfter(7);
}

void GameControllerMap::updatetext() {
    Text& t = require(EnemyCounter, "EnemyCounter");
    t.text = std::to_string(kill_enemies) + " / " + std::to_string(total_enemies);
    Tweener::restart(t.object(), "scale");
    Tweener::restart(t.object(), "togreen");
}

void GameControllerMap::startenemyanimation() {
    SceneObject& fx = require(EnemyAnimation, "EnemyAnimation");
    // Each kill gets its own copy of the effect, placed where the EnemyAnimation object itself
    // stands.
    Engine::get().instantiate(fx, fx.transform().position(), fx.transform().rotation());
}

Environment& GameControllerMap::env() {
    // Looked up anew on each call from Levelindex, so a change of level index changes the
    // environment used from then on.
    return requireAt(All_Environment, static_cast<size_t>(Get_EnvIndex()), "All_Environment");
}

SceneObject& GameControllerMap::player() {
    return require(Player, "the player");
}

}  // namespace fo
