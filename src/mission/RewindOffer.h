#pragma once
// On the failure panel: "Why?" plays the death again from the killer's eyes, and "Retry from
// 15 s before" puts the soldier back where he stood then, with every enemy where it stood. Both
// are built on the game's record, so they are offered only where a record of the mission is kept
// and he died in it; whoever keeps the record sets the offers and serves what was asked.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fo {

class SceneObject;

class RewindOffer : public Component {
    FO_COMPONENT(RewindOffer, Component)
public:
    Ref<SceneObject> Why;          // the "Why?" button
    Ref<SceneObject> RetryBefore;  // the "Retry from 15 s before" button

    enum class Ask { None, Why, Retry };
    // What the player pressed, until it is served.
    static inline Ask asked = Ask::None;
    // What can be offered now: a retry needs the record of a death, the look back a killer too.
    static inline bool retryOffered = false, whyOffered = false;

    void ShowWhy();
    void RetryFromBefore();
    void onEnable() override;
    void onUpdate() override;

    static constexpr double kRetrySeconds = 15;
};

}  // namespace fo
