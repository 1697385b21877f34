#include "platform/kit/VitalReadout.h"

#include "platform/ui/Text.h"

namespace fo {

FO_DEFINE(VitalReadout, FO_FIELD(valueToShow), FO_FIELD(textColor), FO_FIELD(label))

void VitalReadout::onCreate() {}
void VitalReadout::onLateUpdate() {}
std::string VitalReadout::shownText() const {
    return {};
}

}  // namespace fo
