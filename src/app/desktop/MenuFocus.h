#pragma once
// The keyboard and pad focus among the on-screen buttons a player could press right now, and the
// sliders he could set: Tab and Shift+Tab step through them in reading order, the arrows (d-pad,
// left stick) go to the nearest one that way, the focused button is pressed like a click and the
// focused slider is moved by Left and Right. It shows only once the player has moved it, and is
// forgotten when its widget can no longer be used or the mouse clicks.
#include <vector>

#include "platform/core/Ref.h"
#include "platform/ui/ScreenPress.h"

namespace fo::desktop {

enum class FocusMove { Next, Previous, Left, Right, Up, Down };

class MenuFocus {
public:
    // Moves the focus among `buttons` (sliders included). With none focused, the first move shows it on
    // `preferred` (the panel's go-on button) when that is among them, else on the first in reading order.
    // True when the focus showed or went to another button.
    bool move(FocusMove m, const std::vector<PressableButton>& buttons, const Button* preferred = nullptr);
    // The focused button among `buttons`; null (and the focus forgotten) when it is not there.
    const PressableButton* current(const std::vector<PressableButton>& buttons);
    void hide() { focused_.reset(); }
    bool shown() const { return focused_.get() != nullptr; }

private:
    Ref<Selectable> focused_;
};

// Left and Right move a focused slider a tenth of its range (one step of a whole-number slider);
// true when its value changed.
bool stepSlider(Slider& slider, FocusMove arrow);

// An arrow with no button that way scrolls the list holding `focused` half a view that way, so the
// next buttons of the list come into view; true when it moved.
bool scrollToward(const Selectable& focused, FocusMove arrow);

// The buttons in reading order: rows top to bottom, each left to right.
std::vector<const PressableButton*> readingOrder(const std::vector<PressableButton>& buttons);

// The nearest of `buttons` from `from` in the direction of an arrow; null when none lies that way.
const PressableButton* nearestToward(const PressableButton& from, FocusMove arrow,
                                     const std::vector<PressableButton>& buttons);

}  // namespace fo::desktop
