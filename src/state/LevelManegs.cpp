/*
 * Lists the two static level numbers for reflection; the header defines them.
 */
#include "state/LevelManegs.h"

namespace fo {
FO_DEFINE_RECORD(LevelManegs, FO_STATIC(Levelindex), FO_STATIC(TotalLevels))
}
