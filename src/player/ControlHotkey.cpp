/*
 * Polls each frame for the press of action and clicks the sibling Button if it is enabled and
 * interactable.
 */
#include "player/ControlHotkey.h"

#include "platform/touch/TouchInput.h"
#include "platform/ui/Button.h"

namespace fo {

FO_DEFINE(ControlHotkey, FO_FIELD(action))

void ControlHotkey::onUpdate() {
    if (!TouchInput::get().getButtonDown(action)) return;
    if (Button* b = getComponent<Button>(); b && b->enabled() && b->interactable) b->click();
}

}  // namespace fo
