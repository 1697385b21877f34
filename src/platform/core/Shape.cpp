/*
 * Lists Shape's fields by name for the component's class tables.
 */
#include "platform/core/Shape.h"

namespace fo {
FO_DEFINE(Shape, FO_FIELD(kind), FO_FIELD(size), FO_FIELD(color), FO_FIELD(surface))
}
