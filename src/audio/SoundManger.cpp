/*
 * Plays the audio source on its own object when a collider tagged as the player enters, and stops
 * it when one leaves.
 */
#include "audio/SoundManger.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "state/Tags.h"

namespace fo {

FO_DEFINE(SoundManger)

void SoundManger::onTriggerEnter(Collider& other) {
    if (other.object().tag != tags::kPlayer) return;
    AudioSource* source = object().getComponent<AudioSource>();
    // A missing source is an error on entry, yet is passed over on exit.
    if (!source) throw FaultError("the sound zone has no audio source");
    source->play();
}

void SoundManger::onTriggerExit(Collider& other) {
    if (other.object().tag != tags::kPlayer) return;
    if (AudioSource* source = object().getComponent<AudioSource>()) source->stop();
}

}  // namespace fo
