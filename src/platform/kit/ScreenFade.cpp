/*
 * Fades one image between two colours with a coroutine that flash and fade both start, each under
 * its own sequence name. A new call replaces the running sequence of the same name, but a flash
 * and a fade can overlap, and then both write the same image colour.
 */
#include "platform/kit/ScreenFade.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"

namespace fo {

FO_DEFINE(ScreenFade, FO_FIELD(image), FO_OP(flash), FO_OP(fade), FO_OP(stopFade), FO_OP(fading))

namespace {
Color withAlpha(Color c, float a) {
    c.a = a;
    return c;
}
}  // namespace

void ScreenFade::onCreate() {
    if (!image) image = getComponent<Image>();
}

Image* ScreenFade::target() {
    // Looked up again, since the image may have been added after onCreate.
    if (!image) image = getComponent<Image>();
    if (!image) Log::line("ScreenFade on \"" + object().name + "\": no image to fade");
    return image.get();
}

void ScreenFade::flash(Color color, float length) {
    stopSequence("Flash");
    startSequence("Flash", run(color, withAlpha(color, 0), length));
}

void ScreenFade::fade(Color color, float length, bool fadeIn) {
    stopSequence("Fade");
    const Color clear = withAlpha(color, 0);
    startSequence("Fade", fadeIn ? run(color, clear, length) : run(clear, color, length));
}

void ScreenFade::stopFade() {
    stopSequence("Flash");
    stopSequence("Fade");
}

bool ScreenFade::fading() const {
    return isRunningSequence("Flash") || isRunningSequence("Fade");
}

Sequence ScreenFade::run(Color from, Color to, float length) {
    Image* img = target();
    if (!img) co_return;
    Ref<Image> keep = img;
    keep->color = from;
    // Real time: a fade goes on while the game is paused.
    for (double t = 0; std::isfinite(length) && t < length;) {
        co_await nextFrame();
        // The image may have been destroyed during the wait.
        if (!keep) co_return;
        t += Engine::get().clock().unscaledDeltaTime;
        keep->color = Color::lerp(from, to, clamp01(static_cast<float>(t / length)));
    }
    if (keep) keep->color = to;
}

}  // namespace fo
