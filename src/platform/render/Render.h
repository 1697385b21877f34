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
