#include "audio/SoundSwitch.h"

#include "audio/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "state/Keys.h"
#include "state/Tags.h"

namespace fo {

FO_DEFINE(SoundSwitch, FO_FIELD(music), FO_FIELD(caption), FO_OP(Toggle), FO_OP(isOn))

bool SoundSwitch::isOn() const {
    return (music ? keys::MusicStatus : keys::SoundStatus).get() != 1;
}

void SoundSwitch::onUpdate() {
    require(caption, "caption").text = std::string(music ? "Music: " : "Sound: ") + (isOn() ? "On" : "Off");
}

// The sound object may live in another scene; without one the switch still saves its choice.
void SoundSwitch::Toggle() {
    SceneObject* sounds = Engine::get().findWithTag(tags::kSound);
    SoundManager* manager = sounds ? sounds->getComponent<SoundManager>() : nullptr;
    bool on = !isOn();
    if (!manager)
        (music ? SoundManager::saveMusicSwitch : SoundManager::saveSoundSwitch)(on);
    else if (music)
        on ? manager->StartMusic() : manager->StopMusic();
    else if (on) {
        manager->StartSound();
        manager->PlaySound(0);  // its own press was silent: the sound was still off
    } else {
        manager->StopSound();
    }
}

}  // namespace fo
