// The typewriter for mission texts: step timing, the panel and typing sound, clearing, pauses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/Typing.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fo {
namespace {

class TypingTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.replaceWithEmptyScene();
        Log::clear();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(1.0 / 60);
    }
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }

    // A panel with its backdrop image and, under it, the label with the typewriter.
    struct Label {
        Image* panel;
        Text* text;
        Typing* typing;
        AudioSource* sound;
    };
    Label make(bool withSound, bool panelLit) {
        SceneObject& panel = engine.createObject("Panel");
        Image& image = panel.addComponent<Image>();
        image.setEnabled(panelLit);
        SceneObject& label = engine.createObject("Label", &panel);
        Text& text = label.addComponent<Text>("before");
        AudioSource* sound = nullptr;
        if (withSound) {
            sound = &label.addComponent<AudioSource>();
            sound->clip = AudioClip("typing", 0.5f);
            sound->loop = true;
            sound->setEnabled(false);
        }
        Typing& typing = label.addComponent<Typing>();
        return {&image, &text, &typing, sound};
    }
    Engine engine;
};

TEST_F(TypingTest, RevealsOneTextUnitPerFrameAfterTheStartDelay) {
    struct Case {
        std::string message;
        std::vector<std::string> steps;  // the texts shown, one frame each
    };
    std::string thirty = "Eliminate all hostiles now! 30";
    ASSERT_EQ(thirty.size(), 30u);
    std::vector<std::string> thirtySteps;
    for (size_t n = 0; n <= 30; ++n) thirtySteps.push_back(thirty.substr(0, n));
    const std::vector<Case> cases{
        {thirty, thirtySteps},
        {"", {""}},
        // é is one unit, the target mark two: the step between its halves shows nothing new.
        {"a\xC3\xA9\xF0\x9F\x8E\xAF"
         "b",
         {"", "a", "a\xC3\xA9", "a\xC3\xA9", "a\xC3\xA9\xF0\x9F\x8E\xAF",
          "a\xC3\xA9\xF0\x9F\x8E\xAF"
          "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("message \"" + c.message + "\"");
        engine.replaceWithEmptyScene();
        Label l = make(true, false);
        const double start = engine.clock().time;
        l.typing->Typer(c.message, 0.25f);
        EXPECT_EQ(l.typing->message, c.message);
        EXPECT_FLOAT_EQ(l.typing->startdelay, 0.25f);

        // Nothing happens during the start delay.
        int waited = 0;
        while (l.text->text == "before" && waited < 60) {
            frames(1);
            ++waited;
        }
        EXPECT_GE(engine.clock().time, start + 0.25 - 1e-9);
        EXPECT_LT(engine.clock().time, start + 0.25 + 1.0 / 60);
        EXPECT_TRUE(l.sound->enabled());
        EXPECT_TRUE(l.panel->enabled());

        std::vector<std::string> shown{l.text->text};
        for (size_t i = 1; i < c.steps.size() + 1; ++i) {
            EXPECT_TRUE(l.sound->enabled()) << "still typing on frame " << i;
            EXPECT_FALSE(l.typing->isInvoking("clear"));
            frames(1);
            shown.push_back(l.text->text);
        }
        // The last step held for its frame too; then the sound stops and the clear is due in 4 s.
        std::vector<std::string> expected = c.steps;
        expected.push_back(c.steps.back());
        EXPECT_EQ(shown, expected);
        EXPECT_FALSE(l.sound->enabled());
        EXPECT_TRUE(l.typing->isInvoking("clear"));
        EXPECT_FALSE(l.typing->isRunningSequence("TypeIn"));

        seconds(4 - 2.0 / 60);
        EXPECT_EQ(l.text->text, c.message);
        EXPECT_TRUE(l.panel->enabled());
        frames(2);  // clear: the panel goes dark, the label empties on a later frame
        EXPECT_FALSE(l.panel->enabled());
        EXPECT_EQ(l.text->text, c.message);
        frames(1);
        EXPECT_EQ(l.text->text, "");
        EXPECT_FALSE(l.typing->isRunningSequence("clearText"));
    }
    EXPECT_FALSE(Log::contains("fault"));
}

TEST_F(TypingTest, WithoutASoundTheLabelTypesSilentlyAndLeavesThePanelAlone) {
    for (bool lit : {false, true}) {
        SCOPED_TRACE(lit ? "panel lit" : "panel dark");
        engine.replaceWithEmptyScene();
        Label l = make(false, lit);
        l.typing->Typer("Checkpoint reached", 0.1f);
        seconds(0.5);
        EXPECT_EQ(l.text->text, "Checkpoint reached");
        EXPECT_EQ(l.panel->enabled(), lit);
        seconds(4);
        EXPECT_FALSE(l.panel->enabled());
        EXPECT_EQ(l.text->text, "");
    }
    EXPECT_FALSE(Log::contains("fault"));
}

TEST_F(TypingTest, TheFirstMessagesClearCutsTheSecondShort) {
    Label l = make(true, false);
    l.typing->Typer("Go", 0);
    frames(4);  // "", "G", "Go", then the clear is scheduled
    ASSERT_TRUE(l.typing->isInvoking("clear"));
    seconds(3);
    const std::string second(120, 'x');  // two seconds of typing
    l.typing->Typer(second, 0);
    seconds(1.1);  // past the first clear
    EXPECT_EQ(l.text->text, "");
    EXPECT_FALSE(l.typing->isRunningSequence("TypeIn"));
    seconds(6);  // the second message never resumes and never schedules its own clear
    EXPECT_EQ(l.text->text, "");
    EXPECT_FALSE(l.typing->isInvoking("clear"));
    EXPECT_FALSE(l.panel->enabled());
}

TEST_F(TypingTest, APausedGameHoldsTheTyping) {
    Label l = make(true, false);
    l.typing->Typer("Time's up,GameOver...!", 0.1f);
    engine.clock().timeScale = 0;
    seconds(1);
    EXPECT_EQ(l.text->text, "before");  // held in the start delay
    engine.clock().timeScale = 1;
    seconds(0.1);
    frames(5);
    const std::string typedSoFar = l.text->text;
    ASSERT_FALSE(typedSoFar.empty());
    ASSERT_NE(typedSoFar, "Time's up,GameOver...!");
    engine.clock().timeScale = 0;
    seconds(2);
    EXPECT_EQ(l.text->text, typedSoFar);
    EXPECT_TRUE(l.sound->enabled());
    engine.clock().timeScale = 1;
    seconds(1);
    EXPECT_EQ(l.text->text, "Time's up,GameOver...!");
}

}  // namespace
}  // namespace fo
