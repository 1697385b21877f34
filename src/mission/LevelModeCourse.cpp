/*
 * Runs one course from saved choices to win or loss. onStart lays the mines and dresses the
 * soldier and vehicle; onUpdate then handles the back key, a vanished walker and the distance to
 * the vehicle. The flag ended is set once, by a win or a loss, and blocks further results and
 * pausing; paused holds the checks while the time scale is 0. Results are shown through UIManager.
 */
#include "mission/LevelModeCourse.h"

#include <algorithm>

#include "menus/ShopCatalogue.h"
#include "mission/UIManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Shape.h"
#include "platform/touch/BackKey.h"
#include "platform/tween/Tweener.h"
#include "player/playercontroller.h"
#include "state/Keys.h"

namespace fo {

FO_DEFINE(LevelModeCourse, FO_FIELD(walker), FO_FIELD(body), FO_FIELD(vehicle), FO_FIELD(finishRadius),
          FO_FIELD(mines), FO_FIELD(levelLabel), FO_FIELD(level), FO_FIELD(character), FO_FIELD(vehicleIndex),
          FO_FIELD(ended), FO_FIELD(paused), FO_OP(PauseCourse), FO_OP(ResumeCourse), FO_OP(CourseFailed))

namespace {
UIManager& panels() {
    return require(UIManager::instance, "UIManager.instance");
}
}  // namespace

void LevelModeCourse::onStart() {
    level = std::max(0, keys::SelectedLevel.get());
    // Level 0 lays 2 mines and level 3 lays 8, up to the number in the scene. The level is held at
    // 0 or more above, so the cast never sees a negative number.
    const size_t laid = std::min(mines.size(), static_cast<size_t>(2 + 2 * level));
    for (size_t i = 0; i < mines.size(); ++i) require(mines[i], "a mine").setActive(i < laid);
    // Both must run before the label is built, as they set character and vehicleIndex.
    dressSoldier();
    dressVehicle();
    require(levelLabel, "levelLabel").text = "Level " + std::to_string(level + 1) + "  " +
                                             catalogue::kCharacters[static_cast<size_t>(character)].name +
                                             " to the " +
                                             catalogue::kVehicles[static_cast<size_t>(vehicleIndex - 1)].name;
}

// The chosen soldier walks the course in his colours and at his top speed. A rented one plays this
// one game: the free soldier is chosen again for the next.
void LevelModeCourse::dressSoldier() {
    character = std::clamp(keys::Weapon.get(), 0, static_cast<int>(catalogue::kCharacters.size()) - 1);
    const catalogue::Character& c = catalogue::kCharacters[static_cast<size_t>(character)];
    if (Shape* s = require(body, "body").getComponent<Shape>()) s->color = c.color;
    require(walker, "walker").runspeed = catalogue::runSpeedOf(c);
    if (keys::Rent.get() == 1) {
        keys::Rent.set(0);
        // Only the stored choice changes; character keeps the rented soldier for this game. A
        // soldier whose PlayerN entry is 1 stays chosen.
        if (character != 0 && keys::PlayerN.get(character) != 1) keys::Weapon.set(0);
    }
}

void LevelModeCourse::dressVehicle() {
    // The saved number counts from 1, so 1 means kVehicles[0]. The clamp keeps the - 1 below
    // inside the table.
    vehicleIndex = std::clamp(keys::Vehicle.get(), 1, static_cast<int>(catalogue::kVehicles.size()));
    const catalogue::Vehicle& v = catalogue::kVehicles[static_cast<size_t>(vehicleIndex - 1)];
    if (Shape* s = require(vehicle, "vehicle").getComponent<Shape>()) {
        s->color = v.color;
        s->size = v.size;
    }
}

void LevelModeCourse::onUpdate() {
    // Stands before the return for paused, or the back key could never resume.
    if (backKeyDown() && !ended) paused ? ResumeCourse() : PauseCourse();
    if (ended || paused) return;
    if (!walker) {
        // Set before the delay, so that the following frames do not schedule the failure again.
        ended = true;
        invoke("CourseFailed", 1.5);
        return;
    }
    // Height is left out: a walker 2 away in x and 2 in z is 2.83 from the vehicle, inside the
    // default radius of 3, whatever the difference in y.
    Vec3 d = walker->transform().position() - require(vehicle, "vehicle").transform().position();
    d.y = 0;
    if (d.magnitude() <= finishRadius) finish();
}

// Reaching the vehicle opens the next level of the list; the soldier climbs in and the vehicle
// pulls away, the quicker the better its acceleration.
void LevelModeCourse::finish() {
    ended = true;
    walker->respondstoInput = false;
    walker->object().setActive(false);
    const int accel = catalogue::kVehicles[static_cast<size_t>(vehicleIndex - 1)].accel;
    // The drive takes 2 seconds at an accel of 100 and 4 seconds at 50.
    Tweener::moveBy(require(vehicle, "vehicle"), {{"amount", Vec3{30, 0, 0}},
                                                  {"time", 2.f + static_cast<float>(100 - accel) / 25.f},
                                                  {"easetype", "easeInQuad"}});
    // level counts from 0 and UnlockLevel from 1, so winning level 0 stores 2. The maximum keeps a
    // replay of an early level from locking later ones.
    keys::UnlockLevel.set(std::max(keys::UnlockLevel.get(), level + 2));
    panels().Complete_On_Delay();
}

void LevelModeCourse::CourseFailed() {
    panels().Failed_On_Delay();
}

void LevelModeCourse::PauseCourse() {
    if (paused || ended) return;
    paused = true;
    panels().pauseFunction();
    Engine::get().clock().timeScale = 0;
}

// Play goes on at once: no fade, so a quick Escape after Resume pauses again cleanly.
void LevelModeCourse::ResumeCourse() {
    if (!paused) return;
    paused = false;
    if (SceneObject* menu = panels().pauseMenu.get()) menu->setActive(false);
    Engine::get().clock().timeScale = 1;
}

}  // namespace fo
