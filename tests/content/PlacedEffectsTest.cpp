// The motion and sound a player sees and hears in the lobby and a mission: a sliding panel, the
// gliding camera, the flickering lamp, the turning sky, spinning pickup markers, the radio zone and
// the praise for a win.
#include <gtest/gtest.h>

#include <string>

#include "menus/MenuFixture.h"
#include "platform/audio/AudioLog.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Render.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace fo {
namespace {

constexpr double kFrame = 1.0 / 60;

class PlacedEffects : public menutest::GameFixture {
protected:
    PlacedEffects() : GameFixture(kFrame) {}
    void SetUp() override {
        GameFixture::SetUp();
        AudioLog::clear();
        ASSERT_TRUE(enterLobby(600));
        frames(1);
    }
    void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }
    SceneObject& object(std::string_view name) {
        SceneObject* o = engine().find(name);
        if (!o) throw std::runtime_error("no live object " + std::string(name));
        return *o;
    }
    void press(std::string_view name) { object(name).getComponent<Button>()->click(); }
};

TEST_F(PlacedEffects, TheLobbyMovesBehindAndOnItsPanels) {
    // The camera glides from one display to the next; the shop shows its weapons from a fixed camera.
    SceneObject& camera = object("LobbyCamera");
    EXPECT_EQ(&Camera::main()->object(), &camera);
    Vec3 first = camera.transform().position();
    seconds(6.5);
    EXPECT_GT((camera.transform().position() - first).sqrMagnitude(), 9) << "on to the next display";
    press("ShopButton");
    frames(1);
    EXPECT_EQ(Camera::main()->object().name, "ShopCamera");
    Image& power = *object("PowerBar").getComponent<Image>();
    EXPECT_LT(power.fillAmount(), 0.1f) << "the power bar fills as the shop shows";
    seconds(1);
    EXPECT_NEAR(power.fillAmount(), 0.75f, 1e-3f);
    press("Back");
    frames(1);
    EXPECT_EQ(&Camera::main()->object(), &camera);

    // The settings rise from below, the lamp flickers and the sky turns.
    press("SettingsButton");
    frames(2);
    SceneObject& settings = object("SettingsPanel");
    EXPECT_LT(settings.transform().localPosition().y, -500);
    Light& lamp = *object("Lamp").getComponent<Light>();
    float sky = RenderSettings::skybox->getFloat("_Rotation");
    float glow = lamp.intensity;
    seconds(0.6);
    EXPECT_NEAR(settings.transform().localPosition().y, 0, 1e-3f);
    EXPECT_GT(RenderSettings::skybox->getFloat("_Rotation"), sky);
    EXPECT_NE(lamp.intensity, glow);
    EXPECT_GE(lamp.intensity, 0.5f);
    EXPECT_LE(lamp.intensity, 2.5f);
}

TEST_F(PlacedEffects, AMissionSpinsItsPickupMarkersPlaysItsRadioAndPraisesAWin) {
    ASSERT_TRUE(engine().switchSceneNow(2));
    frames(2);
    SceneObject& marker = *object("AmmoBox 0").findChild("Marker");
    Vec3 before = marker.transform().eulerAngles();
    Vec3 box = object("AmmoBox 0").transform().eulerAngles();
    seconds(0.5);
    EXPECT_GT((marker.transform().eulerAngles() - before).sqrMagnitude(), 100) << "it spins";
    EXPECT_EQ((object("AmmoBox 0").transform().eulerAngles() - box).sqrMagnitude(), 0) << "the pickup stays";

    // The radio plays while the player stands by it.
    SceneObject& player = *engine().findWithTag("Player");
    AudioSource& chatter = *object("RadioZone").getComponent<AudioSource>();
    EXPECT_FALSE(chatter.isPlaying());
    player.transform().setPosition(object("RadioPost").transform().position() + Vec3{2, 0, 0});
    frames(3);
    EXPECT_TRUE(chatter.isPlaying());

    object("PanelsCanvas").findChild("Sucesspanel")->setActive(true);
    engine().clock().timeScale = 0;  // the win holds the game; the praise runs in real time
    seconds(1.8);
    EXPECT_EQ(AudioLog::playsOf("voice great"), 1);
}

}  // namespace
}  // namespace fo
