// The hints on a mission's on-screen controls name the inputs bound now: the key cap from the
// keyboard and mouse, the pad's glyph while the pad is played, each following a rebinding.
#include <gtest/gtest.h>

#include <string>

#include "app/desktop/ButtonHints.h"
#include "platform/store/SaveStore.h"
#include "state/Bindings.h"

namespace fo::desktop {
namespace {

using bindings::Device;

class ButtonHints : public ::testing::Test {
protected:
    void SetUp() override { SaveStore::setCurrent(&store); }
    void TearDown() override { SaveStore::setCurrent(nullptr); }
    SaveStore store{":memory:"};
};

TEST_F(ButtonHints, NameTheInputsBoundNow) {
    struct Case {
        const char* button;
        bool pad;
        HintShape shape;
        const char* text;
    };
    auto check = [](const Case& c) {
        SCOPED_TRACE(std::string(c.button) + (c.pad ? " (pad)" : " (keys)"));
        const ButtonHint h = buttonHint(c.button, c.pad);
        EXPECT_EQ(h.shape, c.shape);
        EXPECT_EQ(h.text, c.text);
    };
    for (const Case& c : {
             Case{"ReloadBtn", false, HintShape::Key, "R"},
             Case{"ReloadBtn", true, HintShape::Face, "X"},
             Case{"RunBtn", false, HintShape::Key, "Shift"},
             Case{"RunBtn", true, HintShape::Stick, "LS"},
             Case{"FireBtn", false, HintShape::Key, "LMB"},
             Case{"FireBtn", true, HintShape::Bumper, "RT"},
             Case{"HealthBtn", true, HintShape::Dpad, "right"},
             Case{"pausedbt", true, HintShape::Pill, "Start"},
             Case{"ViewBtn", false, HintShape::Key, "F5"},
             Case{"ViewBtn", true, HintShape::Pill, "Share"},
             // The arrows are the keyboard's; the pad moves with its stick.
             Case{"ForwardArrow", false, HintShape::Key, "W"},
             Case{"ForwardArrow", true, HintShape::None, ""},
             Case{"OptionsBack", false, HintShape::None, ""},
         })
        check(c);

    // Rebound: reload onto T, fire onto the right mouse button (aim takes the left), the pad's fire
    // onto the right bumper (the grenade takes the trigger), jump onto the d-pad's up.
    bindings::bind(Device::Keys, "R", "T");
    bindings::bind(Device::Keys, "Mouse Left", "Mouse Right");
    bindings::bind(Device::Pad, "righttrigger", "rightshoulder");
    bindings::bind(Device::Pad, "a", "dpup");
    for (const Case& c : {
             Case{"ReloadBtn", false, HintShape::Key, "T"},
             Case{"FireBtn", false, HintShape::Key, "RMB"},
             Case{"FireBtn", true, HintShape::Bumper, "RB"},
             Case{"Grenadeimage", true, HintShape::Bumper, "RT"},
             Case{"JumpBtn", true, HintShape::Dpad, "up"},
         })
        check(c);
}

}  // namespace
}  // namespace fo::desktop
