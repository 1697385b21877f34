/*
 * Activates the referenced object when sShowcube is called; cube has to be set by then.
 */
#include "effects/showcube.h"

namespace fo {

FO_DEFINE(showcube, FO_FIELD(cube), FO_OP(sShowcube))

void showcube::sShowcube() {
    require(cube, "cube").setActive(true);
}

}  // namespace fo
