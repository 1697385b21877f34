#pragma once
// Constants shared across screens: the sound key, the store identifier, the privacy-policy page and
// the companion count.
#include <string>

#include "platform/core/Reflect.h"

#ifndef FIELDOPS_PACKAGE_NAME
#define FIELDOPS_PACKAGE_NAME "com.fieldops.game"
#endif
// The privacy-policy page every link of the game opens (a setting of the build).
#ifndef FIELDOPS_PRIVACY_URL
#define FIELDOPS_PRIVACY_URL "https://www.fieldops-game.com/privacy-policy"
#endif

namespace fo {

class Constant {
    FO_STATICS(Constant)
public:
    static inline std::string Sound = "Sound";
    // The game's identifier in its store, appended to the store's details link.
    static inline std::string Package_Name = FIELDOPS_PACKAGE_NAME;
    static inline std::string PrivacyPolicyUrl = FIELDOPS_PRIVACY_URL;
    // Companion groups switched on in the skirmish scene (0 to 3).
    static inline int NumOfComanion = 0;
    // True when interface sounds are silenced: the sound switch is off or the saved sound volume is 0.
    static bool GetSoundStatus();
};

}  // namespace fo
