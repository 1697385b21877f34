#pragma once
// Draws the live objects' shapes from the main camera: shaded by a sun and the ambient light, fogged
// toward the sky's horizon, with blob shadows, particles and glows, over a sky and ground horizon,
// and the weapon in the player's hands in front of them.
#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/desktop/SceneMeshes.h"
#include "platform/core/Shape.h"

namespace fo {
class Camera;
class Engine;
class Figure;
}  // namespace fo

namespace fo::desktop {

struct ColorMap;
struct HeldWeapon;

// What a graphics quality level changes in the drawing.
struct QualityLook {
    float renderShare = 1;  // of the renderer's own scale
    float fogDistance = 140;
    bool shadows = true;
    bool softShadows = true;
    bool sunShadows = true;   // cast by every solid shape from a map of the sun's view; else blobs
    bool smoothEdges = true;  // the world drawn aside and its edges smoothed onto the window
    bool highlights = true;   // shiny surfaces (metal, water) catch the sun
};
QualityLook qualityLook(int level);

class SceneRenderer {
public:
    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Needs a current OpenGL 3.3 core context; on failure says why.
    bool init(std::string& error);
    // Every colour goes through `map` (the interface's full-window layers over the scene). Below
    // full scale the world is drawn into a smaller picture and stretched over the window.
    void draw(const Engine& engine, int width, int height, const ColorMap& map);

    // The share of the window's width and height the world is drawn at, in [0.25, 1].
    float scale() const { return scale_; }
    // A chosen scale is drawn at whatever the graphics quality; else the quality's share of it.
    void setScale(float scale, bool chosen = false);
    bool chosen() const { return chosen_; }
    // The scale the world is drawn at under the graphics quality `level`.
    float qualityScale(int level) const;
    // Software drivers shade every pixel on the processor: they draw the world at half size.
    static float scaleFor(const char* glRenderer);

    // One shape's colour, placement and the turn of its normals, as the shape program reads them.
    struct Instance {
        float color[4];
        float model[16];
        float normal[9];
        float surface[4];  // the picture's layer, its repeats a metre, its shine, unused
    };
    struct SkyVertex {
        float x, y, r, g, b, dx, dy, dz;
    };
    // How a drawn piece is blended: solid, see-through, glowing (added, in its own light) or
    // unlit see-through (smoke, shadows).
    // Casters are the solid shapes drawn into the sun's shadow map.
    enum Layer { kSolid, kClear, kGlow, kHaze, kCaster, kLayers };
    using Mat4Data = std::array<float, 16>;

    // The scale the world is drawn at under `map`: below full scale, a world the interface's layers
    // leave less than kFaintWorld of its colour is drawn at half that scale again.
    static float drawnScale(float scale, const ColorMap& map);
    static constexpr float kFaintWorld = 0.1f;

    // Past the fog's distance the land still shows through the haze, as far as this many times it.
    static constexpr float kHazeReach = 3;
    // Sky and ground where the camera gives none.
    static constexpr float kGround[3] = {0.30f, 0.31f, 0.26f};

    // Adds one piece to a layer when any of it can be seen (the eye's frustum, inside the fog).
    void add(Mesh mesh, const Mat4Data& world, Color color, Layer layer,
             Shape::Surface surface = Shape::Surface::Plain);
    void addShape(Shape::Kind kind, const Mat4Data& world, Vec3 size, Color color, Layer layer,
                  Shape::Surface surface = Shape::Surface::Plain);
    // A surface's colour with the small tint its name gives it.
    static Color tinted(const std::string& name, Color color);

private:
    struct Item {
        Mesh mesh;
        Instance instance;
        float reach = 0;  // how far from the eye the shape's bounding sphere ends
    };
    void addShape(const Shape& shape, Layer layer);
    // Every piece of a figure where its joints hold it now; with casting, also as a sun caster.
    void addFigure(const Figure& figure, bool casting);
    void drawItems(std::vector<Item>& items);
    void drawSky(const Mat4Data& inverseViewProjection, const Color& sky, const ColorMap& map,
                 const Vec3& toSun, const Color& sunColor, double time);
    // The view of `camera` into the viewport at (x, y) of width by height pixels; an inset is
    // drawn over what is there (its own depth, no weapon in the hands).
    void drawWorld(const Engine& engine, const Camera* camera, int x, int y, int width, int height,
                   const ColorMap& map, bool inset);
    void drawInsets(const Engine& engine, int width, int height, const ColorMap& map);
    void drawLayers();
    void drawSolid();
    void drawSeeThrough();
    void addHeld(const HeldWeapon& held, const Engine& engine, const Mat4Data& eye);
    bool bindTarget(int width, int height);
    bool visible(const Vec3& centre, float radius) const;
    void makeSurfaces();
    // Draws the casters around `centre` into the sun's shadow map; false when there is none.
    bool drawSunShadows(const Vec3& centre, const Vec3& sunDirection);
    static constexpr int kShadowSize = 1024;
    static constexpr float kShadowReach = 48;  // metres from the map's centre to its sides
    // The surface a shape is drawn in: its own, or the one its object's name gives.
    Shape::Surface surfaceOf(const Shape& shape);

    unsigned fullProgram_ = 0, plainProgram_ = 0, shapeProgram_ = 0, skyProgram_ = 0, vao_ = 0, vbo_ = 0,
             indexVbo_ = 0, instanceVbo_ = 0, skyVao_ = 0, skyVbo_ = 0;
    long instanceCapacity_ = 0;
    unsigned stretchProgram_ = 0, smoothProgram_ = 0, stretchVao_ = 0, target_ = 0, targetColor_ = 0,
             targetDepth_ = 0;
    int targetWidth_ = 0, targetHeight_ = 0;
    float scale_ = 1;
    bool chosen_ = false;
    MeshRange meshes_[kMeshes];
    Vec3 eye_;
    std::array<std::array<float, 4>, 5> planes_{};  // sides of the view and the fog's end
    bool cull_ = false;
    bool casting_ = false;  // adding casters: kept by their distance from the shadow map's centre
    float stride_ = 0;      // the held weapon's walking phase
    std::vector<Item> layers_[kLayers];
    std::vector<Instance> instances_;
    std::vector<SkyVertex> sky_;
    unsigned surfaceTextures_ = 0, cloudTexture_ = 0;
    unsigned shadowProgram_ = 0, shadowTarget_ = 0, shadowDepth_ = 0;
    bool shadowFailed_ = false;
    Vec3 shadowCentre_;
    Mat4Data sunMatrix_{};
    std::unordered_map<std::string, Shape::Surface> surfaceByName_;
};

}  // namespace fo::desktop
