#include "state/Constant.h"

#include "platform/store/SaveStore.h"

namespace fo {

bool Constant::GetSoundStatus() { return SaveStore::current().getInt(Sound, 0) == 1; }

FO_DEFINE_RECORD(Constant, FO_STATIC(Sound), FO_STATIC(Package_Name), FO_STATIC(NumOfComanion),
                 FO_STATIC_OP(GetSoundStatus))
}  // namespace fo
