#pragma once
// Start-up with the consent gate: until the privacy policy is accepted only the consent panel shows;
// then the loading screen shows and the lobby loads four seconds later.
#include <string>

#include "platform/core/Component.h"

namespace fo {

class LoadingHandler : public Component {
    FO_COMPONENT(LoadingHandler, Component)
public:
    Ref<SceneObject> Privacy_Panel;
    Ref<SceneObject> Loading_Panel;
    float Wait_Time = 3;

    void onStart() override;

    // Bound to the consent panel's accept button and its policy link.
    void OnClickAccept();
    void Visit(std::string privacy);

    Sequence Load_Scene();
};

}  // namespace fo
