#pragma once
// Start-up with the consent gate and a loading bar: once the privacy policy is accepted the bar fills
// at a fixed speed and the lobby loads when it is full.
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fo {

class Splash1 : public Component {
    FO_COMPONENT(Splash1, Component)
public:
    Ref<Image> filler;
    float speed = 0.5f;  // fill per second
    Ref<SceneObject> loadingPanel;
    Ref<SceneObject> privacyPanel;
    std::string privacyLink;
    bool isLoading = false;
    Ref<Text> loadingText;
    float nm = 0;  // the percentage shown

    void onCreate() override;
    void onUpdate() override;

    // Bound to the consent panel's accept button and its policy link.
    void Accept();
    void Visit();
};

}  // namespace fo
