/*
 * Runs an endless sequence that plays one clip forward and then reversed, giving each direction
 * three real seconds whatever the clip's length.
 */
#include "effects/MainMenuAnimation.h"

#include "platform/core/SceneObject.h"

namespace fo {

FO_DEFINE(MainMenuAnimation, FO_FIELD(Anim))

void MainMenuAnimation::onStart() {
    Anim = object().getComponent<Animation>();
    startSequence("showcase", showcase());
}

Sequence MainMenuAnimation::showcase() {
    for (;;) {
        Animation& anim = require(Anim, "the clip player");
        AnimationState& clip = anim.at("RobotIntocar");
        clip.speed = 1;
        anim.play("RobotIntocar");
        co_await waitRealSeconds(3);
        // The player is fetched again because the reference may have emptied during the wait.
        AnimationState& back = require(Anim, "the clip player").at("RobotIntocar");
        back.speed = -1;
        // Reverse play has to begin at the clip's end, since at time 0 nothing is left to play
        // backward.
        back.time = back.length;
        require(Anim, "the clip player").play("RobotIntocar");
        co_await waitRealSeconds(3);
    }
}

}  // namespace fo
