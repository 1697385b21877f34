#pragma once
// What the scene tells the renderer: cameras, lights, materials with named parameters, the sky
// and the quality level.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"

namespace fo {

// A view into the scene; the main one is the first live, enabled camera tagged "MainCamera".
class Camera : public Component {
    FO_COMPONENT(Camera, Component)
public:
    // Where on the window it draws, as shares of its width and height from the bottom left.
    struct Rect {
        float x = 0, y = 0, width = 1, height = 1;
    };
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    Rect rect;

    static Camera* main();
    // The live, enabled cameras not tagged "MainCamera" whose rect leaves part of the window to
    // the main one: drawn over it, each in its rect (a picture in the picture).
    static std::vector<Camera*> insets();
};

// Whether a front end draws the scene after each frame. What only shows on screen, such as a
// figure's pose, is worked out only while it does, and only for what its main camera may see.
struct SceneView {
    static inline bool drawn = false;
    // Whether a ball at centre of that radius may show in the main camera's view this frame (true
    // without a main camera).
    static bool mayShow(const Vec3& centre, float radius);
};

// A light source: the front end shades shapes by the brightest lights.
class Light : public Component {
    FO_COMPONENT(Light, Component)
public:
    enum class Type { Directional, Point, Spot };
    Type type = Type::Point;
    float intensity = 1;
    float range = 10;
    Color color{1, 1, 1, 1};
};

// Named float and colour parameters of a surface ("_Rotation" of the sky, "_Color", ...).
class Material {
public:
    explicit Material(std::string name = "Material") : name(std::move(name)) {}
    std::string name;
    void setFloat(std::string_view parameter, float value);
    float getFloat(std::string_view parameter) const;  // 0 when never set
    bool hasFloat(std::string_view parameter) const;
    void setColor(std::string_view parameter, Color value);
    Color getColor(std::string_view parameter) const;  // white when never set

private:
    std::unordered_map<std::string, float> floats_;
    std::unordered_map<std::string, Color> colors_;
};

// Scene-wide render settings: the sky material and the ambient light.
struct RenderSettings {
    static inline std::shared_ptr<Material> skybox;
    static inline Color ambientLight{0.4f, 0.4f, 0.4f, 1};
};

// Graphics quality levels, 0 (lowest) to count - 1.
// How the player wants the view: the game sets these from its options. A horizontal field of
// view of 0 leaves each camera at its own; a zoom mode below 0 leaves each aim at its own.
struct ViewSettings {
    static inline float horizontalFov = 0;    // degrees across the picture
    static inline float aspect = 16.f / 9.f;  // of the picture drawn (the front end keeps it true)
    static inline int zoomMode = -1;          // the aim's hold / toggle / tap-or-hold
    static inline float bob = 1, shake = 1;   // 0 (none) to 1 (full)
    // The vertical field of view that shows horizontalFov across a picture of `aspect`; 0 when
    // the cameras keep their own.
    static float verticalFov();
    static float verticalFor(float horizontalDegrees, float aspectRatio);
    // A blast felt at `strength` (0..1) now; how strong what is left of it is later (it dies away
    // over 0.8 s of real time).
    static void shakeFrom(float strength, double now);
    static float shakeLeft(double now);

private:
    static inline float blast_ = 0;
    static inline double blastAt_ = -100;
};

class QualitySettings {
public:
    static const std::vector<std::string>& names();
    static int count() { return static_cast<int>(names().size()); }
    static int getQualityLevel() { return level_; }
    // A level outside the list writes one log line and keeps the current one.
    static bool setQualityLevel(int level);
    // The level a player who has chosen none plays at: the highest, unless the front end finds
    // that its graphics driver cannot hold it and lowers it (before the first scene).
    static int startLevel() { return start_; }
    static void setStartLevel(int level);

private:
    static inline int level_ = 6;
    static inline int start_ = 6;
};

}  // namespace fo
