#pragma once
// Mixes what the game's audio sources play on an SDL audio device, with short generated sounds
// chosen by clip name; no sound files.
#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace fo {
class Engine;
}

namespace fo::desktop {

enum class SoundKind {
    Shot,
    Explosion,
    Click,
    Voice,
    Music,   // the lobby's calm loop
    Battle,  // the mission's driving loop
    Jingle,
    Bark,
    Bite,
    Reload,
    Empty,
    Step,
    Hit,
    Wind,
    Gunfire,    // distant shooting, now and then
    Crack,      // a bullet passing close by
    Heartbeat,  // the double thump of a wounded player's pulse
    Kill,       // the confirm of a kill: a low knock under a bright ring
    Tone
};
SoundKind soundKindOf(std::string_view clipName);
// How much higher (above 1) or lower a weapon's shot sounds than a rifle's: small arms crack,
// heavy ones boom.
float shotPitchOf(std::string_view clipName);
// One sample (about -1..1) of a generated sound `t` seconds after it started.
float synthesize(SoundKind kind, double t);

struct MixVoice {
    uint64_t key = 0;  // the same sound keeps its key from frame to frame
    SoundKind kind = SoundKind::Tone;
    float gain = 1, pan = 0, pitch = 1;
    double time = 0, length = 1;
    bool loop = false;
    bool once = false;  // a sound at a point: plays to its end without further news
    // Where it is heard from: a positional sound, its distance, and how far ahead of the listener
    // it lies (1 straight ahead, -1 straight behind).
    bool positional = false;
    float distance = 0, ahead = 1;
};

// What the game's sources play now, as the listener hears it; `seenLog` keeps the sounds played at
// a point already taken from one call to the next.
std::vector<MixVoice> collectVoices(const Engine& engine, int& seenLog);

class Mixer {
public:
    Mixer() = default;
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Opens the default device; on failure says why and stays silent.
    bool open(std::string& error);
    // Reads what the game's sources play now (after each frame).
    void update(const Engine& engine);
    // The voices heard from now on (what update found).
    void setVoices(const std::vector<MixVoice>& voices);
    // Mixes `frames` stereo frames into `out` (what the device callback does).
    void render(float* out, int frames);
    // Silent while muted (the window away from the focus); the sounds resume where they were.
    void setMuted(bool muted) { muted_ = muted; }
    static constexpr int kRate = 48000;

private:
    static void callback(void* self, Uint8* stream, int bytes);
    struct Playing {
        MixVoice voice;
        double at = 0;  // own playhead in seconds
    };
    std::mutex mutex_;
    std::unordered_map<uint64_t, Playing> playing_;
    SDL_AudioDeviceID device_ = 0;
    int seenLog_ = 0;
    std::atomic<bool> muted_ = false;
};

}  // namespace fo::desktop
