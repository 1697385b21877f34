// The lobby laid out as the window draws it: the captions a player reads are not hidden under
// the pictures drawn around them.
#include <gtest/gtest.h>

#include <string>

#include "menus/MainMenuScript.h"
#include "menus/MenuFixture.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "state/Keys.h"

namespace fo {
namespace {

class LobbyLayoutTest : public menutest::GameFixture {
protected:
    LobbyLayoutTest() : GameFixture(1.0 / 100) {}
    void SetUp() override {
        GameFixture::SetUp();
        keys::RewardCollectDay.set(15, 1);  // the calendar is done and stays away
        ASSERT_TRUE(enterLobby(500));
        frames(1);
        menu = MainMenuScript::instance.get();
        ASSERT_NE(menu, nullptr);
    }
    // The pictures drawn after the caption of `label` that cover the middle of its text.
    std::string coveringPictures(const SceneObject& label) {
        layout.build(engine(), 1280, 720);
        std::string found;
        bool after = false;
        const ScreenRect* at = layout.rectOf(label);
        if (!at) return "(not laid out)";
        const float cx = at->x + at->width * 0.5f, cy = at->y + at->height * 0.5f;
        for (const WidgetBox& b : layout.boxes()) {
            if (b.object == &label) after = true;
            const Image* picture = b.object->getComponent<Image>();
            if (!after || !picture || !picture->enabled() || picture->color.a < 0.3f) continue;
            if (b.rect.contains(cx, cy)) found += b.object->name + " ";
        }
        return found;
    }

    MainMenuScript* menu = nullptr;
    UiLayout layout;
};

TEST_F(LobbyLayoutTest, TheLoadingTipReadsOverTheFireOfAPanelChange) {
    ASSERT_TRUE(menu->call("PlaySelection"));
    frames(1);
    ASSERT_TRUE(menu->fireparticle->activeInHierarchy());
    ASSERT_FALSE(menu->LoadingText->text.empty());
    EXPECT_EQ(coveringPictures(menu->LoadingText->object()), "");
}

TEST_F(LobbyLayoutTest, LockedStoryMissionsKeepTheirCaptionsReadable) {
    ASSERT_TRUE(menu->call("PlaySelection2"));
    frames(250);
    SceneObject* mission = engine().find("Mission1");
    ASSERT_NE(mission, nullptr);
    ASSERT_TRUE(mission->activeInHierarchy());
    SceneObject* caption = nullptr;
    for (Transform* child : mission->transform().children())
        if (child->object().getComponent<Text>()) caption = &child->object();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(coveringPictures(*caption), "");
}

}  // namespace
}  // namespace fo
