#pragma once
// A small scene that exercises the engine and every scenario command before the game's own scenes.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace fo::content {

// Counts, links and schedules things so scripts can watch the engine at work.
class Probe : public Component {
    FO_COMPONENT(Probe, Component)
public:
    int counter = 0;
    int ticks = 0;  // steps of the "Count" sequence
    float speed = 1.5f;
    std::string label = "probe";
    bool flag = false;
    Vec3 offset{0, 1, 0};
    Color tint{1, 0, 0, 1};
    Ref<SceneObject> partner;
    std::vector<Ref<SceneObject>> crates;
    Ref<SceneObject> crateTemplate;
    int updates = 0;
    int fireFrames = 0;  // frames "Fire" was held
    int fireDowns = 0;   // frames "Fire" went down
    float moveY = 0;     // "Joystick Move Y" as last read
    float loadProgress = 0;
    bool loadDone = false;
    std::string adsRewarded;
    std::string adsInterstitial;
    int adsLatency = 0;  // frames a load takes
    std::string today;   // the local date the game sees
    int roll = 0;        // the last draw of the random source

    static inline int launches = 0;  // process-wide: times a probe was created

    void onCreate() override;
    void onUpdate() override;

    void Ping();
    void Add(int n);
    void SetLabel(std::string text);
    void Link(Ref<SceneObject> other);
    void PingLater(float delay);
    void StartCount();
    void StopCount();
    void Freeze();
    void Unfreeze();
    void LoadAsync(std::string scene);
    void Spawn();
    void Boom();
    void ReadAds();
    void ReadDate();
    void Roll();
    void SaveCounter();
    void LoadCounter();
    static int Twice(int n) { return 2 * n; }

private:
    Sequence Count();
    std::shared_ptr<AsyncLoad> load_;
};

void buildEngineTestScene(Scene& s);

}  // namespace fo::content
