#pragma once
// Where the fight is: a compass strip at the top of the display with a mark at the bearing of each
// enemy the player has seen or heard fire in the last few seconds (all of them once two remain),
// and a mark at the edge of any on-screen control that an enemy in view stands behind.
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"

namespace fo {

class FPSPlayer;
class Camera;
class Image;
class NpcBrain;
class Transform;

class ThreatRadar : public Component {
    FO_COMPONENT(ThreatRadar, Component)
public:
    Ref<FPSPlayer> player;
    Ref<RectTransform> strip;                  // the compass strip; its marks lie along it
    std::vector<Ref<Image>> marks;             // one per enemy shown, the rest hidden
    std::vector<Ref<RectTransform>> controls;  // the on-screen controls an enemy may hide behind
    std::vector<Ref<Image>> edgeMarks;         // one per hidden enemy shown
    float memory = 5;                          // seconds a sighting or a shot keeps an enemy on the strip
    float sightReach = 150;                    // metres the player's eye reaches
    float stripSpan = 100;                     // degrees either side of straight ahead the strip covers
    int allFrom = 2;                           // this many enemies left or fewer: every one shows
    int shown = 0, hiddenShown = 0;            // marks lit in the last frame

    // Whether the player's view sees the brain's body now: in front, within the view and the reach,
    // with nothing in between.
    bool inView(const NpcBrain& brain) const;
    // The viewport position of a point (x, y in 0..1 across the view, z its depth; z <= 0 behind).
    Vec3 viewportPoint(const Vec3& world) const;

    void onUpdate() override;

private:
    // The view this frame: the main camera, looked up only when the one kept is gone.
    struct Pose {
        uint64_t frame = ~uint64_t{0};
        bool known = false;
        Vec3 at{}, forward{};
        Quat inverse{};
        float halfW = 1, halfH = 1;
    };
    const Pose& pose() const;
    mutable Pose pose_;
    mutable Ref<Camera> camera_;
    struct Known {
        Ref<NpcBrain> brain;
        double seenAt = -1e9;
    };
    std::vector<Known> known_;
    std::vector<RectTransform::Rect> rects_;
    std::vector<Ref<RectTransform>> markRects_, edgeRects_;
    size_t rosterSize_ = 0;
    int sinceRoster_ = 0;
    bool primed_ = false;
    size_t nextLook_ = 0;
    int remaining() const;
};

}  // namespace fo
