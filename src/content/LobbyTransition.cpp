#include "content/LobbyTransition.h"

#include <array>

#include "content/Widgets.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/ActionsOnEnable.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace fo::content {
namespace {

// A tween in real time that starts again from the object's first state each time it shows.
TweenAnimation& replayed(SceneObject& o, TweenAnimation::Type type, float time) {
    ActionsOnEnable* onShow = o.getComponent<ActionsOnEnable>();
    if (!onShow) onShow = &o.addComponent<ActionsOnEnable>();
    TweenAnimation& t = o.addComponent<TweenAnimation>();
    t.type = type;
    t.time = time;
    t.ignoreTimeScale = true;
    t.playOnEnable = false;
    onShow->bind(t, "restart");
    return t;
}

// One ember: where it starts along the bottom edge, how far it drifts sideways on its way up, how
// long a rise takes and when its first one begins.
struct Ember {
    float x, drift, time, delay, size;
};
constexpr std::array<Ember, 14> kEmbers{{{-590, 40, 1.7f, 0.0f, 7},
                                         {-500, -30, 2.1f, 0.5f, 5},
                                         {-410, 25, 1.5f, 0.2f, 6},
                                         {-320, -45, 1.9f, 0.9f, 8},
                                         {-230, 35, 2.3f, 0.4f, 5},
                                         {-140, -20, 1.6f, 1.1f, 6},
                                         {-50, 50, 2.0f, 0.1f, 7},
                                         {40, -35, 1.8f, 0.7f, 5},
                                         {130, 30, 2.2f, 0.3f, 8},
                                         {220, -50, 1.5f, 1.0f, 6},
                                         {310, 20, 1.9f, 0.6f, 5},
                                         {400, -25, 2.1f, 0.2f, 7},
                                         {490, 45, 1.7f, 0.8f, 6},
                                         {580, -40, 2.0f, 0.4f, 5}}};

}  // namespace

void buildMenuTransition(Scene& s, SceneObject& canvas, MainMenuScript& menu) {
    SceneObject& fog = stretched(s, "MenuFog", &canvas);

    // The smoke: clear when it shows, thick enough half a second later to hide the menu under it,
    // darker towards the top and bottom edges.
    SceneObject& veil = stretched(s, "FogVeil", &fog);
    veil.addComponent<Image>("panel_background").color = {0.4f, 0.43f, 0.48f, 0};
    image(s, "FogTop", veil, "vignette_top", {0, 250, 0}, {1280, 220}, {0.22f, 0.23f, 0.25f, 0});
    image(s, "FogBottom", veil, "vignette_bottom", {0, -250, 0}, {1280, 220}, {0.22f, 0.23f, 0.25f, 0});
    TweenAnimation& thicken = replayed(veil, TweenAnimation::Type::fade, 0.5f);
    thicken.alpha = 0.93f;
    thicken.easeType = EaseType::easeOutQuad;

    // The fire: a glow from the bottom edge that flickers, and embers that rise and fade out.
    SceneObject& fire = widget(s, "FireParticle", &fog, {0, -230, 0}, {1280, 260});
    Image& glow =
        image(s, "FireGlow", fire, "vignette_bottom", {0, 0, 0}, {1280, 260}, {1, 0.42f, 0.08f, 0.8f});
    TweenAnimation& flicker = replayed(glow.object(), TweenAnimation::Type::fade, 0.23f);
    flicker.alpha = 0.5f;
    flicker.easeType = EaseType::easeInOutSine;
    flicker.loopType = LoopType::pingPong;
    for (size_t k = 0; k < kEmbers.size(); ++k) {
        const Ember& e = kEmbers[k];
        SceneObject& ember = image(s, "Ember" + std::to_string(k), fire, "", {e.x, -120, 0}, {e.size, e.size},
                                   {1, 0.75f, 0.3f, 1})
                                 .object();
        TweenAnimation& rise = replayed(ember, TweenAnimation::Type::moveBy, e.time);
        rise.amount = {e.drift, 300, 0};
        rise.delay = e.delay;
        rise.easeType = EaseType::easeOutSine;
        rise.loopType = LoopType::loop;
        TweenAnimation& cool = replayed(ember, TweenAnimation::Type::fade, e.time);
        cool.alpha = 0;
        cool.delay = e.delay;
        cool.loopType = LoopType::loop;
    }
    fire.setActive(false);
    menu.fireparticle = &fire;

    // The tip, drawn last so that neither smoke nor fire covers it.
    menu.LoadingText = &label(s, "Tip", fog, "", {0, -40, 0}, 26, {1000, 44});
    passPointerThrough(fog);
    fog.setActive(false);
    menu.fog = &fog;
}

}  // namespace fo::content
