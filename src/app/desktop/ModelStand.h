#pragma once
// Draws a shop weapon's model into a box of the window, turning on its stand under a key, a fill
// and a rim light, with a glint on metal: the weapon screens' pictures.
#include <string>
#include <vector>

#include "app/desktop/SceneMeshes.h"

namespace fo::desktop {

struct StandRequest;

class ModelStand {
public:
    ModelStand() = default;
    ~ModelStand();
    ModelStand(const ModelStand&) = delete;
    ModelStand& operator=(const ModelStand&) = delete;

    // Needs a current OpenGL 3.3 core context; on failure says why.
    bool init(std::string& error);
    // Into the window's framebuffer of `height` pixels, `scale` pixels to a display unit; `turn`
    // in degrees about the upright.
    void draw(const StandRequest& request, float height, float scale, float turn);

private:
    unsigned program_ = 0, vao_ = 0, vbo_ = 0, ebo_ = 0;
    MeshRange meshes_[kMeshes];
};

}  // namespace fo::desktop
