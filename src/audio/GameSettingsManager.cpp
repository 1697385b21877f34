#include "audio/GameSettingsManager.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Render.h"
#include "platform/store/SaveStore.h"
#include "state/Keys.h"

namespace fo {

FO_DEFINE(GameSettingsManager, FO_FIELD(GlowImages), FO_FIELD(soundSlider), FO_FIELD(musicSlider),
          FO_FIELD(sound), FO_FIELD(music), FO_FIELD(quality_Value), FO_FIELD(sound_Value),
          FO_STATIC(instance), FO_OP(OnSliderValueChanged), FO_OP(OnSliderValueChangedMusic),
          FO_OP(SetQuality), FO_OP(CancelSettings))

namespace {

std::string indexLine(float v) {
    return "Index :" + valueToString(Value(v));
}

}  // namespace

// The screen opens on the saved choices: the volumes and the quality level (6 when none is saved).
void GameSettingsManager::onCreate() {
    instance = this;
    if (Slider* s = soundSlider.get()) s->setValueWithoutNotify(keys::SoundVolume.get(s->value()));
    if (Slider* s = musicSlider.get()) s->setValueWithoutNotify(keys::MusicVolume.get(s->value()));
    int quality = keys::Quality.get(6);
    if (!QualitySettings::setQualityLevel(quality)) QualitySettings::setQualityLevel(6);
    highlight(QualitySettings::getQualityLevel());
}

void GameSettingsManager::onUpdate() {
    OnSliderValueChanged(require(soundSlider, "soundSlider").value());
    OnSliderValueChangedMusic(require(musicSlider, "musicSlider").value());
}

void GameSettingsManager::OnSliderValueChanged(float index) {
    Log::line(indexLine(index));
    keys::SoundVolume.set(index);
    require(sound, "sound").volume = require(soundSlider, "soundSlider").value();
}

void GameSettingsManager::OnSliderValueChangedMusic(float index) {
    Log::line(indexLine(index));
    keys::MusicVolume.set(index);
    require(music, "music").volume = require(musicSlider, "musicSlider").value();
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
