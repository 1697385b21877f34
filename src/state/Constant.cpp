#include "state/Constant.h"

#include "state/Keys.h"

namespace fo {

// The settings keep the sound volume as a float under Sound; the switch keeps its own key.
bool Constant::GetSoundStatus() {
    return keys::SoundStatus.get() == 1 || !(keys::SoundVolume.get() > 0);
}

FO_DEFINE_RECORD(Constant, FO_STATIC(Sound), FO_STATIC(Package_Name), FO_STATIC(PrivacyPolicyUrl),
                 FO_STATIC(NumOfComanion), FO_STATIC_OP(GetSoundStatus))
}  // namespace fo
