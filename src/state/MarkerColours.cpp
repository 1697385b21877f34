#include "state/MarkerColours.h"

#include "state/PlayerOptions.h"

namespace fo::options {
namespace {

// Index by Marker. The safe set takes Okabe and Ito's colours: vermillion, sky blue, reddish
// purple, yellow and blue keep apart in every common kind of colour blindness.
const Color kOwn[] = {{0.9f, 0.15f, 0.1f, 1},
                      {0.2f, 0.8f, 0.25f, 1},
                      {0.85f, 0.1f, 0.1f, 1},
                      {0.95f, 0.75f, 0.2f, 1},
                      {1, 0.8f, 0.1f, 0.9f}};
const Color kSafe[] = {{0.835f, 0.369f, 0.f, 1},
                       {0.337f, 0.706f, 0.914f, 1},
                       {0.8f, 0.475f, 0.655f, 1},
                       {0.941f, 0.894f, 0.259f, 1},
                       {0.f, 0.447f, 0.698f, 0.9f}};

}  // namespace

Color markerColour(Marker m) {
    const Color* set = on(Id::MarkerColours) ? kSafe : kOwn;
    return set[static_cast<int>(m)];
}

std::vector<Color> markerSet(bool safe) {
    const Color* set = safe ? kSafe : kOwn;
    return {set, set + 5};
}

}  // namespace fo::options
