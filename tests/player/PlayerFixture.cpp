/*
 * Builds the scene that the player tests run against and resets what outlives a single test.
 * SetUp() clears the logs, hooks the shared services to this test's engine, empties the scene and
 * calls build(), which creates and wires the objects but steps no frame. That gap lets a test
 * change fields before start() runs the first frame. arm() hangs a weapon under an object that
 * build() made, so it has to come later.
 */
#include "player/PlayerFixture.h"

namespace fo::test {

FO_DEFINE(MissionStandIn, FO_FIELD(HealthBtn), FO_FIELD(UiCanvas), FO_FIELD(Revive_Panel),
          FO_FIELD(InputPaneL), FO_FIELD(FpsCamera), FO_FIELD(GunsCanvas), FO_FIELD(PickupHealth),
          FO_FIELD(Pickupbeep), FO_FIELD(isrevivepanel), FO_OP(OnFailedAfter), FO_OP(fpsweapon_disable),
          FO_OP(PlayHealthSprite), FO_OP(PlayGunSprite), FO_OP(ShowGamePlayUI))

void PlayerTest::SetUp() {
    Log::clear();
    AudioLog::clear();
    // The store is a member of the fixture, so each test begins with an empty in-memory one and no
    // kit count carries over.
    SaveStore::setCurrent(&store);
    touch.releaseAll();
    engine.addSystem(&touch);
    Physics::get().install(engine);
    Tweener::install(engine);
    engine.runScene(engine.replaceWithEmptyScene());
    // The static outlives a test; once cleared, a later check of it speaks for this test's player
    // and not the last one's.
    FPSPlayer::instance = nullptr;
    build();
}

void PlayerTest::TearDown() {
    // The touch input is a singleton, while the engine and store die with the fixture, so its
    // links to them are undone before the members are destroyed.
    touch.releaseAll();
    engine.removeSystem(&touch);
    SaveStore::setCurrent(nullptr);
}

// With readout set, the object gets a text label and a VitalReadout bound to it; otherwise it gets
// an image. The label starts at the 0.9 grey that VitalsTest repeats as kNormal.
SceneObject& PlayerTest::ui(const std::string& name, bool readout) {
    SceneObject& o = engine.createObject(name);
    if (readout) {
        auto& text = o.addComponent<Text>("0");
        text.color = {0.9f, 0.9f, 0.9f, 1};
        auto& r = o.addComponent<VitalReadout>();
        r.label = &text;
        r.textColor = text.color;
    } else {
        o.addComponent<Image>();
    }
    return o;
}

void PlayerTest::build() {
    // The mission controller stand-in with its interface objects.
    SceneObject& gm = engine.createObject("GameManager");
    gm.tag = "GameManger";
    mission = &gm.addComponent<MissionStandIn>();
    healthBtn = &engine.createObject("HealthBtn");
    healthBtn->addComponent<Button>();
    uiCanvas = &engine.createObject("UiCanvas");
    revivePanel = &engine.createObject("Revive_Panel");
    // Hidden at first, so finding it active means that the revival watch fired.
    revivePanel->setActive(false);
    mission->HealthBtn = healthBtn;
    mission->UiCanvas = uiCanvas;
    mission->Revive_Panel = revivePanel;

    // The player, and the camera rig under a look pivot of its own.
    playerObj = &engine.createObject("Player");
    playerObj->tag = "Player";
    playerObj->addComponent<CharacterController>(2.f, 0.4f, Vec3{0, 1, 0});
    input = &playerObj->addComponent<InputControl>();
    motor = &playerObj->addComponent<CharacterMotor>();
    aim = &playerObj->addComponent<AimControl>();
    player = &playerObj->addComponent<FPSPlayer>();
    playerObj->addComponent<AudioSource>().playOnAwake = false;
    playerObj->addComponent<AudioSource>().playOnAwake = false;

    // The pivot is not a child of the player. It puts the camera 1.6 up, the height that arm()
    // copies into a weapon's origin.
    SceneObject& pivot = engine.createObject("Look Pivot");
    pivot.transform().setPosition({0, 1.6f, 0});
    look = &pivot.addComponent<LookControl>();
    cameraObj = &engine.createObject("Main Camera", &pivot);
    cameraObj->tag = "MainCamera";
    cameraObj->addComponent<Camera>();
    rig = &cameraObj->addComponent<ViewCameraRig>();
    SceneObject& mountObj = engine.createObject("Weapon Mount", cameraObj);
    mount = &mountObj.addComponent<WeaponMount>();
    weaponsObj = &engine.createObject("Weapons", &mountObj);
    inventory = &weaponsObj->addComponent<WeaponInventory>();
    rig->weaponObj = weaponsObj;

    // The kit's parts keep still: the player only reads and writes their fields here.
    for (Component* c : std::initializer_list<Component*>{motor, aim, look, rig, mount, inventory})
        c->setEnabled(false);

    healthUi = &ui("Health", true);
    hungerUi = &ui("Hunger", true);
    thirstUi = &ui("Thirst", true);
    player->healthUiObj = healthUi;
    player->healthUiObjShadow = &ui("HealthShadow", true);
    player->hungerUiObj = hungerUi;
    player->hungerUiObjShadow = &ui("HungerShadow", true);
    player->thirstUiObj = thirstUi;
    player->thirstUiObjShadow = &ui("ThirstShadow", true);
    bar = &ui("HealthBar", false);
    player->HealthIMG = bar;
    painFade = &ui("PainFade", false);
    painFade->getComponent<Image>()->color = {0.8f, 0, 0, 0.3f};
    painFade->addComponent<ScreenFade>();
    player->painFadeObj = painFade;
    levelFade = &ui("LevelFade", false);
    levelFade->addComponent<ScreenFade>();
    player->levelLoadFadeObj = levelFade;
    crosshair = &ui("Crosshair", false);
    crosshair->addComponent<RectTransform>();
    crosshair->getComponent<Image>()->color = {1, 1, 1, 0.8f};
    player->crosshairUiObj = crosshair;
    hitmarker = &ui("Hitmarker", false);
    hitmarker->addComponent<RectTransform>();
    player->hitmarkerUiObj = hitmarker;
    revival = &engine.createObject("Revival");
    // The countdown test reads the fill through child(0), so this must stay the first child.
    engine.createObject("Fill", revival).addComponent<Image>();
    player->RevivalObj = revival;

    player->aimingReticle = "aim";
    player->hitmarkerReticle = "marker";
    player->pickupReticle = "pickup";
    player->swapReticle = "swap";
    player->noPickupReticle = "no-pickup";
    player->painLittle = {"pain-little", 0.4f};
    player->painBig = {"pain-big", 0.6f};
    player->painDrown = {"pain-drown", 0.6f};
    player->die = {"die", 1};
    player->dieDrown = {"die-drown", 1};
    player->hitMarker = {"hit-marker", 0.1f};
    player->enterBulletTimeFx = {"slowmo-in", 0.5f};
    player->exitBulletTimeFx = {"slowmo-out", 0.5f};
}

// Adds the weapon last in the order and makes it current, so after two calls the second is out.
// Its component is disabled and its aim stays as set here, along +z from the camera's present
// position, until a test changes it.
WeaponState& PlayerTest::arm(const std::string& name) {
    SceneObject& w = engine.createObject(name, weaponsObj);
    WeaponState& state = w.addComponent<WeaponState>();
    state.setEnabled(false);
    state.haveWeapon = true;
    state.lookDirection = {0, 0, 1};
    state.origin = cameraObj->transform().position();
    inventory->weaponOrder.push_back(&w);
    inventory->currentWeaponState = &state;
    return state;
}

}  // namespace fo::test
