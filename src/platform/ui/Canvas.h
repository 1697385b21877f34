#pragma once
// The root of a widget tree: how it is drawn and in which order among other canvases. Its widgets
// are its child objects.
#include <vector>

#include "platform/core/Component.h"

namespace fo {

class Engine;

class Canvas : public Component {
    FO_COMPONENT(Canvas, Component)
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;  // higher draws later, on top

    // Live, enabled canvases, lowest sorting order first; equal orders keep tree order.
    static std::vector<Canvas*> drawOrder(const Engine& engine);
};

}  // namespace fo
