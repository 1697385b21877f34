#pragma once
// The story-mode selection screen; its process-wide flags say which mode the next mission runs in.
#include "platform/core/Component.h"

namespace fo {

class LevelSelectionScript : public Component {
    FO_COMPONENT(LevelSelectionScript, Component)
public:
    // Normal: both false; story: StoryMode only; survival: both true. Every way into play sets both.
    static inline bool StoryMode = false;
    static inline bool SurvivalMode = false;
};

}  // namespace fo
