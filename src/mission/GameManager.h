#pragma once
// The mission controller of a gameplay scene: mode set-up, the revival watch, the success, failure
// and time-up endings with the progress they store, the panels' buttons and the in-mission sounds.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace fo {

// Controllers of the player, the enemy counters and the ad handlers, reached by class name
// through the name tables: their process-wide slot when the class has one, else the first
// component of that class in the loaded scenes.
namespace peer {
Component* find(std::string_view className, std::string_view slot = "instance");
// A numeric field (or property) of a component by name; false when it has none.
bool readNumber(const Component* c, std::string_view field, float& out);
bool writeNumber(Component* c, std::string_view field, float value);
// The object a reference field of a component points to, or nullptr.
SceneObject* readObject(const Component* c, std::string_view field);
// Calls an operation on the class's controller; one log line when there is none.
bool call(std::string_view className, std::string_view op, std::span<const Value> args = {});
// Kills of the mission in play: the objective sequencer's count in story mode, else the spawner's.
int kills();

struct PeerMemo;

// A numeric field of one controller reached by class name, as find and readNumber do, for a
// caller that asks every frame: the look-up is found once, the field once per component.
class Link {
public:
    Link(std::string_view className, std::string_view field) : className_(className), fieldName_(field) {}
    Component* get();
    // The field of c, the controller get() gave.
    bool readNumber(const Component* c, float& out);

private:
    std::string className_, fieldName_;
    PeerMemo* memo_ = nullptr;  // held for the life of the process
    Ref<Component> fieldOwner_;
    const FieldInfo* field_ = nullptr;
};
}  // namespace peer

class GameManager : public Component {
    FO_COMPONENT(GameManager, Component)
public:
    // The panel operations play the controller's own button sound.
    bool clicksOnItsOwn(std::string_view op) const override;
    static inline Ref<GameManager> instance;

    Ref<SceneObject> env;
    Ref<SceneObject> HealthBtn;
    Ref<SceneObject> Grenadeimage, GrenadeHand;
    Ref<SceneObject> Joystick, RunBtn;
    Ref<SceneObject> UiCanvas;
    Ref<SceneObject> Sucesspanel, Failedpanel, Timeuppanel, Pausedpanel, Missionpanel, Revive_Panel;
    Ref<SceneObject> GunsCanvas;
    Ref<SceneObject> InputPaneL;
    Ref<SceneObject> pausedbt, gameplay, gamecontrol;
    AudioClip btsound;
    Ref<SceneObject> AnimCamera;  // may be absent
    Ref<SceneObject> FpsCamera, Fpsplayer, Fpsweapon, FpsEffects;
    Ref<SceneObject> FpsCanvas;  // may be absent
    Ref<Text> TotalEnemyCount, MissionStatement;
    std::vector<Ref<SceneObject>> Effect;
    Ref<AudioSource> Source;
    AudioClip Explosion, Victory, Defeat;
    Ref<SceneObject> VictorySign, DefeatSign;
    AudioClip PickupHealth, Pickupbeep;
    Ref<Slider> Slidder;
    Ref<Text> Slidervalue;
    float Temp = 0, Temp2 = 0;
    Ref<Image> MockingImage;
    Ref<Image> ReloadBackgroud, Reloadforeground;
    std::vector<std::string> MockingSprite;
    std::string Health, Gun;
    std::vector<AudioClip> ReadySound, MissionCompleteSound, MissionFailSound, ReloadingSound, MockingSound;
    std::vector<Ref<SceneObject>> StoryModeObj, NormalLevelObj, SurvivalSceneObj;
    bool TestingCarrerMode = false;
    int TestingCarrerIndex = 0;
    bool isrevivepanel = false;  // the player declined the revival offer in this scene
    std::vector<Ref<SceneObject>> SoundObjects;

    // A success, failure or time-up panel is showing: the game stays frozen behind it until one
    // of its buttons sets the time scale to 1.
    bool resultPanelUp = false;

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;
    void onLateUpdate() override;

    // Endings.
    void OnSucessAfter(float settime);
    void OnFailedAfter(float settime);
    void play_victory();
    void OnSucess();
    void play_defeat();
    void OnFailed();
    void OnTimesup();
    // A revival bought by video saves the player from a failure already under way.
    void OnRevived();

    // Heads-up display and first-person objects.
    void ShowGamePlayUI();
    void ClearGamePlayUI();
    void OffFpsObjects();
    void OnFpsObjects();
    void fpsweapon_disable();

    // Panel buttons.
    void OnPause();
    void OnResume();
    void OnRestart();
    void OnMainMenu();
    void OnNext();
    void showMissionDescription();
    void OnMissionStart();
    void OnGunSelection();
    void DoubleCoins();
    void set_slidervalue();
    void SliderValueFunction();

    // Sounds and icons.
    void TurnOnGamePlaysound();
    void PlayMockingSounds();
    void playmks();
    void playmksfirst();
    void PlayHealthSprite();
    void PlayGunSprite();
    void PlayReloadingSounds(float reloadtime);
    void offReloading();
    void PlayExplosionSound();

    // The build index of the gameplay scene that holds a level: its map's scene, past the last
    // level the scene at index 1.
    static int sceneForLevel(int levelIndex);

private:
    static constexpr int kStoryPanel = 1;  // the lobby's story screen
    // The story mission being played is the last one there is.
    static bool lastStoryMission();
    Sequence startAnimation();
    Sequence SceneLoading(int buildIndex);
    void storeProgress();
    void showBanner(Ref<SceneObject>& sign, const AudioClip& clip);
    void flashIcon(const std::string& sprite, float delay);
    AudioSource& own();
    void click();
    void playRandom(const std::vector<AudioClip>& clips, const char* what);
    void setSoundObjects(bool on);
    void holdFrozen();
    void watchRevival();
    static void set(Ref<SceneObject>& o, bool on);
    static void setIfPresent(Ref<SceneObject>& o, bool on);
    // Auto-fire off for this mission only, and the player's own setting back when it ends.
    void suspendAutoFire();
    void restoreAutoFire();

    // State of this controller alone, not copied with it.
    struct Watch {
        bool offerShown = false;    // the revival offer is up
        bool lowLastFrame = false;  // the player's health was below 25 last frame
        bool successPending = false;
        bool failurePending = false;
        bool deathFailure = false;  // the pending failure began with the player dead
        float heldScale = 0;        // the time scale the result panels hold
        Vec3 defeatSignHome{};
        bool homeSaved = false;
        int autoFireBefore = -1;  // the player's auto-fire setting a mission's intro put aside
    };
    template <class T>
    struct Own {
        T v{};
        Own() = default;
        Own(const Own&) {}
        Own& operator=(const Own&) { return *this; }
    };
    Own<Watch> watch_;
    peer::Link player_{"FPSPlayer", "hitPoints"};
};

}  // namespace fo
