/*
 * Builds the screen the game opens on: a canvas with a consent panel and a loading panel, and the
 * Splash1 component that drives them. The panels are made first so that Splash1 can be given them
 * along with the bar and the percentage text, and the two buttons are then bound to it. The ad
 * components and the interface sounds sit on objects of their own, outside the canvas, so they
 * don't depend on it.
 */
#include "content/StartupScene.h"

#include <string>

#include "audio/SoundManager.h"
#include "content/Widgets.h"
#include "menus/InterstitialAdHandler.h"
#include "menus/RewardedAdHandler.h"
#include "menus/SDK.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/Constant.h"
#include "state/Splash1.h"
#include "state/Tags.h"

namespace fo::content {
void buildStartupScene(Scene& s) {
    SceneObject& canvas = s.createObject("StartupCanvas");
    canvas.addComponent<Canvas>();
    // The positions and sizes below are in these units.
    canvas.addComponent<RectTransform>().sizeDelta = {1280, 720};
    stretched(s, "Background", &canvas).addComponent<Image>("startup_background").color = {0.1f, 0.13f, 0.1f,
                                                                                           1};

    // Consent: shown until the player accepts the privacy policy.
    SceneObject& privacy = stretched(s, "PrivacyPanel", &canvas);
    privacy.addComponent<Image>("panel").color = {0.05f, 0.06f, 0.05f, 0.95f};
    label(s, "Title", privacy, "Privacy Policy", {0, 200, 0}, 40, {800, 60});
    label(s, "Message", privacy,
          std::string(kPrivacySummary) + " Please read and accept our privacy policy to continue.",
          {0, 80, 0}, 24, {900, 140});
    // The zero alpha leaves the button's backing invisible, so the caption reads as a link.
    Button& policyLink = button(s, "PolicyLink", privacy, "Read the privacy policy", {0, -40, 0}, {420, 60},
                                {0.1f, 0.1f, 0.1f, 0}, 26);
    Button& accept =
        button(s, "AcceptButton", privacy, "Accept", {0, -180, 0}, {300, 90}, {0.25f, 0.6f, 0.25f, 1}, 26);

    // Loading: the bar fills once consent is given.
    SceneObject& loading = stretched(s, "LoadingPanel", &canvas);
    // Neither panel is switched off here; which one shows is left to Splash1, which holds both.
    loading.addComponent<Image>("loading_background").color = {0.12f, 0.15f, 0.1f, 1};
    label(s, "Title", loading, "FIELD OPS", {0, 150, 0}, 72, {800, 120});
    // Shares the bar's centre and is slightly larger, 820 by 50 around 800 by 36, which leaves a
    // rim of 10 at the ends and 7 above and below.
    widget(s, "BarFrame", &loading, {0, -200, 0}, {820, 50}).addComponent<Image>("bar_frame").color = {
        0, 0, 0, 0.7f};
    Image& bar = widget(s, "LoadingBar", &loading, {0, -200, 0}, {800, 36}).addComponent<Image>("bar_fill");
    bar.color = {0.95f, 0.7f, 0.2f, 1};
    Text& percent = label(s, "LoadingText", loading, "0%", {0, -260, 0}, 28, {200, 40});

    SceneObject& startup = s.createObject("Startup");
    Splash1& splash = startup.addComponent<Splash1>();
    splash.filler = &bar;
    splash.loadingPanel = &loading;
    splash.privacyPanel = &privacy;
    splash.privacyLink = Constant::PrivacyPolicyUrl;
    splash.loadingText = &percent;
    // Bound by method name, so renaming Accept or Visit in Splash1 means changing these strings
    // too.
    accept.bind(splash, "Accept");
    policyLink.bind(splash, "Visit");

    // Every later screen asks these for videos; they are kept when the lobby replaces this scene.
    SceneObject& ads = s.createObject("AdsManager");
    SDK& sdk = ads.addComponent<SDK>();
    sdk._androidGameId = "fieldops-android";
    sdk._iOSGameId = "fieldops-ios";
    ads.addComponent<InterstitialAdHandler>();
    ads.addComponent<RewardedAdHandler>();

    // The interface sounds: found by the tag "Sound" and kept for the rest of the game.
    SceneObject& sound = s.createObject("SoundManager");
    sound.tag = tags::kSound;
    AudioSource& source = sound.addComponent<AudioSource>();
    // The source only plays what SoundManager asks of it, so it must not start by itself when the
    // scene opens.
    source.playOnAwake = false;
    SoundManager& sounds = sound.addComponent<SoundManager>();
    sounds.SoundAudioSource = &source;
    sounds.buttonClickSound = {"click", 0.15f};
    sounds.levelSuccessSound = {"voice success", 2.5f};
    sounds.levelFailSound = {"voice fail", 2.5f};
    sounds.RobotConvert = {"robot convert", 1.5f};
    sounds.Goodjob = {"voice good job", 1.2f};
    sounds.great = {"voice great", 1};
    sounds.excellent = {"voice excellent", 1.2f};
}

}  // namespace fo::content
