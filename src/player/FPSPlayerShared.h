#pragma once
// Small helpers the first-person soldier's source files share: the clock, readouts and one-shot sounds.
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/VitalReadout.h"
#include "platform/ui/Text.h"

namespace fo::fpsplayer {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kYellow{1, 235.f / 255, 4.f / 255, 1};
constexpr Color kBlack{0, 0, 0, 1};
// Seconds from a mission's start in which no enemy fires: the fade-in and a moment to look.
constexpr double kFireHoldAtStart = 1.5;

inline float now() {
    return static_cast<float>(Engine::get().clock().time);
}
inline Clock& clock() {
    return Engine::get().clock();
}

inline void setActive(const Ref<SceneObject>& o, bool on) {
    if (o) o->setActive(on);
}

// The label a readout writes into: its own, or the text on its object.
inline Text* labelOf(SceneObject* o) {
    if (!o) return nullptr;
    if (auto* r = o->getComponent<VitalReadout>(); r && r->label) return r->label.get();
    return o->getComponent<Text>();
}

inline void showValue(const Ref<SceneObject>& o, float v) {
    VitalReadout* found = o ? o->getComponent<VitalReadout>() : nullptr;
    VitalReadout& r =
        found ? *found
              : require(Ref<VitalReadout>(nullptr),
                        "the readout on " + (o ? o->name : std::string("a vital readout object")));
    r.valueToShow = v;
    r.hasValue = true;
}

inline void colorLabel(const Ref<SceneObject>& o, const Color* c) {
    Text* t = labelOf(o.get());
    if (!t) return;
    auto* r = o->getComponent<VitalReadout>();
    t->color = c ? *c : (r ? r->textColor : Color{});
}

inline void playOnce(const Ref<AudioSource>& src, const AudioClip& clip, float volume) {
    if (src && clip) src->playOneShot(clip, volume);
}

}  // namespace fo::fpsplayer
