/*
 * Plays the mission's sounds and drives the icons that go with them. Kill taunts come in two
 * forms, a delayed random clip and a sprite with a clip chosen by the kill count, and both obey
 * the Taunts option. Health, gun and taunt icons share the one MockingImage through flashIcon,
 * while reloading has its own pair of images, shown by PlayReloadingSounds and hidden by
 * offReloading.
 */
#include <charconv>
#include <cstdint>
#include <memory>
#include <vector>

#include "effects/Typing.h"
#include "menus/LevelSelectionScript.h"
#include "menus/MainMenuScript.h"
#include "mission/GameManager.h"
#include "mission/GameManagerInternal.h"
#include "mission/ObjectivesHandler.h"
#include "mission/TimeController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/kit/WeaponState.h"
#include "platform/render/Render.h"
#include "platform/tween/Tweener.h"
#include "state/Keys.h"
#include "state/LevelManegs.h"
#include "state/PlayerOptions.h"

namespace fo {

// ---- sounds and icons ------------------------------------------------------------------------

void GameManager::TurnOnGamePlaysound() {
    if (!LevelSelectionScript::StoryMode && LevelManegs::Levelindex == 0)
        playRandom(ReadySound, "ReadySound");
}

// The taunts after kills, unless the player has switched them off.
void GameManager::PlayMockingSounds() {
    if (!options::on(options::Id::Taunts)) return;
    invoke("playmks", 0.4);
}

void GameManager::playmks() {
    // The draw starts at index 3, so the first three clips are not used here and the list needs at
    // least four; playmksfirst reaches the first three by kill count.
    const int n = static_cast<int>(MockingSound.size());
    const AudioClip& clip = requireAt(MockingSound, static_cast<size_t>(Random::range(3, n)), "MockingSound");
    own().playOneShot(clip);
}

void GameManager::flashIcon(const std::string& sprite, float delay) {
    Image& icon = require(MockingImage, "MockingImage");
    icon.sprite = sprite;
    icon.color = Color{1, 1, 1, 1};
    // The tween may outlive the image, so its callback holds a Ref and does nothing once the image
    // is gone. With a delay of 0.4 the icon stays opaque that long and has faded out at 1.1
    // seconds.
    Ref<Image> keep(&icon);
    Tweener::valueTo(
        icon.object(),
        {{"from", 1.f}, {"to", 0.f}, {"time", 0.7f}, {"delay", delay}, {"onupdate", [keep](float a) {
                                                                            if (Image* i = keep.get())
                                                                                i->color.a = a;
                                                                        }}});
}

// The taunt for the k-th kill; past the last taunt (a long survival) they come round again.
void GameManager::playmksfirst() {
    if (!options::on(options::Id::Taunts)) return;
    const int k = peer::kills();
    // Keeps k - 1 from wrapping below zero and the remainders below from dividing by zero. The two
    // lists wrap separately: with 5 sprites and 4 clips the fifth kill shows sprite 4 and plays
    // clip 0.
    if (k < 1 || MockingSprite.empty() || MockingSound.empty()) return;
    const size_t i = static_cast<size_t>(k - 1);
    flashIcon(MockingSprite[i % MockingSprite.size()], 0.4f);
    own().playOneShot(MockingSound[i % MockingSound.size()]);
}

void GameManager::PlayHealthSprite() {
    flashIcon(Health, 0.5f);
}

void GameManager::PlayGunSprite() {
    flashIcon(Gun, 0.5f);
}

// The foreground fills from 0 to 1 in reloadtime seconds over the background. Both images stay up
// when it is full, until offReloading is called.
void GameManager::PlayReloadingSounds(float reloadtime) {
    Image& back = require(ReloadBackgroud, "ReloadBackgroud");
    Image& fore = require(Reloadforeground, "Reloadforeground");
    back.object().setActive(true);
    fore.object().setActive(true);
    fore.setFillAmount(0);
    Ref<Image> keep(&fore);
    Tweener::valueTo(fore.object(),
                     {{"from", 0.f}, {"to", 1.f}, {"time", reloadtime}, {"onupdate", [keep](float f) {
                                                                             if (Image* i = keep.get())
                                                                                 i->setFillAmount(f);
                                                                         }}});
    playRandom(ReloadingSound, "ReloadingSound");
}

void GameManager::offReloading() {
    require(ReloadBackgroud, "ReloadBackgroud").object().setActive(false);
    require(Reloadforeground, "Reloadforeground").object().setActive(false);
}

void GameManager::PlayExplosionSound() {
    own().playOneShot(Explosion);
}

}  // namespace fo
