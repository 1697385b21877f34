#pragma once
// A loading overlay's bar: loads a scene by build index in the background and shows how far it got.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fo {

class LoadingBarScript : public Component {
    FO_COMPONENT(LoadingBarScript, Component)
public:
    Ref<Text> progressText;
    int index_ = 0;  // build index of the scene to load
    Ref<Image> loadingImage;

    void onStart() override;

    // Loads another build index with the same bar.
    void LoadScene(int seceneIndex);

    Sequence LoadAsynchronously(int sceneIndex);
};

}  // namespace fo
