/*
 * Registers the fields of the three mission records, so they can be reached by name.
 */
#include "mission/Mission.h"

namespace fo {

FO_DEFINE_RECORD(AssociateObject, FO_FIELD(DeActivateAfterCompletion), FO_FIELD(AssociatedObject))
FO_DEFINE_RECORD(Objective, FO_FIELD(ObjectiveType), FO_FIELD(AssociatedObjects), FO_FIELD(Order))
FO_DEFINE_RECORD(Mission, FO_FIELD(Objectives))

}  // namespace fo
