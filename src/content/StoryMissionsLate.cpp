/*
 * Adds the missions with indices 8, 9, 13 and 14, the survival squad and the order texts to the
 * scene the builder holds. A mission method places soldiers and props in a folder of its own, then
 * appends objectives in playing order, so the position of a call decides the objective's index.
 * writeOrders finds objectives by that index, so it has to run after the missions are built and
 * padded, and a call inserted in a mission shifts the entries behind it away from their orders.
 */
#include "content/StoryBuilder.h"

namespace fo::content::story {

// An enemy jeep on its road with one crew member riding along, a body and two loose panels.
SceneObject& StoryBuilder::jeep(SceneObject& f, const std::string& name, Vec3 from, Vec3 to) {
    // Both road points are created before collectChildren gathers them, From ahead of To, which
    // gives the driving direction. They are raised by 1 like the car itself, so the car keeps its
    // height along the road.
    SceneObject& road = s_.createObject(name + "Road", &f);
    s_.createObject("From", &road).transform().setPosition(from + Vec3{0, 1, 0});
    s_.createObject("To", &road).transform().setPosition(to + Vec3{0, 1, 0});
    WaypointPath& path = road.addComponent<WaypointPath>();
    path.collectChildren();

    SceneObject& car = s_.createObject(name, &f);
    car.transform().setPosition(from + Vec3{0, 1, 0});
    // This outer volume reaches 0.3 beyond the body's box on each side; in width, for example, 1.5
    // from the middle against 1.2.
    car.addComponent<BoxCollider>(Vec3{3, 2.2f, 5}, Vec3{}, true);
    PathFollower& drive = car.addComponent<PathFollower>();
    drive.path = &path;
    drive.speed = 3;
    drive.startAtFirst = true;
    JeepController& jc = car.addComponent<JeepController>();
    SceneObject& body = s_.createObject("Body", &car);
    body.addComponent<BoxCollider>(Vec3{2.4f, 1.6f, 4.4f});
    body.addComponent<Shape>(Shape::Kind::Box, Vec3{2.4f, 1.6f, 4.4f}, kVehicleColor);
    // The gunner is a bare shape that moves with the body. He isn't made by enemy() and isn't
    // entered in jc.Enemies.
    SceneObject& gunner = s_.createObject("Gunner", &body);
    gunner.transform().setLocalPosition({0, 1.3f, -0.5f});
    gunner.addComponent<Shape>(Shape::Kind::Capsule, Vec3{0.5f, 1, 0.5f}, Color{0.4f, 0.35f, 0.25f, 1});
    jc.Jeep = &body;
    // Beside the car, on the ground: the crew rides in the car's own frame.
    SceneObject& crew = enemy(name + "Crew", &car, EnemyKind::Rifleman, {2.5f, -1, 0}, false);
    // The crew's local height of -1 cancels the car's raise of 1, and 2.5 to the side keeps him
    // outside the outer volume, which ends at 1.5.
    jc.Enemies.push_back(&crew);
    // The panels start with their colliders disabled and are handed to the controller as whole
    // objects. The door, 0.2 thick at x 1.3, spans 1.2 to 1.4 and so lies flush against the body's
    // side.
    for (const char* part : {"Door", "Hood"}) {
        const bool door = part[0] == 'D';
        SceneObject& piece = s_.createObject(part, &car);
        piece.transform().setLocalPosition({door ? 1.3f : 0.f, 0.3f, door ? 0.f : 2.f});
        piece.addComponent<BoxCollider>(Vec3{0.2f, 1, 1.2f}).setEnabled(false);
        piece.addComponent<Shape>(Shape::Kind::Box, Vec3{0.2f, 1, 1.2f}, kVehicleColor);
        jc.Colliders.push_back(&piece);
    }
    // The jeep is returned switched off, so it stays out of play until the caller has entered it
    // in an objective.
    car.setActive(false);
    return car;
}

// Mission 9: grenade the first group by its barrels, then the jeeps arrive one by one; the last
// task is to park the truck.
void StoryBuilder::mission8() {
    SceneObject& f = folder("Mission9");
    const Vec3 camp{-25, 0, 18};
    SceneObject& group = squad(f, "BarrelCamp", 2, 11, EnemyKind::Grenadier);
    // Both grenadiers hold the camp behind its barrels, within their blast.
    const Vec3 stands[] = {camp + Vec3{-1, 0, 3}, camp + Vec3{1.5f, 0, 3.5f}};
    // The lookup depends on the names squad gives its members: the squad's name, a space and a
    // number from 0. A soldier who isn't found is skipped and keeps his post.
    for (int i = 0; i < 2; ++i)
        if (SceneObject* soldier = group.findChild("BarrelCamp " + std::to_string(i)))
            soldier->transform().setPosition(stands[i]);
    // The barrels stand at x -26.5, -25 and -23.5 on z 16, while the grenadiers are at z 21 and
    // 21.5. Moving either group changes whether the blast reaches the soldiers.
    for (int i = 0; i < 3; ++i)
        barrel(group, "Barrel " + std::to_string(i), camp + Vec3{1.5f * i - 1.5f, 0, -2});
    SceneObject& target = marker(f, "GrenadeMarker", camp + Vec3{0, 3, 0});
    objective(8, {keep(group), keep(target)});

    struct Road {
        const char* name;
        Vec3 from, to;
    };
    const Road roads[] = {{"Car01", {-50, 0, 48}, {-20, 0, -10}}, {"Car02", {50, 0, 48}, {25, 0, -15}},
                          {"Car03", {-50, 0, -48}, {-5, 0, -30}}, {"Car04", {50, 0, 0}, {30, 0, -30}},
                          {"Car05", {0, 0, 50}, {5, 0, 5}},       {"Car06", {-50, 0, 0}, {-15, 0, -35}}};
    // All six jeeps share one objective, index 1. It is filled by hand because the jeeps come out
    // of a loop, not a list written out in a call.
    Objective jeeps;
    for (const Road& r : roads) jeeps.AssociatedObjects.push_back(keep(jeep(f, r.name, r.from, r.to)));
    mission(8).Objectives.push_back(std::move(jeeps));
    // Padding to kills(8) entries comes before the parking is appended, so the parking lands at
    // index kills(8), the index writeOrders uses for the truck's order.
    padTo(8, kills(8));

    // The parking: the truck drives its route when used, into the zone, where the gauge fills.
    const Vec3 lot{35, 0, -42};
    SceneObject& zone = box("ParkingZone", &f, lot + Vec3{0, 1.5f, 0}, {6, 3, 8}, kZoneColor, true);
    ParksDetector& park = zone.addComponent<ParksDetector>();
    // The gauge hangs under the display, not in the mission's folder, so the folder's state
    // doesn't hide it. That is why both of its parts are switched off one by one.
    SceneObject& gauge = widget(s_, "ParkingGauge", g_.hud, {0, -160, 0}, {400, 30});
    SceneObject& back = widget(s_, "GaugeBackground", &gauge, {0, 0, 0}, {400, 30});
    back.addComponent<Image>("gauge_back").color = {0, 0, 0, 0.6f};
    back.setActive(false);
    // At 396 by 26 against 400 by 30, the fill leaves a border of 2 on every side.
    SceneObject& fill = widget(s_, "GaugeForeground", &gauge, {0, 0, 0}, {396, 26});
    fill.addComponent<Image>("gauge_fill").color = {0.2f, 0.9f, 0.3f, 1};
    fill.setActive(false);
    park.Background = &back;
    park.Foreground = &fill;
    SceneObject& speaker = s_.createObject("ParkingSpeaker", &f);
    AudioSource& sound = speaker.addComponent<AudioSource>();
    sound.playOnAwake = false;
    park.audioSource = &sound;
    park.carParkedAudio = {"car parked", 1.5f};

    SceneObject& drive = s_.createObject("TruckRoute", &f);
    // The route begins exactly where the truck is placed, at x 35 - 16 = 19, so setting off causes
    // no jump. The height of 1.2 is half the truck's 2.4, which rests it on the ground.
    s_.createObject("Start", &drive).transform().setPosition(lot + Vec3{-16, 1.2f, 0});
    s_.createObject("Bay", &drive).transform().setPosition(lot + Vec3{0, 1.2f, 0});
    WaypointPath& drivePath = drive.addComponent<WaypointPath>();
    drivePath.collectChildren();
    SceneObject& truck =
        box("ParkTruck", &f, lot + Vec3{-16, 1.2f, 0}, {2.6f, 2.4f, 6}, {0.5f, 0.45f, 0.3f, 1}, false);
    truck.tag = tags::kUsable;
    // Kinematic, so the path follower moves the truck and physics forces don't.
    truck.addComponent<Rigidbody>().isKinematic = true;
    PathFollower& truckDrive = truck.addComponent<PathFollower>();
    truckDrive.path = &drivePath;
    truckDrive.speed = 4;
    // Without this the truck could set off before the player has used it.
    truckDrive.followOnStart = false;
    truck.addComponent<StoryTruck>();
    SceneObject& bumper = s_.createObject("parkcollider", &truck);
    bumper.addComponent<BoxCollider>(Vec3{2.4f, 1, 2});
    truck.setActive(false);
    zone.setActive(false);
    objective(8, {keep(truck), keep(zone)});
}

// Mission 10: the camera shows the grenadiers after a long wait; then they come.
void StoryBuilder::mission9() {
    SceneObject& f = folder("Mission10");
    // The empty entry holds index 0 for the order to take cover. The squads start at index 1,
    // where the order to kill all 6 begins: 3 + 1 + 1 + 1.
    objective(9, {});
    squads(9, f, {3, 1, 1, 1}, 4);
    padTo(9, kills(9) + 2);
}

// Mission 14: a grenade on the first squad, then three more.
void StoryBuilder::mission13() {
    SceneObject& f = folder("Mission14");
    SceneObject& group = squad(f, "Squad13_0", 4, 0, EnemyKind::Grenadier);
    // The barrels are placed around post 0, where this squad's posts begin, so the soldiers
    // needn't be moved as in mission8.
    const Vec3 camp = post(0);
    for (int i = 0; i < 2; ++i) barrel(group, "Barrel " + std::to_string(i), camp + Vec3{2.f * i - 1, 0, -3});
    objective(13, {keep(group), keep(marker(f, "GrenadeMarker", camp + Vec3{0, 3, 0}))});
    // Posts go on from 4 because the first squad's four soldiers take 0 to 3.
    squads(13, f, {3, 3, 3, 3}, 4);
}

// Mission 15: bombers run at the player; the checkpoint brings a second wave, then riflemen.
void StoryBuilder::mission14() {
    SceneObject& f = folder("Mission15");
    objective(14, {keep(squad(f, "BomberWaveA", 3, 1, EnemyKind::Bomber)),
                   cleared(checkpoint(f, "CheckPoint", {-30, 0, -10})), keep(grenadeButton())});
    objective(14, {keep(squad(f, "BomberWaveB", 3, 5, EnemyKind::Bomber)),
                   keep(banner("CheckpointBanner15", "Suicide bombers!"))});
    objective(14, {keep(squad(f, "Riflemen", 2, 9))});
    padTo(14, kills(14) + 2);
}

// Survival: a first squad on the field; each kill copies one of mission 1's soldiers.
void StoryBuilder::survival() {
    // The root has no parent, so survival can switch it on while the story's objects stay off.
    SceneObject& root = s_.createObject("SurvivalMode");
    for (int i = 0; i < 4; ++i)
        enemy("SurvivalEnemy " + std::to_string(i), &root,
              i == 3 ? EnemyKind::Grenadier : EnemyKind::Rifleman, post(i * 5), true);
    root.setActive(false);
    g_.gm->SurvivalSceneObj.push_back(&root);
}

// What each mission orders, from the objective on which the order comes into force.
void StoryBuilder::writeOrders() {
    struct OrderAt {
        int mission, objective;
        const char* order;
    };
    // The enemy counts in these texts are typed in by hand and must follow the squad sizes:
    // mission 13 says 16 for 4 + 3 + 3 + 3 + 3. An objective without an entry gets no order here.
    const OrderAt orders[] = {
        {0, 0, "Kill the sentry by the marker - aim for the head"},
        {1, 0, "Follow the markers to the checkpoint"},
        {1, 2, "Hold the checkpoint: kill the ambush"},
        {1, 4, "Kill the last soldier"},
        {2, 0, "Get ready: suicide bombers are coming"},
        {2, 1, "Stop the bombers before they reach you - grenades help"},
        {2, 4, "Move to the checkpoint"},
        {2, 5, "Stop the second bomber wave"},
        {3, 0, "Kill all 6 enemies - the AK47 turns up on the way"},
        {4, 0, "Stay on the rooftop and snipe all 6 enemies"},
        {5, 0, "No escape: kill all 8 enemies"},
        {6, 0, "Kill the guards and reach the checkpoint"},
        {6, 1, "Fight off the wave, then reach the next checkpoint"},
        {6, 3, "Stop the suicide bombers"},
        {7, 0, "Show no mercy: kill all 12 enemies"},
        {8, 0, "Throw a grenade at the barrel camp"},
        {8, 1, "Destroy the jeeps and their crews"},
        {8, kills(8), "Drive the truck into the parking zone"},
        {9, 0, "Take cover: these enemies throw grenades"},
        {9, 1, "Kill all 6 enemies"},
        {10, 0, "Show no mercy: kill all 12 enemies"},
        {11, 0, "Stay on the rooftop and snipe all 14 enemies"},
        {12, 0, "Kill all 13 enemies"},
        {13, 0, "Grenade the first squad by its barrels"},
        {13, 1, "Kill all 16 enemies"},
        {14, 0, "Stop the bombers, then reach the checkpoint"},
        {14, 1, "Stop the second bomber wave"},
        {14, 2, "Kill the riflemen"},
    };
    // requireAt checks the index, so an entry has to name an objective that already exists.
    for (const OrderAt& o : orders)
        requireAt(mission(o.mission).Objectives, static_cast<size_t>(o.objective), "the mission's objectives")
            .Order = o.order;
}

}  // namespace fo::content::story
