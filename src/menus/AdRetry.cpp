/*
 * Runs the wait as a named sequence on the handler itself, so repeated failures during one wait
 * lead to a single LoadAd call.
 */
#include "menus/AdRetry.h"

namespace fo {

namespace {
Sequence loadAfterAWhile(Component* handler) {
    co_await waitRealSeconds(kAdRetrySeconds);
    handler->call("LoadAd");
}
}  // namespace

void retryLoadLater(Component& handler) {
    if (!handler.isRunningSequence("RetryLoad"))
        handler.startSequence("RetryLoad", loadAfterAWhile(&handler));
}

}  // namespace fo
