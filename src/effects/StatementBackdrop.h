#pragma once
// The dark bar behind the mission statement: shown exactly while the statement label has something
// to say, however the text got there (typed, set, or cleared).
#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fo {

class StatementBackdrop : public Component {
    FO_COMPONENT(StatementBackdrop, Component)
public:
    Ref<Image> backdrop;
    Ref<Text> label;

    void onStart() override { onLateUpdate(); }
    void onLateUpdate() override;
};

}  // namespace fo
