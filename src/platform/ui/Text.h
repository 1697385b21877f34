/*
 * Holds what a label shows: its string, colour and font size, by default white at 14.
 */
#pragma once
// A text label.
#include <string>

#include "platform/core/Component.h"

namespace fo {

class Text : public Component {
    FO_COMPONENT(Text, Component)
public:
    Text() = default;
    explicit Text(std::string t) : text(std::move(t)) {}

    std::string text;
    Color color{1, 1, 1, 1};
    int fontSize = 14;
};

}  // namespace fo
