#pragma once
// Aiming down the sights: the zoom input mode, the camera's field of view eased toward the
// current weapon's zoom, and whether that weapon is reloading.
#include "platform/core/Component.h"

namespace fo {

class Camera;
class WeaponInventory;

class AimControl : public Component {
    FO_COMPONENT(AimControl, Component)
public:
    int zoomMode = 2;        // 0 aim while held, 1 toggle per press, 2 tap toggles / long press holds
    bool reloading = false;  // the current weapon is reloading
    // Aiming now: read each frame from the "zoomed" field of a component on this object that has
    // one (the player), else left as set.
    bool aiming = false;
    float defaultFov = 60;
    float fovSpeed = 10;  // share of the gap closed per second
    Ref<Camera> camera;
    Ref<WeaponInventory> inventory;

    void onStart() override;
    void onUpdate() override;

private:
    void findZoomedField();
    Ref<Component> zoomedSource_;  // the component whose "zoomed" field is read
    const FieldInfo* zoomedField_ = nullptr;
    size_t searchedComponents_ = 0;  // components the last search saw
};

}  // namespace fo
