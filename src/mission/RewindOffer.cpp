/*
 * Turns a press of either failure-panel button into a static request for other code to serve, and
 * keeps the buttons' visibility in step with what is offered.
 */
#include "mission/RewindOffer.h"

#include "platform/core/SceneObject.h"

namespace fo {

FO_DEFINE(RewindOffer, FO_FIELD(Why), FO_FIELD(RetryBefore), FO_OP(ShowWhy), FO_OP(RetryFromBefore))

void RewindOffer::ShowWhy() {
    if (whyOffered) asked = Ask::Why;
}

void RewindOffer::RetryFromBefore() {
    if (retryOffered) asked = Ask::Retry;
}

// Drops a request left over from an earlier opening, then sets the buttons at once.
void RewindOffer::onEnable() {
    asked = Ask::None;
    onUpdate();
}

void RewindOffer::onUpdate() {
    if (Why && Why->activeSelf() != whyOffered) Why->setActive(whyOffered);
    if (RetryBefore && RetryBefore->activeSelf() != retryOffered) RetryBefore->setActive(retryOffered);
}

}  // namespace fo
