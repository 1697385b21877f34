/*
 * Prepares the level's enemy list and dog, then decides each frame whether a dog control is shown.
 * onCreate resets the two stored values and takes the mission index, which onStart uses to fill
 * ThisLevelEnemies and pick the dog. From then on onUpdate adds newly found enemies and shows the
 * control of the chosen dog only while both stored values read 5. The dogs share this state: they
 * read the list to choose prey, and the attacker writes DogBtnValuetwo.
 */
#include "companions/LeveLManager.h"

#include <algorithm>
#include <string>

#include "companions/AggrasiveDogPet.h"
#include "companions/DogPet.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/SaveStore.h"
#include "platform/ui/Image.h"
#include "state/LevelManegs.h"
#include "state/Tags.h"

namespace fo {

FO_DEFINE_RECORD(LevelWiseAnimals, FO_FIELD(SelectDog))

#define FO_LEVEL_ENTRY(name) FO_FIELD(name),
FO_DEFINE(LeveLManager, FO_LEVEL_ARRAYS(FO_LEVEL_ENTRY) FO_FIELD(LevelWiseAnimals_), FO_FIELD(CurrentMission),
          FO_FIELD(DamageImage), FO_FIELD(Dog), FO_FIELD(AgressiveDog), FO_FIELD(TrackerDog),
          FO_FIELD(ThisLevelEnemies), FO_OP(setting), FO_OP(selectDog), FO_OP(SetDogBtnOff))
#undef FO_LEVEL_ENTRY

namespace {
constexpr const char* kEngaged = "DogBtnValue";
constexpr const char* kAtSide = "DogBtnValuetwo";

template <class Dog>
void enableOn(SceneObject& dog, const char* what) {
    Dog* d = dog.getComponent<Dog>();
    // A dog type without its component on the object stops here with a named error instead of
    // leaving the level with a dog that never moves.
    if (!d) throw FaultError(std::string(what) + " is missing on \"" + dog.name + "\"");
    d->setEnabled(true);
}

void setActive(const Ref<SceneObject>& o, bool on) {
    if (SceneObject* obj = o.get()) obj->setActive(on);
}
}  // namespace

std::vector<Ref<SceneObject>>* LeveLManager::levelArray(int index) {
    using Array = std::vector<Ref<SceneObject>> LeveLManager::*;
#define FO_LEVEL_MEMBER(name) &LeveLManager::name,
    // Built from the same macro that declares the fields, so index 0 is Level01 and 35 is Level36.
    // The list and kLevels must change together: too many names fail to compile, too few leave
    // null member pointers that the range check lets through.
    static const Array arrays[kLevels] = {FO_LEVEL_ARRAYS(FO_LEVEL_MEMBER)};
#undef FO_LEVEL_MEMBER
    if (index < 0 || index >= kLevels) return nullptr;
    return &(this->*arrays[index]);
}

void LeveLManager::onCreate() {
    SaveStore::current().setInt(kEngaged, 0);
    // The dog starts out at the player's side, so only the engaged value holds the controls back
    // at first.
    SaveStore::current().setInt(kAtSide, 5);
    CurrentMission = LevelManegs::Levelindex;
}

void LeveLManager::onStart() {
    setting();
    // A mission with no entry selects no dog: chosen_ stays -1 and onUpdate shows neither control.
    if (CurrentMission >= 0 && static_cast<size_t>(CurrentMission) < LevelWiseAnimals_.size())
        selectDog(static_cast<int>(LevelWiseAnimals_[static_cast<size_t>(CurrentMission)].SelectDog));
}

void LeveLManager::setting() {
    std::vector<Ref<SceneObject>>* level = levelArray(CurrentMission);
    if (!level) return;
    // Appends rather than replaces, so entries already in the list stay and a second call would
    // list the level's enemies twice.
    ThisLevelEnemies.insert(ThisLevelEnemies.end(), level->begin(), level->end());
    if (CurrentMission == 3) SetDogBtnOff();
}

void LeveLManager::showImage(const Ref<SceneObject>& control, bool on) {
    if (SceneObject* o = control.get())
        if (auto* image = o->getComponent<Image>()) image->setEnabled(on);
}

void LeveLManager::selectDog(int dogtype) {
    SceneObject& dog = require(Dog, "the dog");
    switch (static_cast<DogType>(dogtype)) {
        case DogType::Attacker:
            enableOn<AggrasiveDogPet>(dog, "the attacker dog");
            Log::line("Its Attacker Dog");
            setActive(AgressiveDog, true);
            showImage(AgressiveDog, true);
            showImage(TrackerDog, true);
            break;
        case DogType::Tracker:
            enableOn<DogPet>(dog, "the tracker dog");
            Log::line("Its Tracker Dog");
            setActive(TrackerDog, false);
            showImage(AgressiveDog, false);
            showImage(TrackerDog, true);  // its control shows when the frame rule calls for it
            break;
        case DogType::Simple:
            enableOn<DogPet>(dog, "the tracker dog");
            Log::line("Its Simple Dog");
            showImage(AgressiveDog, false);
            showImage(TrackerDog, false);
            // The component is enabled first, but the whole dog object is then switched off, so
            // this type has no dog in view.
            dog.setActive(false);
            break;
        default:
            // Leaves before chosen_ is written, so an unknown type keeps the previous choice.
            return;
    }
    chosen_ = dogtype;
}

void LeveLManager::onUpdate() {
    gatherPlaced();
    SaveStore& store = SaveStore::current();
    // A value that was never stored reads as 0 and hides the controls. Sending the attacker stores
    // 0 for its side, which takes its control away until it returns.
    if (store.getInt(kEngaged, 0) == 5 && store.getInt(kAtSide, 0) == 5) {
        // The level's own dog control: the attacker's, or the tracker's in a tracker level.
        if (chosen_ == static_cast<int>(DogType::Attacker)) setActive(AgressiveDog, true);
        if (chosen_ == static_cast<int>(DogType::Tracker)) setActive(TrackerDog, true);
    } else {
        SetDogBtnOff();
    }
}

void LeveLManager::SetDogBtnOff() {
    setActive(TrackerDog, false);
    setActive(AgressiveDog, false);
}

void LeveLManager::gatherPlaced() {
    if (gatheredAt_ == Tag::generation()) return;  // no enemy came, went or woke since
    // Stored before the search, so an unchanged generation costs one comparison per frame instead
    // of a search through the tagged objects.
    gatheredAt_ = Tag::generation();
    for (SceneObject* e : Engine::get().findObjectsWithTag(tags::kEnemy)) {
        const bool listed = std::any_of(ThisLevelEnemies.begin(), ThisLevelEnemies.end(),
                                        [e](const Ref<SceneObject>& r) { return r.get() == e; });
        // Entries are added but not taken out here; nearestOf passes over those that are gone or
        // not live.
        if (!listed) ThisLevelEnemies.emplace_back(e);
    }
}

}  // namespace fo
