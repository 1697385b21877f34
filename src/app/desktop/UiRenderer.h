#pragma once
// Draws Dear ImGui's draw lists. Triangles that read only the font picture's white texel (filled
// rectangles, frames, circles) go through a program that takes the vertex colour alone; glyphs
// and textured lines are sampled as usual. A software driver shades a plain pixel at a fraction
// of the cost of a filtered texture read, and most of the interface is plain.
#include <imgui.h>

#include <memory>
#include <string>
#include <vector>

namespace fo::desktop {

class ModelStand;

// A stretch of a draw command's indices whose triangles all read, or all do not read, the texture.
struct UiRun {
    unsigned first = 0;  // into the command's indices
    unsigned count = 0;
    bool plain = false;  // every vertex at the white texel
};

// Cuts `count` indices (whole triangles) into runs; `white` is the atlas's white texel.
void splitRuns(const ImDrawVert* vertices, const ImDrawIdx* indices, unsigned count, ImVec2 white,
               std::vector<UiRun>& out);

class UiRenderer {
public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Needs a current OpenGL 3.3 core context; on failure says why. It also draws the shop
    // weapons' models into their pictures from then on.
    bool init(std::string& error);
    // `fontTexture` is the atlas whose white texel marks plain triangles.
    void draw(const ImDrawData& data, ImTextureID fontTexture, ImVec2 white);

private:
    unsigned plainProgram_ = 0, textureProgram_ = 0, vao_ = 0, vbo_ = 0, ebo_ = 0;
    int plainProjection_ = -1, textureProjection_ = -1, textureSampler_ = -1;
    size_t vertexCapacity_ = 0, indexCapacity_ = 0;  // bytes
    std::vector<ImDrawVert> vertices_;
    std::vector<ImDrawIdx> indices_;
    std::vector<UiRun> runs_;
    std::unique_ptr<ModelStand> stand_;
    float framebufferHeight_ = 0, framebufferScale_ = 1;
    int standFrame_ = -10, standShown_ = 0;  // the last frame a stand was drawn; how many in a row
};

}  // namespace fo::desktop
