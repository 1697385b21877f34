#pragma once
// A failed load or show of a video asks for a new one a little later, so one failure does not end
// videos for the session; the wait runs in real time, so it also passes behind a paused panel.
#include "platform/core/Component.h"

namespace fo {

inline constexpr float kAdRetrySeconds = 3;

// Starts the handler's "RetryLoad" wait unless one is running; it then calls the handler's LoadAd.
void retryLoadLater(Component& handler);

}  // namespace fo
