// The keyboard and pad focus among the buttons a player could press: reading order for Tab, the
// nearest button for an arrow, where it shows first, and forgetting a button that went away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/desktop/MenuFocus.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"

namespace fo::desktop {
namespace {

// A level panel on a 1280×720 canvas: a back button top left, two rows of three levels (the
// rows a little out of line, as laid-out panels are), a start button below, and a locked
// button and a covered one that no player can press.
//
//   Back
//          L0    L1    L2
//          L3    L4    L5
//                Start
class MenuFocusTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneObject& root = engine.createObject("Panel");
        panel = &root;
        root.addComponent<Canvas>();
        root.addComponent<RectTransform>().sizeDelta = {1280, 720};
        button(root, "Back", 80, 60, 120, 60);
        for (int i = 0; i < 6; ++i)
            button(root, "L" + std::to_string(i), 400.f + 240.f * static_cast<float>(i % 3),
                   250.f + 150.f * static_cast<float>(i / 3) + static_cast<float>(i % 3) * 6, 160, 100);
        button(root, "Start", 640, 620, 240, 60);
        button(root, "Locked", 1200, 60, 80, 60).interactable = false;
        button(root, "Hidden", 1200, 650, 80, 60);
        place(root, "Cover", 1200, 650, 120, 100).addComponent<Image>();  // over Hidden, catching the pointer
        engine.step(1.0 / 60);
    }

    // A widget centred at (x, y) in window pixels, y down.
    SceneObject& place(SceneObject& root, const std::string& name, float x, float y, float w, float h) {
        SceneObject& o = engine.createObject(name, &root);
        auto& r = o.addComponent<RectTransform>();
        r.anchorMin = r.anchorMax = {0, 0};
        r.sizeDelta = {w, h};
        r.setAnchoredPosition({x, 720 - y, 0});
        return o;
    }
    Button& button(SceneObject& root, const std::string& name, float x, float y, float w, float h) {
        SceneObject& o = place(root, name, x, y, w, h);
        o.addComponent<Image>();
        return o.addComponent<Button>();
    }
    std::vector<PressableButton> shown() { return pressableButtons(engine, 1280, 720); }
    const Button* named(const char* name) { return engine.find(name)->getComponent<Button>(); }
    std::string focused() {
        const std::vector<PressableButton> b = shown();
        const PressableButton* at = focus.current(b);
        return at ? at->button->object().name : "";
    }
    void go(FocusMove m, const Button* preferred = nullptr) { focus.move(m, shown(), preferred); }

    Engine engine;
    MenuFocus focus;
    SceneObject* panel = nullptr;
};

TEST_F(MenuFocusTest, OnlyButtonsAPlayerCouldPressTakeTheFocusInReadingOrder) {
    std::vector<std::string> order;
    const std::vector<PressableButton> b = shown();
    for (const PressableButton* p : readingOrder(b)) order.push_back(p->button->object().name);
    EXPECT_EQ(order, (std::vector<std::string>{"Back", "L0", "L1", "L2", "L3", "L4", "L5", "Start"}));
}

TEST_F(MenuFocusTest, TabStepsRoundTheButtonsBothWays) {
    EXPECT_FALSE(focus.shown());
    go(FocusMove::Next);
    EXPECT_EQ(focused(), "Back");  // the first move shows it, on the first button
    go(FocusMove::Previous);
    EXPECT_EQ(focused(), "Start");
    go(FocusMove::Next);
    go(FocusMove::Next);
    EXPECT_EQ(focused(), "L0");
}

TEST_F(MenuFocusTest, TheFirstMoveShowsTheFocusOnThePanelsGoOnButton) {
    go(FocusMove::Left, named("L4"));
    EXPECT_EQ(focused(), "L4");
    focus.hide();
    go(FocusMove::Down, named("Locked"));  // a go-on button that cannot be pressed is passed over
    EXPECT_EQ(focused(), "Back");
}

TEST_F(MenuFocusTest, AnArrowGoesToTheNearestButtonThatWay) {
    struct Case {
        const char* from;
        FocusMove arrow;
        const char* to;
    } cases[] = {
        {"L0", FocusMove::Right, "L1"},   {"L1", FocusMove::Right, "L2"},    {"L2", FocusMove::Right, "L2"},
        {"L1", FocusMove::Down, "L4"},    {"L4", FocusMove::Down, "Start"},  {"L3", FocusMove::Down, "Start"},
        {"L5", FocusMove::Left, "L4"},    {"Start", FocusMove::Up, "L4"},    {"L0", FocusMove::Up, "Back"},
        {"Back", FocusMove::Right, "L0"}, {"Back", FocusMove::Left, "Back"},
    };
    for (const Case& c : cases) {
        focus.hide();
        go(FocusMove::Next, named(c.from));
        go(c.arrow);
        EXPECT_EQ(focused(), c.to) << "from " << c.from << " arrow " << static_cast<int>(c.arrow);
    }
}

TEST_F(MenuFocusTest, AFocusedButtonThatCanNoLongerBePressedIsForgottenAndPressesNothing) {
    go(FocusMove::Next, named("L2"));
    Button& l2 = *engine.find("L2")->getComponent<Button>();
    l2.interactable = false;
    EXPECT_EQ(focused(), "");
    EXPECT_FALSE(focus.shown());
    const PressOutcome o = pressButton(engine, l2, 1280, 720);
    EXPECT_FALSE(o.pressed);
    EXPECT_EQ(o.why, "not interactable");
    EXPECT_TRUE(pressButton(engine, *engine.find("L3")->getComponent<Button>(), 1280, 720).pressed);
}

// A list wider than its view: the arrow at the last button shown scrolls it on to the next one,
// and at the list's end the focus stays.
TEST_F(MenuFocusTest, AnArrowAtTheEndOfWhatAListShowsScrollsItOn) {
    panel->setActive(false);
    SceneObject& root = engine.createObject("Story");
    root.addComponent<Canvas>();
    root.addComponent<RectTransform>().sizeDelta = {1280, 720};
    SceneObject& view = place(root, "Scroller", 640, 360, 500, 200);
    SceneObject& list = engine.createObject("Missions", &view);
    list.addComponent<RectTransform>().sizeDelta = {1000, 200};
    ScrollRect& scroll = view.addComponent<ScrollRect>();
    scroll.vertical = false;
    scroll.content = list.getComponent<RectTransform>();
    scroll.setHorizontalNormalizedPosition(0);
    for (int i = 0; i < 5; ++i) {
        SceneObject& m = engine.createObject("M" + std::to_string(i), &list);
        auto& r = m.addComponent<RectTransform>();
        r.sizeDelta = {180, 180};
        r.setAnchoredPosition({-400.f + 200.f * static_cast<float>(i), 0, 0});
        m.addComponent<Image>();
        m.addComponent<Button>();
    }
    engine.step(1.0 / 60);
    go(FocusMove::Next, named("M1"));
    ASSERT_EQ(focused(), "M1");
    std::vector<std::string> seen;
    auto right = [&] {
        const std::vector<PressableButton> b = shown();
        if (!focus.move(FocusMove::Right, b) && scrollToward(*focus.current(b)->button, FocusMove::Right))
            focus.move(FocusMove::Right, shown());
        seen.push_back(focused());
    };
    for (int i = 0; i < 4; ++i) right();
    EXPECT_EQ(seen, (std::vector<std::string>{"M2", "M3", "M4", "M4"}));
    EXPECT_EQ(scroll.horizontalNormalizedPosition(), 1);
    EXPECT_FALSE(scrollToward(*named("M4"), FocusMove::Up)) << "the list does not scroll up and down";
}

// Sliders take the focus like buttons (a locked one does not); Left and Right then move the focused
// slider by a tenth of its range, or one step of a whole-number one, and Up and Down leave it.
TEST_F(MenuFocusTest, ASliderTakesTheFocusAndLeftAndRightMoveIt) {
    auto slider = [&](const char* name, float y, bool whole) -> Slider& {
        SceneObject& o = place(*panel, name, 640, y, 300, 30);
        o.addComponent<Image>();
        Slider& sl = o.addComponent<Slider>();
        sl.wholeNumbers = whole;
        sl.maxValue = whole ? 3 : 1;
        sl.setValue(whole ? 1 : 0.5f);
        return sl;
    };
    Slider& volume = slider("Volume", 520, false);
    Slider& quality = slider("Quality", 560, true);
    slider("LockedSlider", 590, false).interactable = false;
    engine.step(1.0 / 60);
    auto all = [&] {
        std::vector<PressableButton> b = shown();
        for (PressableButton& sl : settableSliders(engine, 1280, 720)) b.push_back(sl);
        return b;
    };
    auto name = [&] {
        const std::vector<PressableButton> b = all();
        const PressableButton* at = focus.current(b);
        return at ? at->widget()->object().name : std::string();
    };
    std::vector<std::string> order;
    const std::vector<PressableButton> b = all();
    for (const PressableButton* p : readingOrder(b)) order.push_back(p->widget()->object().name);
    EXPECT_EQ(order, (std::vector<std::string>{"Back", "L0", "L1", "L2", "L3", "L4", "L5", "Volume",
                                               "Quality", "Start"}));
    focus.move(FocusMove::Next, all(), named("L4"));
    focus.move(FocusMove::Down, all());
    ASSERT_EQ(name(), "Volume");
    const struct {
        Slider& slider;
        FocusMove arrow;
        float after;
        bool moved;
    } steps[] = {{volume, FocusMove::Right, 0.6f, true}, {volume, FocusMove::Left, 0.5f, true},
                 {quality, FocusMove::Right, 2, true},   {quality, FocusMove::Right, 3, true},
                 {quality, FocusMove::Right, 3, false},  {volume, FocusMove::Down, 0.5f, false}};
    for (const auto& st : steps) {
        EXPECT_EQ(stepSlider(st.slider, st.arrow), st.moved) << st.slider.object().name;
        EXPECT_FLOAT_EQ(st.slider.value(), st.after) << st.slider.object().name;
    }
    focus.move(FocusMove::Down, all());
    EXPECT_EQ(name(), "Quality");
}

}  // namespace
}  // namespace fo::desktop
