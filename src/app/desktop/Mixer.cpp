/*
 * Plays the game's sounds by computing their waveforms: a clip's name only selects a kind of
 * sound, and synthesize() works out each sample from the kind and the time. update() gathers the
 * sounding voices from the engine's audio sources and the audio log, then setVoices() merges them
 * into the map of playing sounds. SDL calls callback() on its own audio thread, where render()
 * mixes that map into stereo and moves the playheads on. The map is shared by the two sides and
 * guarded by the mutex; a voice's key ties one update to the next.
 */
#include "app/desktop/Mixer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>

#include "menus/ShopCatalogue.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioLog.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Render.h"

namespace fo::desktop {
namespace {

constexpr double kTau = 6.283185307179586;

// Hashes an index to a fixed value between -1 and 1: the masked number divided by 2^30 spans 0 to
// 2. The same index gives the same value, so no generator state has to be kept, and unsigned
// overflow simply wraps.
float noise(uint32_t n) {
    n = (n << 13) ^ n;
    n = n * (n * n * 15731u + 789221u) + 1376312589u;
    return 1.f - static_cast<float>(n & 0x7fffffffu) / 1073741824.f;
}

// Noise held and blended at `rate` points a second: lower rates sound duller.
float smoothNoise(double t, double rate) {
    // At t = 0.0025 and a rate of 900 the position is 2.25, which gives three quarters of noise(2)
    // and one quarter of noise(3).
    double p = t * rate;
    auto i = static_cast<uint32_t>(p);
    float f = static_cast<float>(p - std::floor(p));
    return noise(i) * (1 - f) + noise(i + 1) * f;
}

float tone(double hz, double t) {
    return static_cast<float>(std::sin(kTau * hz * t));
}

// A case-sensitive substring test, so soundKindOf() lowers the name first and the words given here
// must be lower case.
bool has(const std::string& name, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (name.find(w) != std::string::npos) return true;
    return false;
}

// How long a generated sound lasts when nothing says otherwise.
double naturalLength(SoundKind k) {
    switch (k) {
        case SoundKind::Shot:
            return 0.35;
        case SoundKind::Explosion:
            return 1.6;
        case SoundKind::Click:
            return 0.06;
        case SoundKind::Voice:
            return 1.2;
        case SoundKind::Music:
            // Two rounds of the eight-second chord cycle, so a loop joins where the chords start
            // over.
            return 16;
        case SoundKind::Jingle:
            return 1.2;
        case SoundKind::Bark:
            return 0.7;
        case SoundKind::Bite:
            return 0.3;
        case SoundKind::Battle:
            // One full round of the four roots in battle(), four seconds each.
            return 16;
        case SoundKind::Reload:
            return 0.9;
        case SoundKind::Empty:
            return 0.08;
        case SoundKind::Step:
            return 0.12;
        case SoundKind::Hit:
            return 0.25;
        case SoundKind::Crack:
            return 0.12;
        case SoundKind::Heartbeat:
            return 0.8;
        case SoundKind::Kill:
            return 0.5;
        case SoundKind::Wind:
        case SoundKind::Gunfire:
            return 12;
        case SoundKind::Tone:
            return 0.4;
    }
    return 1;
}

// The defaults serve a scene with neither a listener nor a camera: ears at the origin, facing
// along z.
struct Ears {
    Vec3 position, right{1, 0, 0}, forward{0, 0, 1};
};

Ears earsOf(const Engine& engine) {
    Ears e;
    const Component* c = engine.findObjectOfType<AudioListener>();
    if (!c) c = Camera::main();
    if (c) {
        e.position = c->transform().position();
        e.right = c->transform().right();
        e.forward = c->transform().forward();
    }
    return e;
}

// Distance fades a positional sound; its side of the listener pans it.
void place(MixVoice& v, const Vec3& at, float blend, const Ears& ears) {
    blend = std::clamp(blend, 0.f, 1.f);
    Vec3 d = at - ears.position;
    float distance = d.magnitude();
    // Full volume up to a distance of 1, then falling: at 6 the fade is 1 / (1 + 5 * 0.2) = 0.5.
    // With a blend of 0.5 the gain is then multiplied by 0.5 + 0.25 = 0.75.
    float fade = 1.f / (1.f + std::max(0.f, distance - 1.f) * 0.2f);
    v.gain *= (1 - blend) + blend * fade;
    // The dot product over the distance is 1 straight to the right and -1 straight to the left. A
    // sound right at the ears has no direction, and dividing by its distance would blow up, so it
    // stays centred.
    v.pan = distance > 1e-3f ? blend * std::clamp(d.dot(ears.right) / distance, -1.f, 1.f) : 0.f;
    v.positional = blend > 0.5f;
    v.distance = distance;
    v.ahead = distance > 1e-3f ? std::clamp(d.dot(ears.forward) / distance, -1.f, 1.f) : 1.f;
}

// Builds the identity by which setVoices() recognises a sound from one update to the next, so it
// must come out the same while the sound plays. The index counts only for one-shots: it tells
// apart two copies of a clip started by one source in the same frame, while the source's main
// voice keeps its key whatever its place in the list.
uint64_t keyOf(const void* source, const std::string& clip, uint64_t startFrame, bool oneShot, size_t index) {
    uint64_t h = std::hash<std::string>{}(clip);
    h ^= reinterpret_cast<uintptr_t>(source) * 0x9E3779B97F4A7C15ull;
    h ^= (startFrame + 1) * 0xC2B2AE3D27D4EB4Full + (oneShot ? index * 0x165667B19E3779F9ull : 0);
    return h;
}

}  // namespace

// The first matching test wins, so their order is part of the result. "Reloading" also contains
// "reload" and must meet the Voice test first, and "Distant Gunfire" must be caught by "distant"
// before "fire" makes it a Shot.
SoundKind soundKindOf(std::string_view clipName) {
    std::string n(clipName);
    std::transform(n.begin(), n.end(), n.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (has(n, {"bark", "woof"})) return SoundKind::Bark;
    if (has(n, {"bite", "snap", "growl"})) return SoundKind::Bite;
    if (has(n, {"reloading", "ready", "taunt"})) return SoundKind::Voice;  // the soldiers' call-outs
    if (has(n, {"reload"})) return SoundKind::Reload;
    if (has(n, {"empty", "dry"})) return SoundKind::Empty;
    if (has(n, {"footstep", "step", "land", "jump"})) return SoundKind::Step;
    if (has(n, {"wind", "fuse"})) return SoundKind::Wind;
    if (has(n, {"distant"})) return SoundKind::Gunfire;
    if (has(n, {"explo", "boom", "grenade", "blast", "bomb"})) return SoundKind::Explosion;
    // Has to come before the Hit test below, whose "hit" is also found in "hit marker".
    if (has(n, {"hit marker", "hitmarker"})) return SoundKind::Click;
    if (has(n, {"crack", "whizz"})) return SoundKind::Crack;
    if (has(n, {"heartbeat"})) return SoundKind::Heartbeat;
    if (has(n, {"kill confirm"})) return SoundKind::Kill;
    if (has(n, {"pain", "hurt", "hit", "die"})) return SoundKind::Hit;
    if (has(n, {"shot", "shoot", "fire", "gun", "rifle", "pistol", "bullet", "sniper"}))
        return SoundKind::Shot;
    if (has(n, {"battle", "mission music", "combat"})) return SoundKind::Battle;
    if (has(n, {"music", "bgm", "theme", "ambien", "song", "loop"})) return SoundKind::Music;
    if (has(n, {"voice", "praise", "speech", "talk", "radio", "goodjob", "great", "excellent", "robot"}))
        return SoundKind::Voice;
    if (has(n, {"success", "fail", "win", "lose", "complete", "reward"})) return SoundKind::Jingle;
    // Short words such as "ui" and "tap" also turn up inside longer ones, so this test comes after
    // the more telling names.
    if (has(n, {"click", "button", "tap", "ui", "select", "buy", "coin", "typ", "slowmo"}))
        return SoundKind::Click;
    return SoundKind::Tone;
}

// Needs the exact clip name, case included. When several weapons share a sound, the first in the
// catalogue sets the pitch; a name not found there plays unchanged.
float shotPitchOf(std::string_view clipName) {
    for (const catalogue::ShopWeapon& w : catalogue::kShopWeapons)
        if (clipName == w.shotSound) return w.shotPitch;
    return 1;
}

namespace {

// A beat of the mission's loop: a driving bass in a minor key under a kick, snare and hat.
float battle(double t) {
    static const double roots[] = {110.0, 110.0, 98.0, 130.81};
    const double bar = std::fmod(t, 16.0), beat = std::fmod(t, 0.5), eighth = std::fmod(t, 0.25);
    // At t = 9 the bar position is 9 and 9 / 4 gives index 2, the 98 Hz root.
    const double root = roots[static_cast<int>(bar / 4) % 4];
    const float bass = (tone(root, t) + 0.4f * tone(root * 2, t)) * static_cast<float>(std::exp(-eighth * 6));
    const float kick = tone(50 + 90 * std::exp(-beat * 30), beat) * static_cast<float>(std::exp(-beat * 10));
    // Shifted by half a second, this reaches zero at 0.5, 1.5, 2.5 and so on, which puts the snare
    // on every second beat.
    const double back = std::fmod(t + 0.5, 1.0);
    const float snare =
        noise(static_cast<uint32_t>(t * Mixer::kRate)) * static_cast<float>(std::exp(-back * 25));
    const float hat = 0.3f * noise(static_cast<uint32_t>(t * Mixer::kRate) + 7u) *
                      static_cast<float>(std::exp(-eighth * 80));
    // The factors 2, 2.3784 and 2.9966 are a root, minor third and fifth in equal temperament, an
    // octave above the bass root.
    const float pad = 0.5f * (tone(root * 2, t) + tone(root * 2.3784, t) + tone(root * 2.9966, t)) / 3;
    return 0.16f * bass + 0.3f * kick + 0.1f * snare + 0.06f * hat + 0.08f * pad;
}

// Far-off shooting: short bursts at uneven times, dull with distance.
float gunfire(double t) {
    // Time is cut into slots of 1.7 seconds, and one noise value per slot decides whether it has a
    // burst, when it starts and how long it lasts. A value of 0.5 starts 0.45 s in and fires for
    // 0.715 s, a shot each 0.11 s. Even a value of 1 ends at 0.6 + 0.88 = 1.48 s, so a burst is
    // not cut off by the next slot.
    const double slot = std::floor(t / 1.7);
    const float chance = noise(static_cast<uint32_t>(slot) * 7919u);
    if (chance < 0.2f) return 0;
    const double local = std::fmod(t, 1.7) - 0.3 * (chance + 1);
    if (local < 0) return 0;
    const double shot = std::fmod(local, 0.11);
    if (local > 0.11 * (2 + 3 * (chance + 1))) return 0;
    return 0.35f * smoothNoise(t, 1500) * static_cast<float>(std::exp(-shot * 40));
}

}  // namespace

// The result depends on the kind and the time alone, with nothing remembered between calls, so
// render() can start, seek or loop a sound at whatever point it likes.
float synthesize(SoundKind kind, double t) {
    // Negative times must stop here: the noise terms turn t into an unsigned index, and converting
    // a negative double to one is undefined.
    if (t < 0) return 0;
    auto decay = [&](double rate) { return static_cast<float>(std::exp(-t * rate)); };
    switch (kind) {
        case SoundKind::Shot:
            // A burst of noise over a thump whose frequency drops from 130 toward 70 Hz; the thump
            // fades more slowly and outlasts the crack.
            return 0.8f * noise(static_cast<uint32_t>(t * Mixer::kRate)) * decay(22) +
                   0.6f * tone(70 + 60 * std::exp(-t * 30), t) * decay(14);
        case SoundKind::Explosion:
            return 0.9f * smoothNoise(t, 900) * decay(2.6) +
                   0.7f * tone(38 + 30 * std::exp(-t * 6), t) * decay(3);
        case SoundKind::Click:
            return 0.5f * tone(1700, t) * decay(70);
        case SoundKind::Voice: {
            // A murmur: a buzzing throat shaped into syllables.
            double pitch = 150 + 12 * std::sin(kTau * 5 * t);
            float buzz = 0;
            // Eight harmonics weighted by a bell curve around 650 Hz: with the throat at 150 Hz,
            // the fourth, at 600, is the loudest.
            for (int h = 1; h <= 8; ++h)
                buzz +=
                    tone(pitch * h, t) * static_cast<float>(std::exp(-std::pow((pitch * h - 650) / 400, 2)));
            float syllables = static_cast<float>(std::pow(std::fabs(std::sin(kTau * 3.3 * t)), 0.7));
            return 0.35f * buzz * syllables * decay(0.8);
        }
        case SoundKind::Music: {
            // Four chords of two seconds each, a soft pad with a pulse on the beat.
            static const double roots[] = {220.0, 174.61, 130.81, 196.0};
            double bar = std::fmod(t, 8.0);
            double root = roots[static_cast<int>(bar / 2) % 4];
            // The third and fifth above the root make a major chord; 2.3 is the sum of the three
            // weights and keeps the pad within -1 to 1.
            float pad =
                (tone(root, t) + 0.7f * tone(root * 1.2599, t) + 0.6f * tone(root * 1.4983, t)) / 2.3f;
            double beat = std::fmod(t, 0.5);
            float pulse = tone(55, beat) * static_cast<float>(std::exp(-beat * 12));
            return 0.22f * pad + 0.25f * pulse;
        }
        case SoundKind::Jingle: {
            static const double notes[] = {523.25, 659.25, 783.99, 1046.5};
            // A new note starts every 0.15 s, and the last is held: t = 0.4 gives note 2, 0.1 s
            // into it. The limit of 3 keeps the index inside the table.
            int i = std::min(3, static_cast<int>(t / 0.15));
            double local = t - i * 0.15;
            return 0.4f * tone(notes[i], t) * static_cast<float>(std::exp(-local * 4)) * decay(1.2);
        }
        case SoundKind::Bark: {
            // Two short woofs: a rough throat that falls in pitch.
            const double woof = std::fmod(t, 0.32);
            // The woofs start at 0 and 0.32 and last 0.2 s each; the test on t keeps a third from
            // starting.
            if (t > 0.64 || woof > 0.2) return 0;
            const double pitch = 520 - 900 * woof;
            float throat = tone(pitch, t) + 0.5f * tone(pitch * 2, t) + 0.4f * smoothNoise(t, 2200);
            return 0.4f * throat * static_cast<float>(std::exp(-woof * 14));
        }
        case SoundKind::Bite:
            // The jaws: a snap, then a low growl.
            return 0.7f * noise(static_cast<uint32_t>(t * Mixer::kRate)) * decay(60) +
                   0.3f * tone(95, t) * smoothNoise(t, 40) * decay(7);
        case SoundKind::Battle:
            return battle(t);
        case SoundKind::Reload: {
            // The magazine out, a slide of metal, the magazine in and the bolt.
            float s = 0;
            for (double at : {0.05, 0.45, 0.75}) {
                const double k = t - at;
                // A click must stay out until its moment comes, since the exponential would grow
                // hugely for a negative k.
                if (k >= 0)
                    s += (0.6f * noise(static_cast<uint32_t>(t * Mixer::kRate)) + 0.4f * tone(2400, t)) *
                         static_cast<float>(std::exp(-k * 90));
            }
            if (t > 0.15 && t < 0.4) s += 0.08f * smoothNoise(t, 5000);
            return 0.5f * s;
        }
        case SoundKind::Empty:
            return 0.45f * (tone(3200, t) + noise(static_cast<uint32_t>(t * Mixer::kRate))) * decay(160);
        case SoundKind::Step:
            return 0.35f * smoothNoise(t, 700) * decay(35) + 0.2f * tone(80, t) * decay(40);
        case SoundKind::Hit:
            return 0.5f * tone(120 - 60 * t, t) * decay(16) + 0.3f * smoothNoise(t, 1200) * decay(25);
        case SoundKind::Wind: {
            const float gust =
                0.6f + 0.4f * static_cast<float>(std::sin(kTau * 0.13 * t) * std::sin(kTau * 0.31 * t));
            return 0.12f * gust * smoothNoise(t, 400 + 200 * gust);
        }
        case SoundKind::Gunfire:
            return gunfire(t);
        case SoundKind::Crack:
            return 0.9f * noise(static_cast<uint32_t>(t * Mixer::kRate) * 3u) * decay(90) +
                   0.3f * tone(2400, t) * decay(120);
        case SoundKind::Heartbeat: {
            // Lub at the start, dub a fifth of a second later.
            const double dub = t - 0.22;
            float s = tone(55, t) * decay(18);
            if (dub > 0) s += 0.7f * tone(48, dub) * static_cast<float>(std::exp(-dub * 20));
            return 0.7f * s;
        }
        case SoundKind::Kill:
            return 0.45f * tone(90 - 40 * t, t) * decay(14) + 0.3f * tone(1320, t) * decay(9) +
                   0.2f * tone(1980, t) * decay(12);
        case SoundKind::Tone:
            return 0.35f * tone(440, t) * decay(8);
    }
    return 0;
}

Mixer::~Mixer() {
    // Closing the device ends the callbacks, which use this object, before its map and mutex are
    // destroyed.
    if (device_) SDL_CloseAudioDevice(device_);
}

bool Mixer::open(std::string& error) {
    SDL_AudioSpec want{}, have{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &Mixer::callback;
    want.userdata = this;
    // Passing 0 for the allowed changes makes SDL convert to the hardware's format itself, so
    // render() can count on stereo floats at kRate. SDL opens a device paused, hence the call
    // below that starts it.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        error = SDL_GetError();
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void Mixer::update(const Engine& engine) {
    // The engine is walked before setVoices() takes the lock, so the audio thread waits only for
    // the merge.
    setVoices(collectVoices(engine, seenLog_));
}

std::vector<MixVoice> collectVoices(const Engine& engine, int& seenLog) {
    Ears ears = earsOf(engine);
    std::vector<MixVoice> voices;
    for (const AudioSource* s : engine.findObjectsOfType<AudioSource>()) {
        float volume = s->effectiveVolume();
        size_t index = 0;
        for (const AudioSource::Voice& v : s->activeVoices()) {
            MixVoice m;
            m.key = keyOf(s, v.clip.name, v.startFrame, v.oneShot, index++);
            m.kind = soundKindOf(v.clip.name);
            m.gain = volume * v.volumeScale;
            // The clamp covers the source's own pitch; a weapon's shot pitch is applied after it
            // and may take the product past 3.
            m.pitch =
                std::clamp(s->pitch, 0.f, 3.f) * (m.kind == SoundKind::Shot ? shotPitchOf(v.clip.name) : 1.f);
            m.time = v.time;
            m.length = v.clip.length > 0 ? v.clip.length : naturalLength(m.kind);
            m.loop = !v.oneShot && s->loop;
            place(m, s->transform().position(), s->spatialBlend, ears);
            voices.push_back(m);
        }
    }
    // Sounds played at a point since the last frame: heard once, to their end.
    const auto& log = AudioLog::entries();
    // The count is a running total, while the log may hold fewer entries: a count of 12 with 9
    // seen and 8 kept gives 3 fresh ones, at indices 5 to 7. If more were played than the log
    // kept, the lost ones are skipped.
    int fresh = std::clamp(AudioLog::count - seenLog, 0, static_cast<int>(log.size()));
    if (AudioLog::count < seenLog) fresh = 0;
    for (size_t i = log.size() - static_cast<size_t>(fresh); i < log.size(); ++i) {
        const AudioPlay& p = log[i];
        // Entries that name a source are left to the loop over the sources above; taking them here
        // too would play them twice.
        if (p.source.get() || !p.sourceName.empty()) continue;
        MixVoice m;
        m.key = keyOf(nullptr, p.clip.name, p.frame, true, i + static_cast<size_t>(AudioLog::count));
        m.kind = soundKindOf(p.clip.name);
        m.gain = p.volume * AudioListener::heardVolume(false);
        m.pitch =
            std::clamp(p.pitch, 0.f, 3.f) * (m.kind == SoundKind::Shot ? shotPitchOf(p.clip.name) : 1.f);
        m.length = p.clip.length > 0 ? p.clip.length : naturalLength(m.kind);
        // The log reports this sound in a single update, so the mark tells setVoices() to keep it
        // afterwards and render() to remove it at its end.
        m.once = true;
        place(m, p.position, p.spatialBlend, ears);
        voices.push_back(m);
    }
    seenLog = AudioLog::count;
    return voices;
}

void Mixer::setVoices(const std::vector<MixVoice>& voices) {
    std::lock_guard lock(mutex_);
    std::unordered_map<uint64_t, Playing> next;
    for (const MixVoice& v : voices) {
        auto it = playing_.find(v.key);
        Playing p{v, v.time};
        // Keep our own smooth playhead unless the game moved it (a seek, a restart).
        if (it != playing_.end() && std::fabs(it->second.at - v.time) < 0.3) p.at = it->second.at;
        next[v.key] = p;
    }
    // A voice missing from the new list is dropped, which is how a stopped source falls silent;
    // sounds marked once are carried over.
    for (auto& [key, p] : playing_)
        if (p.voice.once && !next.contains(key)) next[key] = p;
    playing_ = std::move(next);
}

void Mixer::render(float* out, int frames) {
    std::fill(out, out + 2 * frames, 0.f);
    // The buffer is already zeroed, so this plays silence. Playheads do not advance here while
    // muted.
    if (muted_) return;
    std::lock_guard lock(mutex_);
    const double step = 1.0 / kRate;
    for (auto it = playing_.begin(); it != playing_.end();) {
        Playing& p = it->second;
        const MixVoice& v = p.voice;
        // Panning only turns down the far side: a pan of 0.5 gives left half the gain and right
        // all of it, and the centre leaves both full.
        float left = v.gain * std::min(1.f, 1 - v.pan), right = v.gain * std::min(1.f, 1 + v.pan);
        bool ended = false;
        for (int i = 0; i < frames; ++i) {
            double t = p.at;
            if (t >= v.length) {
                if (!v.loop) {
                    ended = true;
                    break;
                }
                // The remainder keeps the overshoot, so a loop of 16 s reached at 16.003 goes on
                // from 0.003. This needs a length above zero, which collectVoices() sees to with
                // naturalLength().
                t = p.at = std::fmod(t, v.length);
            }
            // A short fade at both ends keeps starts and stops from clicking.
            float edge = static_cast<float>(std::min({1.0, t / 0.004, (v.length - t) / 0.01}));
            float s = synthesize(v.kind, t) * std::max(0.f, edge);
            out[2 * i] += s * left;
            out[2 * i + 1] += s * right;
            // Pitch changes how fast the waveform is read, so 2 sounds an octave higher and ends
            // in half the time.
            p.at += step * v.pitch;
        }
        // An ended voice that its source may still report stays in the map with its playhead at
        // the end; erased, it would look new to the next setVoices() call.
        if (ended && v.once)
            it = playing_.erase(it);
        else
            ++it;
    }
    // Overlapping sounds can add up past 1; tanh bends them back smoothly instead of cutting them
    // off, so a sum of 2 comes out near 0.96.
    for (int i = 0; i < 2 * frames; ++i) out[i] = std::tanh(out[i]);
}

void Mixer::callback(void* self, Uint8* stream, int bytes) {
    // A frame is two floats, so 8192 bytes hold 1024 frames.
    static_cast<Mixer*>(self)->render(reinterpret_cast<float*>(stream),
                                      bytes / static_cast<int>(2 * sizeof(float)));
}

}  // namespace fo::desktop
