#include "platform/kit/ScreenFade.h"

#include "platform/ui/Image.h"

namespace fo {

FO_DEFINE(ScreenFade, FO_FIELD(image), FO_OP(flash), FO_OP(fade), FO_OP(stopFade))

void ScreenFade::flash(Color, float) {}
void ScreenFade::fade(Color, float, bool) {}
void ScreenFade::stopFade() {}
bool ScreenFade::fading() const {
    return false;
}
void ScreenFade::onCreate() {}
Sequence ScreenFade::run(Color, Color, float) {
    co_return;
}
Image* ScreenFade::target() {
    return image.get();
}

}  // namespace fo
