#pragma once
// The alternate front end's screens: the title screen with the character shop ("Main Menu"), the
// mode hub ("ModeSelection"), the level and versus menus ("MainMenu", "Levelselection"), the
// vehicle screen ("VahichleSelection"), the numbered level list ("LevelSelection") and the course
// they lead to ("LevelModeScene"); and the pieces those screens share.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Dropdown.h"
#include "state/Levels.h"

namespace fo::content {

void buildAltTitleScene(Scene& s);       // "Main Menu"
void buildModeSelectionScene(Scene& s);  // "ModeSelection"
void buildModeMenuScene(Scene& s);       // "MainMenu"
void buildCourseMenuScene(Scene& s);     // "Levelselection"
void buildVehicleScene(Scene& s);        // "VahichleSelection"
void buildLevelListScene(Scene& s);      // "LevelSelection"
void buildLevelModeScene(Scene& s);      // "LevelModeScene"

// Developer scenes (the engine test) are offered in the menus only when the game is started with
// --developer; players never see them.
inline bool developerScenes = false;

inline constexpr int kCourseLevels = 6;  // levels of the course list
inline constexpr int kLevelListLevels = levels::kPerMap;

// A camera tagged "MainCamera" and a light, for a screen that shows models or only widgets.
SceneObject& screenCamera(Scene& s, Vec3 position, Vec3 euler = {});
// The camera, light and a plain ground plane of a menu screen.
void menuBackdrop(Scene& s, Color ground, Vec3 camera = {0, 1.5f, -5});
// A full-screen canvas of the reference size.
SceneObject& screenCanvas(Scene& s, std::string name);
// A panel covering its parent, tinted.
SceneObject& screenPanel(Scene& s, std::string name, SceneObject* parent, Color color);
// A hidden panel covering the canvas with a title at the top, and a Back control bound to
// backOp of target.
SceneObject& subPanel(Scene& s, SceneObject& canvas, std::string name, std::string title, Component& target,
                      std::string backOp);
// A loading overlay with a caption, hidden.
SceneObject& loadingOverlay(Scene& s, SceneObject& canvas, std::string name = "Loading");

}  // namespace fo::content

namespace fo::content {

// The title screen's video offer: marks the free-coins reward and asks for a rewarded video.
class FreeCoinsOffer : public Component {
    FO_COMPONENT(FreeCoinsOffer, Component)
public:
    void Watch();
};

// Steps a drop-down's choice up or down by one, for the controls beside it.
class DropdownStepper : public Component {
    FO_COMPONENT(DropdownStepper, Component)
public:
    Ref<Dropdown> list;
    void More();
    void Fewer();
};

}  // namespace fo::content
