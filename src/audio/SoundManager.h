#pragma once
// The long-lived interface-sound object (tagged "Sound"): clicks, result jingles and praise voices
// on one shared source, and the sound and music switches.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

namespace fo {

class SoundManager : public Component {
    FO_COMPONENT(SoundManager, Component)
public:
    AudioClip levelSuccessSound;
    AudioClip levelFailSound;
    AudioClip RobotConvert;
    AudioClip Goodjob;
    AudioClip excellent;
    AudioClip great;
    AudioClip buttonClickSound;
    Ref<AudioSource> SoundAudioSource;

    void onStart() override;

    // Ids 0-2 and 4-7 play a sound on the shared source one frame later (real time), heard through
    // the sound volume; 3 stops it. Nothing at all while sounds are silenced.
    void PlaySound(int pSoundID);
    // Waits pDelay seconds of real time, then plays pSound on Sound at the volume pPitch.
    Sequence PlaySoundWithDelay(Ref<AudioSource> Sound, AudioClip pSound, float pDelay, bool pLooped,
                                float pPitch);
    // The switches: saved and flushed at once, and in effect on every sound and music source.
    void StopSound();
    void StartSound();
    void StopMusic();
    void StartMusic();
    static void saveSoundSwitch(bool on);
    static void saveMusicSwitch(bool on);
};

}  // namespace fo
