#pragma once
// A sound emitter on a scene object: one main clip (looped or not) plus any number of one-shots.
// Sounds run on unscaled time, faster or slower with the pitch, so they go on while the game is paused.
#include <optional>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace fo {

class AudioSource : public Component {
    FO_COMPONENT(AudioSource, Component)
public:
    AudioClip clip;
    float volume = 1;  // 0 to 1
    float pitch = 1;   // playback rate; 0 holds the sound where it is
    bool loop = false;
    float spatialBlend = 0;   // 0 heard flat, 1 fully positional
    bool playOnAwake = true;  // play the clip whenever the source becomes enabled and live
    bool mute = false;
    bool music = false;  // heard through the listener's music volume instead of its effects volume

    // Starts the clip from the beginning; changing `clip` while it plays stops it.
    void play();
    // Stops the clip and every one-shot.
    void stop();
    void pause();
    void unPause();
    // Plays a clip once over whatever is playing, at volume × volumeScale.
    void playOneShot(const AudioClip& oneShot, float volumeScale = 1);
    // A one-off sound at a point in the world, owned by no source, heard through the effects volume.
    static void playClipAtPoint(const AudioClip& c, const Vec3& position, float volume = 1);

    // The clip or a one-shot is sounding (not paused).
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Playhead of the clip in seconds; 0 when it is not playing.
    float time() const;
    void setTime(float seconds);

    struct Voice {
        AudioClip clip;
        float volumeScale = 1;
        double time = 0;
        bool oneShot = false;
        uint64_t startFrame = 0;  // a voice starts moving on the frame after it was started
    };
    // What is sounding now: the clip first, then the one-shots (empty while paused).
    std::vector<Voice> activeVoices() const;
    // volume as heard: clamped, muted, through the listener's master and effects or music volume.
    float effectiveVolume() const;

    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

private:
    bool canStart(const AudioClip& c, const char* what);
    bool mainSounding() const { return main_ && main_->clip == clip; }
    double rate();
    void note(const Voice& v);
    std::optional<Voice> main_;
    std::vector<Voice> shots_;
    bool paused_ = false;
    bool warnedPitch_ = false;
};

}  // namespace fo
