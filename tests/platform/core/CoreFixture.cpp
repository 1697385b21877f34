/*
 * Registers the tracer's fields and operations for access by name.
 */
#include "CoreFixture.h"

namespace fo::test {
FO_DEFINE(Tracer, FO_FIELD(label), FO_FIELD(updates), FO_FIELD(calls), FO_FIELD(other), FO_FIELD(others),
          FO_OP(Ping), FO_OP(Add), FO_OP(Boom))
}
