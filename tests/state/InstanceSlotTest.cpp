// Instance slots: a controller stores itself in a static Ref of its class; the slot keeps the
// last one that filled it and reads empty, never dangling, once that one is gone.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace fo {
namespace {

class SlotController : public Component {
    FO_COMPONENT(SlotController, Component)
public:
    static inline Ref<SlotController> instance;
    void onCreate() override { instance = this; }
};

FO_DEFINE(SlotController)

TEST(InstanceSlot, KeepsTheLastFillerAndReadsEmptyAfterItsSceneUnloads) {
    Engine engine;
    engine.setBuildList({{"A",
                          [](Scene& s) {
                              s.createObject("First").addComponent<SlotController>();
                              s.createObject("Second").addComponent<SlotController>();
                          }},
                         {"B", [](Scene&) {}}});
    ASSERT_TRUE(engine.switchSceneNow(0));
    ASSERT_TRUE(SlotController::instance);
    EXPECT_EQ(SlotController::instance->object().name, "Second");

    engine.loadScene("B");
    engine.step(1.0 / 60);
    EXPECT_EQ(engine.activeScene().name(), "B");
    EXPECT_FALSE(SlotController::instance);
}

}  // namespace
}  // namespace fo
