/*
 * Sends the truck along its path on the first successful use; after that, further uses do nothing.
 */
#include "content/StoryTruck.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/path/PathFollower.h"

namespace fo::content {

FO_DEFINE(StoryTruck, FO_FIELD(started), FO_OP(ActivateObject))

void StoryTruck::ActivateObject() {
    if (started) return;
    auto* driver = getComponent<PathFollower>();
    if (!driver) {
        Log::line("StoryTruck: \"" + object().name + "\" has no path to drive");
        return;
    }
    // Set only once a follower is found, so a failed use can be repeated.
    started = true;
    driver->follow();
}

}  // namespace fo::content
