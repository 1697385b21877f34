/*
 * Registers the label's three fields for access by name.
 */
#include "platform/ui/Text.h"

namespace fo {

FO_DEFINE(Text, FO_FIELD(text), FO_FIELD(color), FO_FIELD(fontSize))

}  // namespace fo
