#pragma once
// A number on screen (health, hunger, thirst): shows valueToShow in its text label and keeps the
// label's normal colour for the owner to return to.
#include <string>

#include "platform/core/Component.h"

namespace fo {

class Text;

class VitalReadout : public Component {
    FO_COMPONENT(VitalReadout, Component)
public:
    float valueToShow = 0;
    // False: the label stays as it was built until its owner first gives a value (a readout of a
    // soldier who has not started yet shows no stray 0).
    bool hasValue = true;
    Color textColor{1, 1, 1, 1};  // the label's normal colour, taken when created
    Ref<Text> label;              // the text on this object when empty

    void onCreate() override;
    void onLateUpdate() override;
    // valueToShow as shown: whole numbers without decimals, others with up to two.
    std::string shownText() const;

private:
    float written_ = 0;  // the value last written into the label
    const Text* writtenTo_ = nullptr;
};

}  // namespace fo
