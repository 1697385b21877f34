// On-screen widgets under the desktop pointer: where they sit and what a click reaches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenPress.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

namespace fo::test {

// What the test scene's buttons are bound to.
class ClickProbe : public Component {
    FO_COMPONENT(ClickProbe, Component)
public:
    std::vector<std::string> calls;
    void Play() { calls.push_back("Play"); }
    void Shop() { calls.push_back("Shop"); }
    void ForwardPointerDown() { calls.push_back("ForwardPointerDown"); }
    void ForwardPointerUp() { calls.push_back("ForwardPointerUp"); }
};
FO_DEFINE(ClickProbe, FO_OP(Play), FO_OP(Shop), FO_OP(ForwardPointerDown), FO_OP(ForwardPointerUp))

namespace {

// A 1280×720 canvas with a play button (interactable, with a label), a locked shop button, a
// volume slider, a held "forward" arrow and a full-screen backdrop behind them.
class UiPointerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::clear();
        SceneObject& root = engine.createObject("Menu");
        root.addComponent<Canvas>();
        root.addComponent<RectTransform>().sizeDelta = {1280, 720};
        SceneObject& backdrop = widget(root, "Backdrop", {0, 0}, {1, 1}, {0, 0}, {0, 0});
        backdrop.addComponent<Image>().color = {0, 0, 0, 0.5f};
        SceneObject& play = widget(root, "PlayButton", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {200, 60});
        playButton = &play;
        play.addComponent<Image>();
        play.addComponent<Button>().bind(probe, "Play");
        SceneObject& label = widget(play, "Label", {0, 0}, {1, 1}, {0, 0}, {0, 0});
        label.addComponent<Text>("PLAY");
        SceneObject& shop = widget(root, "ShopButton", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -100}, {200, 60});
        shop.addComponent<Image>();
        Button& locked = shop.addComponent<Button>();
        locked.bind(probe, "Shop");
        locked.interactable = false;
        // Anchored to the bottom-left corner, 20 in.
        SceneObject& volume = widget(root, "Volume", {0, 0}, {0, 0}, {220, 40}, {400, 40});
        slider = &volume.addComponent<Slider>();
        // Bottom right, 40 in: spans x 1200..1260, y 620..680 on the window.
        SceneObject& arrow = widget(root, "Forward", {1, 0}, {1, 0}, {-50, 70}, {60, 60});
        arrow.addComponent<Image>();
        forward = &arrow.addComponent<Button>();
        forward->bindDown(probe, "ForwardPointerDown");
        forward->bindUp(probe, "ForwardPointerUp");
        engine.step(1.0 / 60);
    }

    SceneObject& widget(SceneObject& parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax,
                        Vec2 position, Vec2 size) {
        SceneObject& o = engine.createObject(name, &parent);
        auto& r = o.addComponent<RectTransform>();
        r.anchorMin = anchorMin;
        r.anchorMax = anchorMax;
        r.sizeDelta = size;
        r.setAnchoredPosition({position.x, position.y, 0});
        return o;
    }

    // A press and release at window pixels, the way a touch arrives.
    void tap(float x, float y) { tapFrom(x, y, x, y); }
    void tapFrom(float x0, float y0, float x1, float y1) {
        layout.build(engine, windowW, windowH);
        pointer.down(layout, x0, y0);
        pointer.move(layout, x1, y1);
        pointer.up(layout, x1, y1);
    }

    Engine engine;
    ClickProbe& probe = engine.createObject("Controller").addComponent<ClickProbe>();
    Slider* slider = nullptr;
    Button* forward = nullptr;
    SceneObject* playButton = nullptr;
    UiLayout layout;
    UiPointer pointer;
    float windowW = 1280, windowH = 720;
};

TEST_F(UiPointerTest, AClickReachesAnInteractableButtonThroughItsLabel) {
    tap(640, 260);  // the play button's middle: 100 above the centre, y down on the window
    EXPECT_EQ(probe.calls, std::vector<std::string>{"Play"});
    tap(20, 20);  // the backdrop: caught, but nothing to press
    EXPECT_EQ(probe.calls, std::vector<std::string>{"Play"});
}

TEST_F(UiPointerTest, ALockedButtonRefusesTheClickWithALogLine) {
    tap(640, 460);
    EXPECT_TRUE(probe.calls.empty());
    EXPECT_TRUE(Log::contains("button \"ShopButton\" is not interactable"));
}

TEST_F(UiPointerTest, APressCountsOnlyWhenItEndsOnTheSameButton) {
    tapFrom(640, 260, 640, 460);  // slid off the play button onto the shop button
    tapFrom(640, 460, 640, 260);
    tapFrom(20, 20, 640, 260);  // began on the backdrop
    EXPECT_TRUE(probe.calls.empty());
}

TEST_F(UiPointerTest, HiddenButtonsAreNotThereAndTheLayoutFollowsTheWindow) {
    playButton->setActive(false);
    tap(640, 260);
    EXPECT_TRUE(probe.calls.empty());
    playButton->setActive(true);

    // Twice the size: everything scales about the canvas; a wider window widens the canvas and
    // the centred buttons stay in the middle.
    windowW = 2560;
    windowH = 1440;
    tap(1280, 520);
    windowW = 1920;
    windowH = 720;
    tap(960, 260);
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"Play", "Play"}));
}

TEST_F(UiPointerTest, ASliderFollowsTheDragAcrossItsTrack) {
    // The volume bar spans x 20..420 and y 660..700 on the window.
    layout.build(engine, windowW, windowH);
    EXPECT_TRUE(pointer.down(layout, 120, 680));
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    pointer.move(layout, 320, 100);  // off the bar the drag goes on
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    pointer.move(layout, 900, 100);
    EXPECT_FLOAT_EQ(slider->value(), 1.f);
    pointer.up(layout, 900, 100);
    pointer.move(layout, 20, 680);
    EXPECT_FLOAT_EQ(slider->value(), 1.f);

    slider->interactable = false;
    layout.build(engine, windowW, windowH);
    pointer.down(layout, 20, 680);
    EXPECT_FLOAT_EQ(slider->value(), 1.f);
}

TEST_F(UiPointerTest, AHeldButtonHearsThePressAndItsReleaseWhereverThePointerGoes) {
    using Calls = std::vector<std::string>;
    const Calls downUp{"ForwardPointerDown", "ForwardPointerUp"};
    layout.build(engine, windowW, windowH);

    pointer.down(layout, 1230, 650);
    EXPECT_EQ(probe.calls, Calls{"ForwardPointerDown"}) << "the arrow acts while it is held";
    pointer.up(layout, 1230, 650);
    EXPECT_EQ(probe.calls, downUp);

    probe.calls.clear();
    tapFrom(1230, 650, 640, 260);  // slid off onto the play button: let go there, neither clicked
    EXPECT_EQ(probe.calls, downUp);

    probe.calls.clear();
    pointer.down(layout, 1230, 650);
    pointer.cancel();  // the window lost the pointer
    pointer.up(layout, 1230, 650);
    EXPECT_EQ(probe.calls, downUp) << "let go once, on the loss";

    probe.calls.clear();
    pointer.down(layout, 1230, 650);
    forward->interactable = false;  // locked while held: the release still reaches it
    pointer.up(layout, 1230, 650);
    pointer.down(layout, 1230, 650);
    pointer.up(layout, 1230, 650);
    EXPECT_EQ(probe.calls, downUp);
}

TEST_F(UiPointerTest, AnImageThatIsNoPointerTargetLetsThePointerThrough) {
    // A clear full-window fade over everything, as a level fades in.
    SceneObject& fade = widget(*playButton->parentObject(), "Fade", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    Image& image = fade.addComponent<Image>();
    image.color = {0, 0, 0, 0};
    tap(640, 260);
    EXPECT_TRUE(probe.calls.empty()) << "a pointer target catches the click, clear or not";
    image.pointerTarget = false;
    tap(640, 260);
    EXPECT_EQ(probe.calls, std::vector<std::string>{"Play"});
    layout.build(engine, windowW, windowH);
    EXPECT_EQ(layout.hit(640, 20).target->name, "Backdrop") << "the hit goes to what lies beneath";
}

TEST_F(UiPointerTest, AScreenPressFindsTheButtonByNameOrLabelAndSaysWhatStandsInTheWay) {
    SceneObject& canvas = *playButton->parentObject();
    SceneObject& cover = widget(canvas, "Popup", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {300, 100});
    cover.addComponent<Image>();
    cover.setActive(false);
    SceneObject& far = widget(canvas, "OffScreen", {0.5f, 0.5f}, {0.5f, 0.5f}, {2000, 0}, {100, 60});
    far.addComponent<Button>().bind(probe, "Shop");
    engine.step(1.0 / 60);
    struct Case {
        const char* name;
        const char* why;  // empty: pressed
    } cases[] = {
        {"PlayButton", ""},
        {"PLAY", ""},  // the label's text
        {"ShopButton", "not interactable"},
        {"OffScreen", "hidden (no part of it is on the screen)"},
        {"Backdrop", "no button named or labelled \"Backdrop\""},
    };
    for (const Case& c : cases) {
        probe.calls.clear();
        PressOutcome o = pressOnScreen(engine, c.name);
        EXPECT_EQ(o.why, c.why) << c.name;
        EXPECT_EQ(o.pressed, *c.why == 0) << c.name;
        EXPECT_EQ(probe.calls, *c.why ? std::vector<std::string>{} : std::vector<std::string>{"Play"})
            << c.name;
    }
    cover.setActive(true);
    EXPECT_EQ(pressOnScreen(engine, "PlayButton").why, "covered by \"Popup\"");
    cover.setActive(false);
    canvas.setActive(false);
    EXPECT_EQ(pressOnScreen(engine, "PlayButton").why, "not live (\"Menu\" is switched off)");
    // A button with no rectangle of its own, alone on its canvas: nothing there catches the pointer.
    SceneObject& bareCanvas = engine.createObject("BareCanvas");
    bareCanvas.addComponent<Canvas>();
    engine.createObject("Bare", &bareCanvas).addComponent<Button>();
    engine.step(1.0 / 60);
    EXPECT_EQ(pressOnScreen(engine, "Bare").why, "hidden (nothing at its place catches the pointer)");
    engine.destroy(bareCanvas);
    canvas.setActive(true);

    // A held control hears its press and release; two buttons a player could press are one too many.
    probe.calls.clear();
    EXPECT_TRUE(pressOnScreen(engine, "Forward").pressed);
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"ForwardPointerDown", "ForwardPointerUp"}));
    SceneObject& twin = widget(canvas, "PlayButton", {0, 1}, {0, 1}, {100, -40}, {150, 50});
    twin.addComponent<Button>().bind(probe, "Play");
    engine.step(1.0 / 60);
    EXPECT_EQ(pressOnScreen(engine, "PlayButton").why,
              "2 buttons called \"PlayButton\" can be pressed (in \"PlayButton\", \"PlayButton\")");
}

TEST_F(UiPointerTest, ADragOrTheWheelScrollsAViewAndADragPressesNothing) {
    // A 400-wide view over content twice as wide, with a button in the content's middle.
    SceneObject& view =
        widget(*playButton->parentObject(), "List", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -250}, {400, 100});
    SceneObject& content = widget(view, "Content", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 100});
    content.addComponent<Image>();
    ScrollRect& scroll = view.addComponent<ScrollRect>();
    scroll.vertical = false;
    scroll.content = content.getComponent<RectTransform>();
    scroll.setHorizontalNormalizedPosition(0.5f);
    SceneObject& item = widget(content, "Item", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 80});
    item.addComponent<Button>().bind(probe, "Shop");
    engine.step(1.0 / 60);

    tapFrom(640, 610, 640 - UiPointer::kDragSlop / 2, 610);  // a little slip is still a tap
    EXPECT_EQ(probe.calls, std::vector<std::string>{"Shop"});
    EXPECT_FLOAT_EQ(scroll.horizontalNormalizedPosition(), 0.5f);

    probe.calls.clear();
    tapFrom(640, 610, 540, 610);  // dragged 100 of the 400 to spare to the left: a quarter on
    EXPECT_TRUE(probe.calls.empty());
    EXPECT_FLOAT_EQ(scroll.horizontalNormalizedPosition(), 0.75f);
    tapFrom(500, 610, 1200, 610);  // past the start it stops there
    EXPECT_FLOAT_EQ(scroll.horizontalNormalizedPosition(), 0.f);

    layout.build(engine, windowW, windowH);
    EXPECT_TRUE(pointer.wheel(layout, 640, 610, -2));
    EXPECT_FLOAT_EQ(scroll.horizontalNormalizedPosition(), 0.2f);
    EXPECT_FALSE(pointer.wheel(layout, 640, 260, -2)) << "no scroll view under the play button";
}

}  // namespace
}  // namespace fo::test
