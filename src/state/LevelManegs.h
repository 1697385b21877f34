#pragma once
// The selected level or mission, shared by the menus and the gameplay scenes for the whole run.
#include "platform/core/Reflect.h"
#include "state/Levels.h"

namespace fo {

class LevelManegs {
    FO_STATICS(LevelManegs)
public:
    // Normal mode: map × TotalLevels + level; story mode: mission index; survival: 8.
    static inline int Levelindex = 0;
    static inline int TotalLevels = levels::kPerMap;
};

}  // namespace fo
