#pragma once
// The in-game menu over the view (on the camera's parent): the player switches it on and off; its
// panel shows while it is enabled; restart asks the player to restart and reloads the scene.
#include "platform/core/Component.h"

namespace fo {

class OverlayMenu : public Component {
    FO_COMPONENT(OverlayMenu, Component)
public:
    bool inUse = true;           // the menu may be opened at all
    Ref<SceneObject> menuObj;    // the panel shown while the menu is on
    Ref<SceneObject> playerObj;  // told to "RestartMap" (the object tagged "Player" when empty)
    float restartDelay = 1.3f;   // seconds from the restart request to the reload

    // Calls the player's RestartMap and reloads the scene after restartDelay.
    void restartMap();
    void reloadScene();

    void onEnable() override;
    void onDisable() override;
};

}  // namespace fo
