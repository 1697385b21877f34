/*
 * Rewrites one text each frame from the stored balance, as a bare number.
 */
#include "menus/CoinsUpdate.h"

#include "state/Keys.h"

namespace fo {

FO_DEFINE(CoinsUpdate, FO_FIELD(CoinsText))

void CoinsUpdate::onUpdate() {
    require(CoinsText, "CoinsText").text = std::to_string(keys::TotalEarning.get());
}

}  // namespace fo
