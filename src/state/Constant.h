#pragma once
// Constants shared across screens: the sound key, the store identifier and the companion count.
#include <string>

#include "platform/core/Reflect.h"

#ifndef FIELDOPS_PACKAGE_NAME
#define FIELDOPS_PACKAGE_NAME "com.fieldops.game"
#endif

namespace fo {

class Constant {
    FO_STATICS(Constant)
public:
    static inline std::string Sound = "Sound";
    // The game's identifier in its store, appended to the store's details link.
    static inline std::string Package_Name = FIELDOPS_PACKAGE_NAME;
    // Companion groups switched on in the skirmish scene (0 to 3).
    static inline int NumOfComanion = 0;
    // True when the store's integer under Sound is exactly 1 (silences button clicks).
    static bool GetSoundStatus();
};

}  // namespace fo
