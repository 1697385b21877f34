/*
 * Plays a two-part banner each time it is enabled: the punch object shows for one second, then the
 * second object slides to its local origin. The waits and the slide use real time, so a slowed or
 * paused game does not hold them up. Without an audio source on the main camera, the banner runs
 * silently.
 */
#include "mission/CheckpointAnims.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/tween/Tweener.h"

namespace fo {

FO_DEFINE(CheckpointAnims, FO_FIELD(punchobj), FO_FIELD(tweenobj), FO_FIELD(punchsound), FO_FIELD(tweensound),
          FO_FIELD(m_Camera), FO_FIELD(audio))

void CheckpointAnims::onEnable() {
    m_Camera = Camera::main();
    audio = m_Camera ? m_Camera->getComponent<AudioSource>() : nullptr;
    if (!audio) Log::line("CheckpointAnims: the main camera has no audio source; the banner plays silent");
    play(punchsound);
    require(punchobj, "punchobj").setActive(true);
    startSequence("Show", Show());
}

void CheckpointAnims::play(const AudioClip& clip) {
    if (AudioSource* a = audio.get()) a->playOneShot(clip, Random::range(0.1f, 0.9f));
}

Sequence CheckpointAnims::Show() {
    co_await waitRealSeconds(1);
    require(punchobj, "punchobj").setActive(false);
    SceneObject& slide = require(tweenobj, "tweenobj");
    slide.setActive(true);
    play(tweensound);
    Tweener::moveTo(slide, {{"position", Vec3{0, 0, 0}},
                            {"time", 1.f},
                            {"easetype", "easeOutQuad"},
                            {"islocal", true},
                            {"ignoretimescale", true}});
    // The slide also takes 1 second, so the second banner is hidden about when it arrives.
    co_await waitRealSeconds(1);
    slide.setActive(false);
    Engine::get().destroy(object());
    // Switching the object off as well hides it at once, even if destruction is deferred.
    object().setActive(false);
}

}  // namespace fo
