#pragma once
// Game time: scaled and unscaled time, the time scale, the physics step, and the wall clock.
#include <cstdint>
#include <ctime>
#include <string>

namespace fo {

struct Clock {
    double time = 0;          // scaled seconds since start-up
    double unscaledTime = 0;  // unscaled seconds since start-up
    double realtimeSinceStartup = 0;
    float deltaTime = 0;  // scaled frame length (the physics step inside a physics step)
    float unscaledDeltaTime = 0;
    float smoothDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    double fixedTime = 0;
    uint64_t frameCount = 0;
    bool inFixedStep = false;

    static constexpr float kMaxDelta = 1.f / 3.f;
};

// The local date and time the game sees; the scenario runner can move it.
class WallClock {
public:
    static std::time_t now();
    static void shiftHours(double hours);
    static double shift() { return shiftSeconds_; }
    static void reset() { shiftSeconds_ = 0; }
    // A recorded game reads the seconds its record holds instead of the machine's clock.
    static void pin(std::time_t t) {
        pinned_ = t;
        isPinned_ = true;
    }
    static void unpin() { isPinned_ = false; }
    // The platform's default text form of a local date and time, "MM/DD/YYYY HH:MM:SS".
    static std::string format(std::time_t t);
    // Reads that form back; false when the text is not a date and time.
    static bool parse(const std::string& text, std::time_t& out);

private:
    static inline double shiftSeconds_ = 0;
    static inline std::time_t pinned_ = 0;
    static inline bool isPinned_ = false;
};

}  // namespace fo
