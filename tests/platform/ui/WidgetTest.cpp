/*
 * Checks widgets by calling their methods directly, with no pointer or layout: what a button,
 * slider or dropdown sends to its bindings, how values out of range are kept in bounds, and where
 * rectangles land. The fixture makes widgets as plain scene objects and binds them to one probe,
 * which writes down each call as text, so a test can compare order, arguments and count at once.
 * Refusals and broken bindings show up as log lines; the log is shared and is cleared before each
 * test. Values are also written by field name, the way scripts reach them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace fo::test {

// The far end of widget bindings: records what reached it.
class WidgetProbe : public Component {
    FO_COMPONENT(WidgetProbe, Component)
public:
    std::vector<std::string> calls;
    void OnPause() { calls.push_back("OnPause"); }
    void SelectMission(int m) { calls.push_back("SelectMission " + std::to_string(m)); }
    void OnSliderValueChanged(float v) { calls.push_back("Slider " + valueToString(v)); }
    // Fails from inside a bound operation, so that a test can see whether the bindings after it
    // still run.
    void Break() { throw FaultError("bound operation failed"); }
};
// Bindings name their operation as a string, so an operation has to be listed here to be found.
FO_DEFINE(WidgetProbe, FO_OP(OnPause), FO_OP(SelectMission), FO_OP(OnSliderValueChanged), FO_OP(Break))

namespace {

class Widgets : public ::testing::Test {
protected:
    void SetUp() override { Log::clear(); }
    template <class W>
    W& widget(const std::string& name) {
        return engine.createObject(name).addComponent<W>();
    }
    Engine engine;
    // Declared after engine because its initialiser uses it: members are built in order of
    // declaration. The engine's scene owns the component; this is only a reference.
    WidgetProbe& probe = engine.createObject("Controller").addComponent<WidgetProbe>();
};

// Writes a field as a script would, by looking up its name in the class information and calling
// its setter. Gives false when there is no such field, when the field has no setter, or when the
// setter refuses the value.
bool setByName(Component& c, const char* field, const Value& v) {
    const FieldInfo* f = c.classInfo().field(field);
    return f && f->propSet && f->propSet(static_cast<Object*>(&c), v);
}

TEST_F(Widgets, ButtonRunsItsBindingsOnlyWhenItCanBePressed) {
    auto& b = widget<Button>("MapButton");
    // The 2 is stored in the binding and handed over on each click.
    b.bind(probe, "SelectMission", 2);
    b.bind(probe, "OnPause");
    b.click();
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"SelectMission 2", "OnPause"}));

    probe.calls.clear();
    b.interactable = false;
    b.click();
    // Made pressable again first, so that the next click is refused for being hidden and logs that
    // reason instead.
    b.interactable = true;
    b.object().setActive(false);
    b.click();
    EXPECT_TRUE(probe.calls.empty());
    EXPECT_TRUE(Log::contains("button \"MapButton\" is not interactable; the click does nothing"));
    EXPECT_TRUE(Log::contains("button \"MapButton\" is not shown; the click does nothing"));
}

// A held arrow: down once per press, and the release still lets go after the arrow was locked.
TEST_F(Widgets, PointerDownAndUpRunOncePerPressAndAReleaseAlwaysLetsGo) {
    auto& arrow = widget<Button>("ForwardArrow");
    arrow.bindDown(probe, "SelectMission", 1);
    arrow.bindUp(probe, "SelectMission", 0);
    arrow.pointerUp();  // no press yet: nothing to let go
    arrow.pointerDown();
    // A second down without an up between is the same press and runs nothing.
    arrow.pointerDown();
    arrow.interactable = false;
    // The release must get through although the arrow is locked by now; otherwise whatever the
    // press started would never be stopped.
    arrow.pointerUp();
    arrow.pointerDown();  // locked: no new press
    arrow.pointerUp();
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"SelectMission 1", "SelectMission 0"}));
}

TEST_F(Widgets, FaultsAndBrokenBindingsAreLoggedAndTheRestStillRun) {
    auto& b = widget<Button>("Pause");
    // Four bindings that fail in four different ways, then a good one that must still run.
    b.bind(probe, "Break");
    b.bind(probe, "NoSuchOperation");
    b.bind(probe, "SelectMission");   // needs an argument the button does not have
    b.onClick.push_back(UiAction{});  // no target
    b.bind(probe, "OnPause");
    b.click();
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"OnPause"}));
    EXPECT_TRUE(Log::contains(
        "object \"Controller\", component WidgetProbe, operation Break: bound operation failed"));
    EXPECT_TRUE(Log::contains("has no operation \"NoSuchOperation\""));
    EXPECT_TRUE(Log::contains("operation SelectMission: expects 1 argument(s)"));
    // Bindings are counted from 0, so the fourth one is number 3; the quotes are empty because it
    // names no operation.
    EXPECT_TRUE(Log::contains("binding 3 (\"\") has no target"));
}

TEST_F(Widgets, SliderKeepsItsRangeAndReportsEachChange) {
    auto& s = widget<Slider>("Sensitivity");
    s.minValue = 0;
    s.maxValue = 10;
    s.wholeNumbers = true;
    // No argument is stored in the binding, so the operation receives the slider's new value.
    s.onValueChanged.push_back(UiAction{Ref<Component>(probe), "OnSliderValueChanged", {}});
    struct Case {
        float in, kept;
        bool reported;
    };
    // The cases build on each other: 3.6 rounds to 4 and is reported; 4.2 rounds to the same 4, so
    // nothing changed and nothing is reported; 25 and -3 stop at the ends; NaN leaves the 0 from
    // the case before.
    for (Case c : {Case{3.6f, 4, true}, Case{4.2f, 4, false}, Case{25, 10, true}, Case{-3, 0, true},
                   Case{NAN, 0, false}}) {
        probe.calls.clear();
        s.setValue(c.in);
        EXPECT_EQ(s.value(), c.kept) << c.in;
        EXPECT_EQ(probe.calls.size(), c.reported ? 1u : 0u) << c.in;
        if (c.reported) {
            EXPECT_EQ(probe.calls[0], "Slider " + valueToString(c.kept));
        }
    }
    EXPECT_TRUE(Log::contains("slider \"Sensitivity\": the value is not a number"));
    // A script's write goes the same way.
    probe.calls.clear();
    // Goes through the same path as setValue, so the binding hears of it, unlike a bare write to a
    // variable.
    EXPECT_TRUE(setByName(s, "value", 7.f));
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"Slider 7"}));
    s.setValueWithoutNotify(2);
    EXPECT_EQ(s.value(), 2.f);
    // Still only the call from the write by name.
    EXPECT_EQ(probe.calls.size(), 1u);
}

TEST_F(Widgets, DropdownIndexOutsideItsOptionsIsClampedWithALogLine) {
    auto& d = widget<Dropdown>("EnemyCount");
    d.options = {"0", "1", "2", "3"};
    d.onValueChanged.push_back(UiAction{Ref<Component>(probe), "SelectMission", {}});
    d.setValue(2);
    EXPECT_EQ(d.value(), 2);
    EXPECT_TRUE(Log::lines().empty());
    // Too high picks the last option, too low the first, and the binding is given the index that
    // was kept, not the one asked for.
    d.setValue(9);
    EXPECT_EQ(d.value(), 3);
    EXPECT_EQ(d.selectedText(), "3");
    d.setValue(-1);
    EXPECT_EQ(d.value(), 0);
    EXPECT_EQ(probe.calls,
              (std::vector<std::string>{"SelectMission 2", "SelectMission 3", "SelectMission 0"}));
    // One line for each of the two bad indexes; the valid one logged nothing.
    EXPECT_EQ(Log::lines().size(), 2u);
    EXPECT_TRUE(Log::contains("dropdown \"EnemyCount\": option 9 is outside 0..3; 3 is selected"));

    auto& empty = widget<Dropdown>("Empty");
    // Without options there is no last one to fall back on, so the index stays 0 and the text is
    // empty.
    empty.setValue(1);
    EXPECT_EQ(empty.value(), 0);
    EXPECT_EQ(empty.selectedText(), "");
    EXPECT_TRUE(Log::contains("option 1 chosen but it has no options"));
}

TEST_F(Widgets, FillAndScrollPositionsStayWithinZeroToOne) {
    auto& img = widget<Image>("ReloadRing");
    struct Case {
        float in, kept;
    };
    for (Case c : {Case{0.25f, 0.25f}, Case{1.5f, 1}, Case{-2, 0}, Case{NAN, 0}}) {
        img.setFillAmount(c.in);
        EXPECT_EQ(img.fillAmount(), c.kept) << c.in;
    }
    EXPECT_TRUE(setByName(img, "fillAmount", 3.f));
    EXPECT_EQ(img.fillAmount(), 1.f);

    // A list twice as wide as its view: 0 shows its left end, 1 its right end.
    SceneObject& view = engine.createObject("MissionScroller");
    view.addComponent<RectTransform>().sizeDelta = {400, 100};
    auto& scroll = view.addComponent<ScrollRect>();
    auto& content = engine.createObject("Missions", &view).addComponent<RectTransform>();
    content.sizeDelta = {800, 100};
    // The content is 400 wider than the view, so its centre can travel 200 to either side: x is
    // 200 at position 0 and -200 at position 1.
    scroll.content = Ref<RectTransform>(content);
    scroll.setHorizontalNormalizedPosition(0);
    EXPECT_EQ(content.anchoredPosition().x, 200.f);
    scroll.setHorizontalNormalizedPosition(4);
    EXPECT_EQ(scroll.horizontalNormalizedPosition(), 1.f);
    EXPECT_EQ(content.anchoredPosition().x, -200.f);
    // Not a number is refused rather than clamped: the position stays at the 1 set before.
    scroll.setHorizontalNormalizedPosition(NAN);
    EXPECT_EQ(scroll.horizontalNormalizedPosition(), 1.f);
    // Values that were merely out of range, such as 1.5 or 4, were clamped without a word.
    EXPECT_EQ(Log::lines().size(), 2u);  // the two NaNs
}

TEST_F(Widgets, RectsFollowAnchorsAndTheAnchoredPositionIsTheLocalPosition) {
    SceneObject& root = engine.createObject("UiCanvas");
    root.addComponent<Canvas>().sortingOrder = 2;
    root.addComponent<RectTransform>().sizeDelta = {1280, 720};
    SceneObject& bar = engine.createObject("TopBar", &root);
    auto& r = bar.addComponent<RectTransform>();
    // Both anchors lie on the top edge and span its width, so the size is relative across and
    // absolute in height: 1280 - 20 = 1260 wide, starting at 10.
    r.anchorMin = {0, 1};
    r.anchorMax = {1, 1};
    r.pivot = {0.5f, 1};
    r.sizeDelta = {-20, 80};  // 10 in from each side, 80 high
    r.setAnchoredPosition({0, -5, 0});
    EXPECT_EQ(bar.transform().localPosition(), (Vec3{0, -5, 0}));
    auto rect = r.canvasRect();
    EXPECT_EQ(rect.x, 10.f);
    EXPECT_EQ(rect.width, 1260.f);
    // The canvas counts y upwards from the bottom. The pivot is the bar's top edge, 5 below 720,
    // and the bar hangs 80 down from there, so its lower edge is at 635.
    EXPECT_EQ(rect.y, 720.f - 5 - 80);
    EXPECT_EQ(rect.height, 80.f);

    // Made later but with the lower sorting order, so it has to come first: the order goes by
    // sortingOrder, not by creation.
    engine.createObject("Overlay").addComponent<Canvas>().sortingOrder = -1;
    auto order = Canvas::drawOrder(engine);
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0]->name(), "Overlay");
}

TEST_F(Widgets, ScriptFacingFieldsAndCopiedBindingsPointIntoTheCopy) {
    struct Case {
        const ClassInfo& info;
        std::vector<const char*> fields;
    };
    // Scripts refer to these fields by name, so renaming or dropping one breaks them without any
    // compile error; this table makes it show here.
    for (const Case& c : {Case{Text::staticClass(), {"text", "color", "enabled"}},
                          Case{Image::staticClass(), {"color", "fillAmount", "enabled", "sprite"}},
                          Case{Button::staticClass(), {"interactable", "enabled"}},
                          Case{Slider::staticClass(), {"value", "interactable"}},
                          Case{Dropdown::staticClass(), {"value", "interactable"}},
                          Case{ScrollRect::staticClass(), {"horizontalNormalizedPosition"}}})
        for (const char* f : c.fields) EXPECT_NE(c.info.field(f), nullptr) << c.info.name << "." << f;

    // A level button template bound to a component of its own tree.
    SceneObject& original = engine.createObject("LevelButton");
    auto& own = original.addComponent<WidgetProbe>();
    original.addComponent<Button>().bind(own, "OnPause");
    // The binding's target lies inside the copied tree, so the copy's button must point to the
    // copy's own probe. Had the reference been copied as it was, the click would reach the
    // original instead.
    SceneObject& copy = engine.instantiate(original);
    copy.getComponent<Button>()->click();
    EXPECT_EQ(copy.getComponent<WidgetProbe>()->calls, (std::vector<std::string>{"OnPause"}));
    EXPECT_TRUE(own.calls.empty());
}

}  // namespace
}  // namespace fo::test
