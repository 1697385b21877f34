#pragma once
// What the character and vehicle shops sell: names, looks, stats and prices, shared by the shop
// screens and the course that plays with the chosen soldier and vehicle.
#include <array>

#include "platform/core/Math.h"

namespace fo::catalogue {

struct Character {
    const char* name;
    Color color;
    int price;
    float acceleration, topSpeed, nitro;  // stat bars, 0 to 1
};

inline constexpr std::array<Character, 15> kCharacters{{
    {"Recruit", {0.35f, 0.45f, 0.3f, 1}, 0, 0.3f, 0.3f, 0.2f},
    {"Scout", {0.55f, 0.5f, 0.35f, 1}, 500, 0.4f, 0.35f, 0.3f},
    {"Ranger", {0.25f, 0.35f, 0.2f, 1}, 800, 0.45f, 0.4f, 0.3f},
    {"Marksman", {0.4f, 0.4f, 0.45f, 1}, 1000, 0.5f, 0.45f, 0.35f},
    {"Medic", {0.85f, 0.85f, 0.85f, 1}, 1200, 0.5f, 0.5f, 0.4f},
    {"Engineer", {0.7f, 0.55f, 0.2f, 1}, 1500, 0.55f, 0.5f, 0.45f},
    {"Sapper", {0.5f, 0.3f, 0.2f, 1}, 1800, 0.6f, 0.55f, 0.45f},
    {"Gunner", {0.3f, 0.3f, 0.3f, 1}, 2000, 0.6f, 0.6f, 0.5f},
    {"Diver", {0.15f, 0.3f, 0.5f, 1}, 2200, 0.65f, 0.6f, 0.55f},
    {"Pathfinder", {0.45f, 0.6f, 0.35f, 1}, 2500, 0.7f, 0.65f, 0.55f},
    {"Raider", {0.6f, 0.2f, 0.2f, 1}, 2800, 0.7f, 0.7f, 0.6f},
    {"Sniper", {0.3f, 0.4f, 0.25f, 1}, 3000, 0.75f, 0.75f, 0.65f},
    {"Commando", {0.2f, 0.2f, 0.25f, 1}, 3500, 0.8f, 0.8f, 0.7f},
    {"Ghost", {0.6f, 0.65f, 0.7f, 1}, 4000, 0.9f, 0.85f, 0.8f},
    {"Captain", {0.75f, 0.6f, 0.25f, 1}, 5000, 1.0f, 0.95f, 0.9f},
}};

struct Vehicle {
    const char* name;
    Color color;
    Vec3 size;
    int price;                  // 0: always owned
    int accel, handling, grip;  // 0 to 100
};

inline constexpr std::array<Vehicle, 4> kVehicles{{
    {"Jeep", {0.4f, 0.45f, 0.3f, 1}, {1.8f, 1.2f, 3.6f}, 0, 55, 60, 50},
    {"Truck", {0.45f, 0.4f, 0.3f, 1}, {2.4f, 2.0f, 5.0f}, 1500, 40, 45, 70},
    {"Armoured Car", {0.3f, 0.35f, 0.3f, 1}, {2.2f, 1.6f, 4.4f}, 3000, 60, 55, 80},
    {"Quad", {0.6f, 0.25f, 0.2f, 1}, {1.2f, 1.0f, 2.0f}, 4500, 90, 85, 60},
}};

// A walker's run speed on the course for a character's top-speed stat.
inline float runSpeedOf(const Character& c) {
    return 6.f + 4.f * c.topSpeed;
}

}  // namespace fo::catalogue
