#pragma once
// Types a message into its label one character at a time, lighting the panel behind it, and clears
// it again four seconds after the last character.
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace fo {

class Image;

class Typing : public Component {
    FO_COMPONENT(Typing, Component)
public:
    std::string message = "Hello World";
    Ref<Text> textComp;  // the label on this object
    float startdelay = 2;
    float typingDelay = 0.01f;

    // Types msg after startTime seconds. A message already being typed goes on as well.
    void Typer(std::string msg, float startTime);
    // Darkens the panel and empties the label.
    void clear();

    void onCreate() override;

private:
    Sequence TypeIn();
    Sequence clearText();
    Image* backdrop();
};

}  // namespace fo
