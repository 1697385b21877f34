#pragma once
// The settings screen: effect and music volume sliders and the graphics quality buttons; the saved
// choices apply to every scene.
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

    // The saved volumes, the sound and music switches and the quality level, put into effect; the
    // game does this at start-up and on every scene load, before the scene is built.
    static void ApplySavedSettings();
    // The saved volumes and switches alone.
    static void ApplySavedVolumes();

    void onCreate() override;
    void onUpdate() override;

    void OnSliderValueChanged(float index);
    void OnSliderValueChangedMusic(float index);
    void SetQuality(int index);
    void CancelSettings();
    // The sliders, the highlight and the game as the save has them.
    void ShowSavedSettings();

private:
    // Each slider's "Index :" line is written when its value changes, not every frame.
    void logIndex(float index, float& lastLogged);
    float soundLogged_ = -1, musicLogged_ = -1;
    void highlight(int index);
    void showSaved(float soundDefault, float musicDefault);
};

}  // namespace fo
