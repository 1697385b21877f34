#pragma once
// A full-screen image that fades: the pain flash (a colour fading out) and the scene fade (to or
// from a colour). Each runs as a timed sequence in real time, so it goes on during a pause, and can
// be stopped by name.
#include "platform/core/Component.h"

namespace fo {

class Image;

class ScreenFade : public Component {
    FO_COMPONENT(ScreenFade, Component)
public:
    Ref<Image> image;  // the image on this object when empty

    // Shows color and fades it out over length seconds (sequence "Flash").
    void flash(Color color, float length);
    // fadeIn: from color to clear; otherwise from clear to color; over length seconds (sequence "Fade").
    void fade(Color color, float length, bool fadeIn);
    // Stops both sequences where they are.
    void stopFade();
    bool fading() const;

    void onCreate() override;

private:
    Sequence run(Color from, Color to, float length);
    Image* target();
};

}  // namespace fo
