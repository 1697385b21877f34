#include "app/desktop/ControlsListen.h"

#include <cmath>

#include "app/desktop/InputMap.h"
#include "menus/ControlsPanel.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "state/Bindings.h"

namespace fo::desktop {
namespace {

// A stick or trigger that has just bound a control belongs to the page until it is back at rest, so
// that the rest of its motion neither moves the focus nor plays the control it now plays.
bool settling[SDL_CONTROLLER_AXIS_MAX] = {};

const char* axisInput(Uint8 axis) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
        case SDL_CONTROLLER_AXIS_LEFTY:
            return "Left stick";
        case SDL_CONTROLLER_AXIS_RIGHTX:
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return "Right stick";
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            return "lefttrigger";
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return "righttrigger";
        default:
            return nullptr;
    }
}

// A pad axis while the pad page listens: a stick pushed well over binds a stick's control, a
// trigger pulled well in any other.
bool listenAxis(ControlsPanel* panel, const SDL_ControllerAxisEvent& a) {
    const float v = std::abs(static_cast<float>(a.value)) / 32767.f;
    const char* input = axisInput(a.axis);
    if (!input) return panel != nullptr;
    bool& held = settling[a.axis];
    if (held && v < InputMap::kStickRest) held = false;
    if (!panel || panel->device != 1) return held;
    const bindings::Role& role =
        bindings::roles(bindings::Device::Pad).at(static_cast<size_t>(panel->listening));
    if (v >= InputMap::kStickPush && bindings::canBind(bindings::Device::Pad, role.input, input)) {
        panel->Bind(input);
        held = true;
    }
    return true;
}

ControlsPanel* listening(Engine& engine) {
    for (ControlsPanel* p : engine.findObjectsOfType<ControlsPanel>())
        if (p->object().isLive() && p->enabled() && p->listening >= 0) return p;
    return nullptr;
}

}  // namespace

bool feedListeningControls(Engine& engine, const SDL_Event& e) {
    ControlsPanel* panel = listening(engine);
    if (e.type == SDL_CONTROLLERAXISMOTION) return listenAxis(panel, e.caxis);
    if (!panel) return false;
    const bool pad = panel->device == 1;
    switch (e.type) {
        case SDL_KEYDOWN:
            if (e.key.repeat) return true;
            // Escape keeps the binding; the help and full-screen keys stay what they are.
            if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE) {
                panel->Cancel();
            } else if (!pad && e.key.keysym.scancode != SDL_SCANCODE_F1 &&
                       e.key.keysym.scancode != SDL_SCANCODE_F11) {
                panel->Bind(SDL_GetScancodeName(e.key.keysym.scancode));
            }
            return true;
        case SDL_KEYUP:
        case SDL_MOUSEBUTTONUP:
        case SDL_CONTROLLERBUTTONUP:
            return true;
        case SDL_MOUSEBUTTONDOWN:
            if (const char* name = mouseButtonName(e.button.button); name && !pad) panel->Bind(name);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
            if (pad) {
                const char* name = SDL_GameControllerGetStringForButton(
                    static_cast<SDL_GameControllerButton>(e.cbutton.button));
                // A stick's control waits for a stick; B keeps it, as Escape does.
                const auto& role =
                    bindings::roles(bindings::Device::Pad).at(static_cast<size_t>(panel->listening));
                if (name && bindings::canBind(bindings::Device::Pad, role.input, name))
                    panel->Bind(name);
                else if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B)
                    panel->Cancel();
            } else if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B) {
                panel->Cancel();
            }
            return true;
        default:
            return false;
    }
}

}  // namespace fo::desktop
