/*
 * Plays interface sounds by id on one shared source and stores the two switches. PlaySound picks a
 * clip and hands it to the PlaySoundWithDelay coroutine, which sets up the source and starts it,
 * so a later sound replaces the clip of an earlier one. The switch operations go through
 * saveSoundSwitch or saveMusicSwitch, which save first and then have GameSettingsManager work out
 * the volumes from the save.
 */
#include "audio/SoundManager.h"

#include "audio/GameSettingsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/store/SaveStore.h"
#include "state/Constant.h"
#include "state/Keys.h"

namespace fo {

FO_DEFINE(SoundManager, FO_FIELD(levelSuccessSound), FO_FIELD(levelFailSound), FO_FIELD(RobotConvert),
          FO_FIELD(Goodjob), FO_FIELD(excellent), FO_FIELD(great), FO_FIELD(buttonClickSound),
          FO_FIELD(SoundAudioSource), FO_OP(PlaySound), FO_OP(StopSound), FO_OP(StartSound), FO_OP(StopMusic),
          FO_OP(StartMusic))

void SoundManager::onStart() {
    Engine::get().keepAcrossLoads(object());
    SaveStore::current().flush();
}

void SoundManager::PlaySound(int pSoundID) {
    if (Constant::GetSoundStatus()) return;
    if (pSoundID == 3) {
        require(SoundAudioSource, "SoundAudioSource").stop();
        return;
    }
    const AudioClip* clip = nullptr;
    float volume = 1;
    switch (pSoundID) {
        case 0:
            clip = &buttonClickSound;
            break;
        case 1:
            clip = &levelSuccessSound;
            break;
        case 2:
            clip = &levelFailSound;
            break;
        case 4:
            clip = &RobotConvert, volume = 0.5f;
            break;
        case 5:
            clip = &Goodjob;
            break;
        case 6:
            clip = &great;
            break;
        case 7:
            clip = &excellent;
            break;
        // Unknown ids are ignored, so no coroutine starts with a null clip.
        default:
            return;
    }
    startSequence("PlaySoundWithDelay", PlaySoundWithDelay(SoundAudioSource, *clip, 0, false, volume));
}

Sequence SoundManager::PlaySoundWithDelay(Ref<AudioSource> Sound, AudioClip pSound, float pDelay,
                                          bool pLooped, float pPitch) {
    co_await waitRealSeconds(pDelay);
    AudioSource& source = require(Sound, "the audio source to play on");
    source.clip = pSound;
    source.loop = pLooped;
    // Set on every play because the source is shared: without it the 0.5 of id 4 would carry over
    // to the next click.
    source.volume = pPitch;
    source.play();
}

void SoundManager::saveSoundSwitch(bool on) {
    // Stored inverted, 0 for on and 1 for off, and written before ApplySavedVolumes, which reads
    // the key back.
    keys::SoundStatus.set(on ? 0 : 1);
    SaveStore::current().flush();
    GameSettingsManager::ApplySavedVolumes();
}

void SoundManager::saveMusicSwitch(bool on) {
    keys::MusicStatus.set(on ? 0 : 1);
    SaveStore::current().flush();
    GameSettingsManager::ApplySavedVolumes();
}

void SoundManager::StopSound() {
    saveSoundSwitch(false);
}
void SoundManager::StartSound() {
    saveSoundSwitch(true);
}
void SoundManager::StopMusic() {
    saveMusicSwitch(false);
}
void SoundManager::StartMusic() {
    saveMusicSwitch(true);
}

}  // namespace fo
