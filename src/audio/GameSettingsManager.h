#pragma once
// The settings screen: effect and music volume sliders and the graphics quality buttons.
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace fo {

class GameSettingsManager : public Component {
    FO_COMPONENT(GameSettingsManager, Component)
public:
    std::vector<Ref<Image>> GlowImages;
    Ref<Slider> soundSlider;
    Ref<Slider> musicSlider;
    Ref<AudioSource> sound;
    Ref<AudioSource> music;
    int quality_Value = 0;
    float sound_Value = 0;

    static inline Ref<GameSettingsManager> instance;

    void onCreate() override;
    void onUpdate() override;

    void OnSliderValueChanged(float index);
    void OnSliderValueChangedMusic(float index);
    void SetQuality(int index);
    void CancelSettings();

private:
    void highlight(int index);
};

}  // namespace fo
