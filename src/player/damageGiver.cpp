/*
 * Answers a touch in one of two branches, chosen by the tag of the object that entered. A player
 * gets the damage image, a delayed hide and a fixed hit; a flesh part passes the hit to a receiver
 * two levels above it, and a receiver left without hit points schedules change. Both delayed calls
 * go through invoke by name, so those strings must stay equal to the operations registered with
 * FO_OP.
 */
#include "player/damageGiver.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/EnemyLinks.h"
#include "platform/physics/Collider.h"
#include "platform/store/SaveStore.h"
#include "state/Tags.h"

namespace fo {

FO_DEFINE(damageGiver, FO_FIELD(DamageToGive), FO_FIELD(DamageImage), FO_FIELD(HitFx), FO_OP(HideImage),
          FO_OP(change))

void damageGiver::onStart() {
    // An image assigned beforehand stays in use unless the manager, its component and the image
    // are all found.
    if (SceneObject* gm = Engine::get().findWithTag(tags::kGameManger))
        if (Component* dressing = gm->getComponentByClass("LeveLManager"))
            if (auto* image = dynamic_cast<SceneObject*>(enemylinks::refField(*dressing, "DamageImage")))
                DamageImage = image;
}

void damageGiver::onTriggerEnter(Collider& other) {
    SceneObject& o = other.object();
    if (o.tag == tags::kPlayer) {
        if (SceneObject* image = DamageImage.get()) image->setActive(true);
        invoke("HideImage", 1);
        // FPSPlayer comes first and damageEntry is the fallback; the hit is 10 either way, as
        // DamageToGive counts only for flesh.
        if (Component* vitals = o.getComponentByClass("FPSPlayer"); vitals || enemylinks::damageEntry(o)) {
            Log::line("FPS check");
            if (!vitals) vitals = enemylinks::damageEntry(o);
            enemylinks::applyDamage(vitals->object(), 10, nullptr, false);
        }
        return;
    }
    if (o.tag != tags::kFlesh) return;
    SceneObject* parent = o.parentObject();
    SceneObject* grand = parent ? parent->parentObject() : nullptr;
    if (auto* r = grand ? grand->getComponent<DamageReceiver>() : nullptr)
        r->applyDamage(static_cast<float>(DamageToGive), transform().forward(), transform().position(),
                       &object(), true, false, other.attachedRigidbody(), 100);
    SaveStore::current().setInt("DogBtnValue", 0);
    if (auto* nearest = o.getComponentInParent<DamageReceiver>(); nearest && nearest->hitPoints <= 0)
        invoke("change", 2);
}

void damageGiver::HideImage() {
    if (SceneObject* image = DamageImage.get()) image->setActive(false);
}

void damageGiver::change() {
    Component* dog = enemylinks::inParents(object(), "AggrasiveDogPet");
    if (!dog) return;
    Engine::get().guard(dog, "MoveToPlayer", [&] { dog->call("MoveToPlayer"); });
    enemylinks::setField(*dog, "isEnemyMood", false);
    Engine::get().guard(dog, "ChangeCamera", [&] { dog->call("ChangeCamera"); });
}

void damageGiver::onDestroy() {
    Log::line("Script was destroyed");
    // Hiding the image here keeps it from depending on the delayed HideImage.
    HideImage();
}

}  // namespace fo
