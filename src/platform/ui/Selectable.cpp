/*
 * Registers the interactable flag as a field reachable by name.
 */
#include "platform/ui/Selectable.h"

namespace fo {

FO_DEFINE(Selectable, FO_FIELD(interactable))

}  // namespace fo
