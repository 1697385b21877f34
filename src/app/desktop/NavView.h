#pragma once
// The navigation view: the walkable mesh of the running level, every walker's path ahead of it and
// the cover points beside walls and props, drawn over the world from the main camera.
struct ImDrawList;

namespace fo {
class Engine;
}

namespace fo::desktop {

// Draws it while NavWorld::showView is on (the window's F3 key switches it).
void drawNavigationView(const Engine& engine, ImDrawList& list, float width, float height);

}  // namespace fo::desktop
