#include "audio/GameSettingsManager.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Render.h"
#include "platform/store/SaveStore.h"
#include "state/Keys.h"

namespace fo {

FO_DEFINE(GameSettingsManager, FO_FIELD(GlowImages), FO_FIELD(soundSlider), FO_FIELD(musicSlider),
          FO_FIELD(sound), FO_FIELD(music), FO_FIELD(quality_Value), FO_FIELD(sound_Value),
          FO_STATIC(instance), FO_STATIC_OP(ApplySavedSettings), FO_STATIC_OP(ApplySavedVolumes),
          FO_OP(OnSliderValueChanged), FO_OP(OnSliderValueChangedMusic), FO_OP(SetQuality),
          FO_OP(CancelSettings), FO_OP(ShowSavedSettings))

namespace {

std::string indexLine(float v) {
    return "Index :" + valueToString(Value(v));
}

float volume01(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 1.f;
}

}  // namespace

// A switch that is off silences its group whatever its slider says.
void GameSettingsManager::ApplySavedVolumes() {
    AudioListener::effectsVolume = keys::SoundStatus.get() == 1 ? 0 : volume01(keys::SoundVolume.get());
    AudioListener::musicVolume = keys::MusicStatus.get() == 1 ? 0 : volume01(keys::MusicVolume.get());
}

// No saved level, or one the engine does not offer, plays at the start level (6 unless the
// graphics driver cannot hold it).
void GameSettingsManager::ApplySavedSettings() {
    ApplySavedVolumes();
    const int start = QualitySettings::startLevel();
    int quality = keys::Quality.get(start);
    if (quality != QualitySettings::getQualityLevel() && !QualitySettings::setQualityLevel(quality))
        QualitySettings::setQualityLevel(start);
}

// The screen opens on the saved choices: the volumes and the quality level (the start level when
// none is saved).
// Volumes never saved show the sliders' scene values.
void GameSettingsManager::onCreate() {
    instance = this;
    float soundDefault = soundSlider ? soundSlider->value() : keys::SoundVolume.def;
    float musicDefault = musicSlider ? musicSlider->value() : keys::MusicVolume.def;
    showSaved(soundDefault, musicDefault);
}

void GameSettingsManager::ShowSavedSettings() {
    showSaved(keys::SoundVolume.def, keys::MusicVolume.def);
}

void GameSettingsManager::showSaved(float soundDefault, float musicDefault) {
    if (Slider* s = soundSlider.get()) s->setValueWithoutNotify(keys::SoundVolume.get(soundDefault));
    if (Slider* s = musicSlider.get()) s->setValueWithoutNotify(keys::MusicVolume.get(musicDefault));
    ApplySavedSettings();
    highlight(QualitySettings::getQualityLevel());
}

void GameSettingsManager::onUpdate() {
    OnSliderValueChanged(require(soundSlider, "soundSlider").value());
    OnSliderValueChangedMusic(require(musicSlider, "musicSlider").value());
}

// The sliders set the volume of every effect and every music source, the screen's own included.
void GameSettingsManager::OnSliderValueChanged(float index) {
    logIndex(index, soundLogged_);
    keys::SoundVolume.set(index);
    require(sound, "sound");
    ApplySavedVolumes();
}

void GameSettingsManager::OnSliderValueChangedMusic(float index) {
    logIndex(index, musicLogged_);
    keys::MusicVolume.set(index);
    require(music, "music");
    ApplySavedVolumes();
}

void GameSettingsManager::logIndex(float index, float& lastLogged) {
    if (index == lastLogged) return;
    lastLogged = index;
    Log::line(indexLine(index));
}

void GameSettingsManager::SetQuality(int index) {
    if (index < 0) throw FaultError("quality index " + std::to_string(index) + " is below 0");
    require(requireAt(GlowImages, static_cast<size_t>(index), "GlowImages"), "a GlowImages entry");
    keys::Quality.set(index);
    highlight(index);
    QualitySettings::setQualityLevel(index);
}

void GameSettingsManager::CancelSettings() {
    keys::SoundVolume.set(sound_Value);
    keys::Quality.set(quality_Value);
}

// Lights the highlight of one quality level and darkens the others.
void GameSettingsManager::highlight(int index) {
    for (size_t i = 0; i < GlowImages.size(); ++i)
        if (Image* g = GlowImages[i].get()) g->object().setActive(static_cast<int>(i) == index);
}

}  // namespace fo
