/*
 * Keeps time for one clip at a time. Starting a clip stores its index in the list and the current
 * frame number, and each update then moves that clip's own playhead by frame time times speed
 * until it wraps or ends. An index of -1 means nothing plays. The tables at the end expose the
 * fields and calls by name, with script arguments converted from Value.
 */
#include "platform/anim/Animation.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace fo {

namespace {
// Falls back to frame 0 so that a clip can be started before an engine exists.
uint64_t currentFrame() {
    return Engine::exists() ? Engine::get().clock().frameCount : 0;
}
}  // namespace

int Animation::index(std::string_view name) const {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) return static_cast<int>(i);
    return -1;
}

// The finite test is needed as well as the sign test, because NaN <= 0 is false. Adding a clip can
// move the list in memory, so pointers and references from state() and at() must not be kept
// across it.
void Animation::addClip(std::string_view name, float length, bool loop) {
    if (name.empty() || index(name) >= 0 || !std::isfinite(length) || length <= 0) {
        Log::line("Animation: clip \"" + std::string(name) + "\" (length " + std::to_string(length) +
                  ") is unnamed, already there or has no length");
        return;
    }
    clips.push_back({.name = std::string(name), .length = length, .loop = loop});
}

bool Animation::play() {
    if (!clip.empty()) return play(clip);
    if (clips.empty()) {
        Log::line("Animation on \"" + name() + "\" has no clip to play");
        return false;
    }
    return play(clips.front().name);
}

bool Animation::play(std::string_view name) {
    int i = index(name);
    if (i < 0) {
        Log::line("Animation on \"" + this->name() + "\" has no clip \"" + std::string(name) + "\"");
        return false;
    }
    // The playhead is left alone, so a clip stopped at 0.4 s resumes there. To play backward from
    // the end, set time to the length first.
    playing_ = i;
    startFrame_ = currentFrame();
    return true;
}

void Animation::stop() {
    playing_ = -1;
}

bool Animation::isPlayingClip(std::string_view name) const {
    return playing_ >= 0 && clips[playing_].name == name;
}

AnimationState* Animation::state(std::string_view name) {
    int i = index(name);
    if (i < 0) {
        Log::line("Animation on \"" + this->name() + "\" has no clip \"" + std::string(name) + "\"");
        return nullptr;
    }
    return &clips[i];
}

AnimationState& Animation::at(std::string_view name) {
    int i = index(name);
    if (i < 0)
        throw FaultError("Animation on \"" + this->name() + "\" has no clip \"" + std::string(name) + "\"");
    return clips[i];
}

void Animation::onEnable() {
    if (playAutomatically && (!clip.empty() || !clips.empty())) play();
}

void Animation::onDisable() {
    stop();
}

void Animation::onUpdate() {
    if (playing_ < 0 || playing_ >= static_cast<int>(clips.size())) {
        playing_ = -1;
        return;
    }
    if (startFrame_ == currentFrame()) return;  // started this frame: it moves from the next one
    AnimationState& s = clips[playing_];
    // An unusable length counts as 0, which ends a forward clip at once and, in the test below,
    // keeps it from looping into fmod by zero.
    const float length = std::isfinite(s.length) && s.length > 0 ? s.length : 0.f;
    const float speed = std::isfinite(s.speed) ? s.speed : 0.f;
    if (!std::isfinite(s.time)) s.time = 0;
    s.time += Engine::get().clock().deltaTime * speed;
    // A clip played backward runs from its end down to 0; forward, from 0 up to its end.
    bool ended = speed < 0 ? s.time <= 0 : s.time >= length;
    if (!ended) return;
    if (s.loop && length > 0) {
        // With length 2, a playhead of 2.3 wraps to 0.3. Played backward, -0.3 keeps its sign
        // through fmod and becomes 1.7.
        s.time = std::fmod(s.time, length);
        if (s.time < 0) s.time += length;
    } else {
        s.time = 0;
        playing_ = -1;
    }
}

namespace {
Animation* self(void* owner) {
    return static_cast<Animation*>(static_cast<Object*>(owner));
}
Value readPlaying(void* o) {
    return self(o)->isPlaying();
}

// play [CLIP]
OpInfo playOp() {
    // One entry serves both overloads: the clip name is optional, so arity is 0 and the argument
    // count picks the call.
    return OpInfo{.name = "play", .arity = 0, .call = [](void* o, std::span<const Value> a) -> Value {
                      if (a.empty()) return self(o)->play();
                      std::string n;
                      if (!valueToText(a[0], n)) throw std::invalid_argument("argument 1 is not a text");
                      return self(o)->play(n);
                  }};
}
}  // namespace

FO_DEFINE_RECORD(AnimationState, FO_FIELD(name), FO_FIELD(length), FO_FIELD(speed), FO_FIELD(time),
                 FO_FIELD(loop))

FO_DEFINE(Animation, FO_FIELD(clips), FO_FIELD(clip), FO_FIELD(playAutomatically),
          property("isPlaying", typeOf<bool>(), &readPlaying, nullptr), FO_OP(addClip), playOp(), FO_OP(stop),
          FO_OP(isPlayingClip))

}  // namespace fo
