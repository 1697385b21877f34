#include "content/StoryBuilder.h"
#include "mission/CheckpointPointer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace fo::content::story {

void StoryBuilder::build() {
    story_ = &s_.createObject("StoryMissions");
    story_->setActive(false);
    buildCheckpointPointer();
    buildMachinery();
    buildCamera();
    mission0();
    mission1();
    mission2();
    killMissions();
    rooftop(4, "Mission5", {-40, 0, -46}, 8, {2, 1, 1, 1, 1});
    mission6();
    mission8();
    mission9();
    rooftop(11, "Mission12", {44, 0, -46}, 10, {4, 3, 3, 2, 2});
    mission13();
    mission14();
    survival();
    for (int m = 0; m < kMissions; ++m) padTo(m, kills(m) + 1);
    writeOrders();

    g_.gm->StoryModeObj.push_back(story_);
    g_.gm->StoryModeObj.push_back(machinery_);
    g_.gm->SurvivalSceneObj.push_back(machinery_);
}

// The sequencer, its start points and its kill feedback, in both story and survival.
void StoryBuilder::buildMachinery() {
    machinery_ = &s_.createObject("ObjectivesHandler");
    machinery_->transform().setPosition(kSurvivalStart);
    oh_ = &machinery_->addComponent<ObjectivesHandler>();
    oh_->totalenemies.assign(kTotalEnemies.begin(), kTotalEnemies.end());
    oh_->AllMissions.resize(kMissions);

    SceneObject& path = s_.createObject("Player_Path");
    for (size_t i = 0; i < std::size(kStarts); ++i)
        s_.createObject("Start " + std::to_string(i), &path).transform().setLocalPosition(kStarts[i]);
    WaypointPath& wp = path.addComponent<WaypointPath>();
    wp.collectChildren();
    oh_->Player_Path = &wp;

    SceneObject& effects = s_.createObject("StoryEffects");
    effects.setActive(false);
    SceneObject& burst = s_.createObject("KillFeedback", &effects);
    burst.transform().setLocalPosition({0, 2, -30});
    burst.addComponent<Shape>(Shape::Kind::Sphere, Vec3{0.5f, 0.5f, 0.5f}, Color{1, 0.3f, 0.1f, 0.8f});
    burst.addComponent<DestroyItt>().time = 1.5f;
    gameplay::tauntOnKill(burst, *g_.gm);
    oh_->EnemyAnimation = &burst;
    // The order in force, under the clock and its compass strip, for as long as it holds.
    Text& order = label(s_, "OrderLine", *g_.hud, "", {0, 247, 0}, 22, {640, 26});
    order.color = {1, 0.9f, 0.45f, 1};
    order.object().setActive(false);
    oh_->ordertext = &order;
    oh_->survivalOrder = "Survive: kill as many enemies as you can";
    machinery_->setActive(false);
}

// The intro camera: mission 0's flight plays as it starts; the others are triggered.
void StoryBuilder::buildCamera() {
    SceneObject& cam = s_.createObject("AnimCamera", story_);
    cam.tag = "MainCamera";
    cam.transform().setPosition({0, 28, -62});
    cam.transform().setRotation(Quat::euler({22, 0, 0}));
    cam.addComponent<Camera>().farClipPlane = 400;
    // Banners shown during a flight are heard through it, as through the soldier's own camera.
    AudioSource& ears = cam.addComponent<AudioSource>();
    ears.playOnAwake = false;
    ears.spatialBlend = 0;
    Animator& a = cam.addComponent<Animator>();
    a.addState("Level01", 6);
    a.addState("Level02", 8);
    a.addState("Level03", 7);
    a.addState("Level10", 16);  // it holds over the field while the mission-10 warning shows
    a.defaultState = "Level01";
    for (const char* t : {"Level02", "Level03", "Level10"}) {
        a.addParameter(t, AnimatorParameterType::Trigger);
        a.addTriggerTransition("", t, t, 0.3f);
    }
    cam.addComponent<AnimationCamera>();
    // Only mission 1 opens on the flight; the other intros switch the camera on when they want it,
    // so a mission without one is seen through the soldier's own camera.
    cam.setActive(LevelManegs::Levelindex == 0);
    camera_ = &cam;
    g_.gm->AnimCamera = &cam;
}

// Mission 1: a sentry and a scout show in the flight; the scout leaves, the sentry is the target.
// Both are also the templates survival copies.
void StoryBuilder::mission0() {
    SceneObject& f = folder("Mission1");
    SceneObject& sentry = enemy("Sentry", &f, EnemyKind::Rifleman, {0, 0, 10}, false);
    SceneObject& scout = enemy("Scout", &f, EnemyKind::Grenadier, {-25, 0, 20}, false);
    objective(0, {keep(sentry), keep(scout)});
    objective(0, {cleared(marker(f, "SentryMarker", {0, 3, 10}))});
}

// Mission 2: walk the route to the checkpoint, watch the enemies arrive, fight them off.
void StoryBuilder::mission1() {
    SceneObject& f = folder("Mission2");
    const Vec3 zoneAt{0, 0, 14};
    SceneObject& zone = checkpoint(f, "CheckPoint", zoneAt);
    SceneObject& flag =
        box("CheckpointFlag", &f, zoneAt + Vec3{3, 2, 0}, {0.2f, 4, 0.2f}, objectiveColour(), false, false);
    flag.setActive(false);
    SceneObject& path = route(f, "Route", {{0, 0, -28}, {-8, 0, -16}, {-5, 0, 2}}, flag);
    objective(1, {keep(zone), keep(path)});
    objective(1, {cleared(zone)});
    objective(1, {keep(*camera_), keep(banner("CheckpointBanner2", "Checkpoint reached")),
                  keep(squad(f, "Ambush", 2, 9))});
    objective(1, {});
    objective(1, {keep(squad(f, "Reinforcement", 1, 13))});
    padTo(1, kills(1) + 4);
}

// Mission 3: two waves of suicide bombers with a checkpoint between them.
void StoryBuilder::mission2() {
    SceneObject& f = folder("Mission3");
    objective(2, {});
    // The statement's tip: the grenade button comes out with the first wave.
    objective(2, {keep(squad(f, "BomberWave1", 3, 0, EnemyKind::Bomber)),
                  cleared(marker(f, "GrenadeCrate", {10, 1, -30})), keep(grenadeButton())});
    objective(2, {});
    objective(2, {});
    objective(2, {cleared(checkpoint(f, "CheckPoint", {-20, 0, -12}))});
    objective(2, {keep(squad(f, "BomberWave2", 2, 5, EnemyKind::Bomber)),
                  keep(banner("CheckpointBanner3", "Bombers incoming"))});
    padTo(2, kills(2) + 3);
}

// Missions 4, 6, 8, 11 and 13: squads one after the other, with a rifle to find on mission 4.
void StoryBuilder::killMissions() {
    {
        SceneObject& f = folder("Mission4");
        objective(3, {keep(squad(f, "Squad3_0", 3, 0))});
        objective(3, {keep(squad(f, "Squad3_1", 1, 3))});
        objective(3, {keep(squad(f, "Squad3_2", 1, 4)),
                      cleared(weaponPickup(f, "AK47Pickup", {-8, 0.3f, -28}, 4, "ak47_icon"))});
        objective(3, {keep(squad(f, "Squad3_3", 1, 5))});
    }
    squads(5, folder("Mission6"), {3, 1, 1, 1, 1, 1}, 6);
    squads(7, folder("Mission8"), {4, 2, 2, 2, 2}, 12);
    squads(10, folder("Mission11"), {4, 2, 2, 2, 2}, 3);
    squads(12, folder("Mission13"), {4, 3, 2, 2, 2}, 15);
}

// Sniper missions: the player starts on a rooftop marker, with the sniper rifle beside it.
void StoryBuilder::rooftop(int m, const std::string& name, Vec3 roofAt, float height,
                           std::initializer_list<int> sizes) {
    SceneObject& f = folder(name);
    box("Rooftop", &f, roofAt + Vec3{0, height / 2, 0}, {8, height, 8}, {0.6f, 0.5f, 0.4f, 1}, false);
    // The rail along the roof's back edge, away from the field, turns solid once the sniper is up
    // there, so backing away from the enemies never drops him off the roof.
    SceneObject& rail = box("RoofRail", &f, roofAt + Vec3{0, height + 0.6f, -3.9f}, {8, 1.2f, 0.2f},
                            {0.35f, 0.3f, 0.25f, 1}, false);
    BoxCollider* railCollider = rail.getComponent<BoxCollider>();
    railCollider->setEnabled(false);
    SceneObject& roofZone = s_.createObject("RoofZone", &f);
    roofZone.transform().setPosition(roofAt + Vec3{0, height + 1, 0});
    roofZone.addComponent<BoxCollider>(Vec3{7.6f, 2, 7.6f}, Vec3{}, true);
    roofZone.addComponent<EdgeClimbTriggerActivate>().triggerToActivate = railCollider;
    SceneObject& spot = marker(f, "RoofMarker", roofAt + Vec3{0, height + 0.05f, 0});
    SceneObject& rifle =
        weaponPickup(f, "SniperPickup", roofAt + Vec3{1.5f, height + 0.3f, 1}, 5, "sniper_icon");
    auto it = sizes.begin();
    objective(m, {keep(squad(f, "Snipers", *it, m * 3, EnemyKind::Sniper)), keep(spot), cleared(rifle)});
    int post = m * 3 + *it, i = 1;
    for (++it; it != sizes.end(); ++it, ++i) {
        objective(m, {keep(squad(f, "Squad" + std::to_string(m) + "_" + std::to_string(i), *it, post))});
        post += *it;
    }
}

// Mission 7: an enemy wave at the first checkpoint; the second, "CheckPoint (1)", brings bombers.
void StoryBuilder::mission6() {
    SceneObject& f = folder("Mission7");
    SceneObject& first = checkpoint(f, "CheckPoint", {-30, 0, -25});
    SceneObject& second = checkpoint(f, "CheckPoint (1)", {-42, 0, 10});
    objective(6, {keep(squad(f, "Guards", 2, 13)), cleared(first)});
    objective(6, {keep(squad(f, "EnemyWave", 3, 0)), keep(second)});
    objective(6, {keep(second)});
    objective(6, {keep(squad(f, "BomberWave", 3, 16, EnemyKind::Bomber)),
                  keep(banner("CheckpointBanner7", "Suicide bombers!")), cleared(second)});
    padTo(6, kills(6) + 3);
}

// The marker on the display that leads to the checkpoint in force.
void StoryBuilder::buildCheckpointPointer() {
    SceneObject& holder = widget(s_, "CheckpointPointer", g_.hud, {0, 0, 0}, {200, 70});
    image(s_, "Diamond", holder, "checkpoint_marker", {0, 14, 0}, {28, 28}, Color{0.45f, 1, 0.5f, 0.95f});
    Text& distance = label(s_, "Distance", holder, "", {0, -16, 0}, 18, {200, 28});
    distance.color = {0.75f, 1, 0.75f, 1};
    holder.setActive(false);
    CheckpointPointer& pointer = story_->addComponent<CheckpointPointer>();
    pointer.marker = holder.getComponent<RectTransform>();
    pointer.distanceText = &distance;
}

}  // namespace fo::content::story

namespace fo::content {

void addStoryMissions(Gameplay& g) {
    story::StoryBuilder(g).build();
}

}  // namespace fo::content
