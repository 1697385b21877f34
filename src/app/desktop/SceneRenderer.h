#pragma once
// Draws the live objects' shapes from the main camera: flat colours under one directional light,
// over a sky and ground horizon.
#include <string>

namespace fo {
class Engine;
}

namespace fo::desktop {

class SceneRenderer {
public:
    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Needs a current OpenGL 3.3 core context; on failure says why.
    bool init(std::string& error);
    void draw(const Engine& engine, int width, int height);

    // Sky and ground where the camera gives none.
    static constexpr float kGround[3] = {0.30f, 0.31f, 0.26f};

private:
    struct Range {
        int first = 0, count = 0;
    };
    unsigned shapeProgram_ = 0, skyProgram_ = 0, vao_ = 0, vbo_ = 0, skyVao_ = 0;
    Range cube_, sphere_, cylinder_, plane_;
};

}  // namespace fo::desktop
