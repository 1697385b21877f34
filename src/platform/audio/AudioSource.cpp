/*
 * Runs a source's playback as bookkeeping: voices hold playheads, and each start is also written
 * to AudioLog. Starts on a source pass through canStart, then onUpdate advances the playheads by
 * unscaled time times pitch and drops the voices that finish. One paused flag holds the main voice
 * and the one-shots together. The main voice keeps its own copy of the clip and counts as sounding
 * only while that copy equals the public clip field.
 */
#include "platform/audio/AudioSource.h"

#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioLog.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace fo {

namespace {
constexpr double kEndSlack = 1e-6;  // float frame lengths summed to a clip length land just short of it

uint64_t currentFrame() {
    return Engine::exists() ? Engine::get().clock().frameCount : 0;
}
double currentTime() {
    return Engine::exists() ? Engine::get().clock().unscaledTime : 0;
}
float sane01(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f;
}
}  // namespace

bool AudioSource::canStart(const AudioClip& c, const char* what) {
    std::string where = "AudioSource on \"" + name() + "\"";
    if (!isActiveAndEnabled()) {
        Log::line(where + " is disabled or inactive; cannot " + what + " \"" + c.name + "\"");
        return false;
    }
    // An empty clip and a named clip with a bad length get different log lines, so empty must be
    // tested first, as valid() fails for both.
    if (!c) {
        Log::line(where + ": no clip to " + what);
        return false;
    }
    if (!c.valid()) {
        Log::line(where + ": clip \"" + c.name + "\" has no playable length");
        return false;
    }
    return true;
}

// The two volumes are clamped separately, so a scale of 2 on volume 0.5 is logged as 0.5, not 1.
void AudioSource::note(const Voice& v) {
    AudioLog::record(AudioPlay{.clip = v.clip,
                               .source = Ref<SceneObject>(&object()),
                               .sourceName = name(),
                               .position = transform().position(),
                               .volume = sane01(volume) * sane01(v.volumeScale),
                               .pitch = pitch,
                               .spatialBlend = spatialBlend,
                               .loop = !v.oneShot && loop,
                               .oneShot = v.oneShot,
                               .time = currentTime(),
                               .frame = currentFrame()});
}

void AudioSource::play() {
    if (!canStart(clip, "play")) return;
    // Clearing the pause also releases one-shots that were held by it. playOneShot leaves the flag
    // alone, so a shot added during a pause waits for it to end.
    paused_ = false;
    main_ = Voice{.clip = clip, .startFrame = currentFrame()};
    note(*main_);
}

void AudioSource::stop() {
    main_.reset();
    shots_.clear();
    paused_ = false;
}

void AudioSource::pause() {
    paused_ = true;
}
void AudioSource::unPause() {
    paused_ = false;
}

void AudioSource::playOneShot(const AudioClip& oneShot, float volumeScale) {
    if (!canStart(oneShot, "play once")) return;
    shots_.push_back(
        Voice{.clip = oneShot, .volumeScale = volumeScale, .oneShot = true, .startFrame = currentFrame()});
    note(shots_.back());
}

void AudioSource::playClipAtPoint(const AudioClip& c, const Vec3& position, float volume) {
    if (!c.valid()) {
        Log::line("cannot play clip \"" + c.name + "\" at a point: it has no name or no playable length");
        return;
    }
    AudioLog::record(AudioPlay{.clip = c,
                               .sourceName = "",
                               .position = position,
                               .volume = sane01(volume) * sane01(AudioListener::effectsVolume),
                               .spatialBlend = 1,
                               .oneShot = true,
                               .time = currentTime(),
                               .frame = currentFrame()});
}

bool AudioSource::isPlaying() const {
    return !paused_ && (mainSounding() || !shots_.empty());
}

float AudioSource::time() const {
    return mainSounding() ? static_cast<float>(main_->time) : 0.f;
}

void AudioSource::setTime(float seconds) {
    if (!mainSounding()) return;
    if (!std::isfinite(seconds) || seconds < 0) {
        Log::line("AudioSource on \"" + name() + "\": playhead " + std::to_string(seconds) +
                  " is not a time");
        return;
    }
    // A playhead set past the end stops at the clip length, so the next update that advances it
    // ends the clip or wraps it to 0.
    main_->time = std::min<double>(seconds, main_->clip.length);
}

std::vector<AudioSource::Voice> AudioSource::activeVoices() const {
    std::vector<Voice> out;
    if (paused_) return out;
    if (mainSounding()) out.push_back(*main_);
    out.insert(out.end(), shots_.begin(), shots_.end());
    return out;
}

float AudioSource::effectiveVolume() const {
    return mute ? 0.f : sane01(volume) * AudioListener::heardVolume(music);
}

void AudioSource::onEnable() {
    if (playOnAwake && clip) play();
}

void AudioSource::onDisable() {
    stop();
}

double AudioSource::rate() {
    // A negative pitch plays forward at its magnitude: -2 runs at 2.
    if (std::isfinite(pitch)) return std::fabs(pitch);
    if (!warnedPitch_) Log::line("AudioSource on \"" + name() + "\": pitch is not a number; playing at 1");
    warnedPitch_ = true;
    return 1;
}

void AudioSource::onUpdate() {
    // This runs ahead of the pause check so that swapping the clip discards the old voice even
    // while paused.
    if (main_ && main_->clip != clip) main_.reset();
    if (paused_) return;
    const uint64_t frame = Engine::get().clock().frameCount;
    const double step = Engine::get().clock().unscaledDeltaTime * rate();
    // Skipping the start frame keeps a new voice at 0 for that frame, whether it was started
    // before or after this update ran.
    if (main_ && main_->startFrame != frame) {
        main_->time += step;
        if (main_->time >= main_->clip.length - kEndSlack) {
            // The overshoot carries into the next round: 2.3 on a 2-second clip becomes 0.3.
            // Ending within the slack just short of the length gives a negative difference, which
            // max turns into 0, and fmod copes with a step longer than the whole clip.
            if (loop)
                main_->time = std::fmod(std::max(0.0, main_->time - main_->clip.length),
                                        static_cast<double>(main_->clip.length));
            else
                main_.reset();
        }
    }
    // The predicate also advances each shot; erase_if calls it exactly once per element, so no
    // playhead moves twice.
    std::erase_if(shots_, [&](Voice& v) {
        if (v.startFrame == frame) return false;
        v.time += step;
        return v.time >= v.clip.length - kEndSlack;
    });
}

namespace {
AudioSource* self(void* owner) {
    // The property accessors receive an Object pointer as void*, so the cast must go back through
    // Object before going down to AudioSource.
    return static_cast<AudioSource*>(static_cast<Object*>(owner));
}
Value readPlaying(void* o) {
    return self(o)->isPlaying();
}
Value readPaused(void* o) {
    return self(o)->isPaused();
}
Value readTime(void* o) {
    return self(o)->time();
}
bool writeTime(void* o, const Value& v) {
    float t;
    if (!valueToFloat(v, t)) return false;
    self(o)->setTime(t);
    return true;
}
}  // namespace

FO_DEFINE(AudioSource, FO_FIELD(clip), FO_FIELD(volume), FO_FIELD(pitch), FO_FIELD(loop),
          FO_FIELD(spatialBlend), FO_FIELD(playOnAwake), FO_FIELD(mute), FO_FIELD(music),
          property("isPlaying", typeOf<bool>(), &readPlaying, nullptr),
          property("isPaused", typeOf<bool>(), &readPaused, nullptr),
          property("time", typeOf<float>(), &readTime, &writeTime), FO_OP(play), FO_OP(stop), FO_OP(pause),
          FO_OP(unPause))

}  // namespace fo
