// The display's reading of the fight: the kill mark, the damage arc, the low-health vignette with
// its heartbeat, and the compass strip of the enemies about with the marks of those behind a control.
#include "content/GameplayParts.h"
#include "content/Widgets.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "player/CombatFeedback.h"
#include "player/FPSPlayer.h"
#include "player/ThreatRadar.h"

namespace fo::content::gameplay {
namespace {

constexpr int kRadarMarks = 28;  // the largest level's enemies
constexpr int kEdgeMarks = 6;

// Walks the tree depth first and appends to out, so several roots can share one list. A null root
// adds nothing, and the children of a button are searched too.
void collectControls(SceneObject* root, std::vector<Ref<RectTransform>>& out) {
    if (!root) return;
    if (root->getComponent<Button>())
        if (auto* rt = root->getComponent<RectTransform>()) out.push_back(rt);
    for (Transform* child : root->transform().children()) collectControls(&child->object(), out);
}

// Under the clock, above the mission statement.
void buildThreatRadar(Scene& s, const Hud& h, FPSPlayer& p, SceneObject& root) {
    SceneObject& strip = widget(s, "ThreatRadar", &root, {0, 274, 0}, {460, 24});
    strip.addComponent<Image>("compass_strip").color = {0, 0, 0, 0.3f};
    image(s, "Ahead", strip, "", {0, 0, 0}, {2, 24}, {1, 1, 1, 0.6f});
    ThreatRadar& radar = strip.addComponent<ThreatRadar>();
    radar.player = &p;
    radar.strip = strip.getComponent<RectTransform>();
    // All the marks are made up front and disabled, at the strip's own height of 274. They are
    // children of root and not of the strip, and the radar is given pointers to them.
    for (int i = 0; i < kRadarMarks; ++i) {
        Image& m = image(s, "Mark", root, "radar_mark", {0, 274, 0}, {18, 18});
        m.setEnabled(false);
        radar.marks.push_back(&m);
    }
    for (int i = 0; i < kEdgeMarks; ++i) {
        Image& m = image(s, "EdgeMark", root, "edge_mark", {0, 0, 0}, {22, 22});
        m.setEnabled(false);
        radar.edgeMarks.push_back(&m);
    }
    // These three branches of the display supply the controls listed for the radar, so a button
    // placed outside them is not in the list.
    collectControls(h.gamecontrol, radar.controls);
    collectControls(h.input, radar.controls);
    collectControls(h.pausedbt, radar.controls);
}

}  // namespace

void buildCombatHud(Scene& s, const Hud& h, FPSPlayer& p) {
    SceneObject& root = stretched(s, "CombatFeedback", h.gameplay);
    CombatFeedback& f = root.addComponent<CombatFeedback>();
    f.player = &p;

    // Under everything else of the display: the red edges of low health.
    SceneObject& vignette = stretched(s, "LowHealthVignette", &root);
    const Color red{0.75f, 0.02f, 0.02f, 0.55f};
    // The four bands frame a 1280 by 720 screen. The top one is centred at 290 and 140 high, so it
    // covers 220 to 360, up to the edge; the left one is centred at -570 and covers -640 to -500.
    // Changing a band's thickness means moving its centre by half as much.
    image(s, "Top", vignette, "vignette_top", {0, 290, 0}, {1280, 140}, red);
    image(s, "Bottom", vignette, "vignette_bottom", {0, -290, 0}, {1280, 140}, red);
    image(s, "Left", vignette, "vignette_left", {-570, 0, 0}, {140, 720}, red);
    image(s, "Right", vignette, "vignette_right", {570, 0, 0}, {140, 720}, red);
    vignette.setActive(false);
    f.vignette = &vignette;

    Image& arc =
        image(s, "DamageArc", root, "damage_arc", {0, 270, 0}, {260, 34}, {0.95f, 0.12f, 0.08f, 0.9f});
    arc.setEnabled(false);
    f.damageArc = &arc;
    Image& kill = image(s, "KillMark", root, "killmarker", {0, 0, 0}, {72, 72}, {1, 0.15f, 0.1f, 1});
    kill.setEnabled(false);
    f.killMark = &kill;

    AudioSource& sounds = root.addComponent<AudioSource>();
    sounds.playOnAwake = false;
    sounds.spatialBlend = 0;
    f.sounds = &sounds;
    // The looping heartbeat has a source on an object of its own, so that it can start and stop
    // without touching the source on root.
    SceneObject& pulse = s.createObject("Heartbeat", &root);
    AudioSource& heart = pulse.addComponent<AudioSource>();
    heart.clip = {"heartbeat", 0.8f};
    heart.loop = true;
    heart.playOnAwake = false;
    heart.spatialBlend = 0;
    f.heartbeat = &heart;
    buildThreatRadar(s, h, p, root);
    // Comes last, when everything under root has been built, the radar's strip and marks included.
    passPointerThrough(root);
}

}  // namespace fo::content::gameplay
