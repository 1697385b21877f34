#pragma once
// Small builders the scenes share for laying out widgets by their rect transforms.
#include <string>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace fo {
class Button;
class Image;
class Text;
}  // namespace fo

namespace fo::content {

// A widget of a size, placed at an anchored position under its parent.
SceneObject& widget(Scene& s, std::string name, SceneObject* parent, Vec3 position, Vec2 size);
// A widget covering its parent.
SceneObject& stretched(Scene& s, std::string name, SceneObject* parent);

inline constexpr Color kButtonColor{0.85f, 0.6f, 0.15f, 1};

// What the game does with the player's data, in the words of every privacy panel.
inline constexpr const char* kPrivacySummary =
    "Your progress and settings stay on this device. The game is played offline: nothing about you is "
    "collected or sent anywhere, and its videos play without a network.";

// A text label of a font size in a box.
Text& label(Scene& s, std::string name, SceneObject& parent, std::string text, Vec3 position, int size = 20,
            Vec2 box = {300, 40});
// An image of a sprite, tinted.
Image& image(Scene& s, std::string name, SceneObject& parent, std::string sprite, Vec3 position, Vec2 size,
             Color color = {1, 1, 1, 1});
// A button with its caption as the child "Label".
Button& button(Scene& s, std::string name, SceneObject& parent, std::string caption, Vec3 position,
               Vec2 size = {220, 64}, Color color = kButtonColor, int captionSize = 22);

// An on-screen control: a round translucent button showing icon `icon` with its caption under it
// (the caption still names it for clicks and the help).
Button& roundControl(Scene& s, std::string name, SceneObject& parent, std::string caption, std::string icon,
                     Vec3 position, Vec2 size, Color color);
// Shows `icon` at the left of a button's caption.
void giveIcon(Button& b, const std::string& icon);

// Every image of the tree stops catching the pointer: fades, overlays, readouts and icons are
// drawn only, so clicks and touches reach what lies beneath them.
void passPointerThrough(SceneObject& root);

}  // namespace fo::content
