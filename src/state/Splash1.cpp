/*
 * Shows either the consent panel or the loading panel, with isLoading deciding whether onUpdate
 * fills the bar. onCreate sets that flag from the stored consent, and Accept sets it when consent
 * comes later. A full bar clears the flag and loads the lobby.
 */
#include "state/Splash1.h"

#include <cmath>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "state/Keys.h"
#include "state/SceneNames.h"

namespace fo {

FO_DEFINE(Splash1, FO_FIELD(filler), FO_FIELD(speed), FO_FIELD(loadingPanel), FO_FIELD(privacyPanel),
          FO_FIELD(privacyLink), FO_FIELD(isLoading), FO_FIELD(loadingText), FO_FIELD(nm), FO_OP(Accept),
          FO_OP(Visit))

void Splash1::onCreate() {
    bool accepted = keys::Privacy.get() != 0;
    require(privacyPanel, "privacyPanel").setActive(!accepted);
    require(loadingPanel, "loadingPanel").setActive(accepted);
    isLoading = accepted;
    // Emptied even while consent is pending, so the bar starts from zero after Accept.
    require(filler, "filler").setFillAmount(0);
}

void Splash1::onUpdate() {
    if (!isLoading) return;
    Image& bar = require(filler, "filler");
    // Scaled by the frame time, so at a speed of 0.5 the bar takes about two seconds whatever the
    // frame rate.
    bar.setFillAmount(bar.fillAmount() + speed * Engine::get().clock().deltaTime);
    nm = bar.fillAmount() * 100;
    require(loadingText, "loadingText").text = std::to_string(std::lround(nm)) + "%";
    if (bar.fillAmount() >= 1) {
        // The bar is full: the lobby follows at the start of the next frame, asked for once.
        isLoading = false;
        Engine::get().loadScene(scenes::kLobby);
    }
}

void Splash1::Accept() {
    require(privacyPanel, "privacyPanel").setActive(false);
    require(loadingPanel, "loadingPanel").setActive(true);
    isLoading = true;
    keys::Privacy.set(1);
}

void Splash1::Visit() {
    Application::openUrl(privacyLink);
}

}  // namespace fo
