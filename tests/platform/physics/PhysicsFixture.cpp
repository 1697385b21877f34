/*
 * Defines once, outside the shared header, what TriggerLog's FO_COMPONENT declares.
 */
#include "PhysicsFixture.h"

namespace fo::test {
FO_DEFINE(TriggerLog)
}
