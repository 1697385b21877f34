#pragma once
// A floating label that always shows its face to the camera and, if asked, rises once.
#include "platform/core/Component.h"
#include "platform/render/Render.h"

namespace fo {

class CameraFacingBillboard : public Component {
    FO_COMPONENT(CameraFacingBillboard, Component)
public:
    Ref<Camera> m_Camera;
    bool Tweening = true;

    // Floats the label two units up over two seconds.
    void rise();

    void onCreate() override;
    void onStart() override;
    void onLateUpdate() override;

private:
    bool warned_ = false;
};

}  // namespace fo
