#include "player/ThreatRadar.h"

#include <algorithm>
#include <cmath>

#include "mission/GameControllerMap.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/NpcBrain.h"
#include "platform/kit/NpcRoster.h"
#include "platform/physics/Physics.h"
#include "platform/render/Render.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "player/CombatFeedback.h"
#include "player/FPSPlayer.h"

namespace fo {

FO_DEFINE(ThreatRadar, FO_FIELD(player), FO_FIELD(strip), FO_FIELD(marks), FO_FIELD(controls),
          FO_FIELD(edgeMarks), FO_FIELD(memory), FO_FIELD(sightReach), FO_FIELD(stripSpan), FO_FIELD(allFrom),
          FO_FIELD(shown), FO_FIELD(hiddenShown))

namespace {

constexpr float kAspect = 16.f / 9.f;
constexpr float kCanvasW = 1280, kCanvasH = 720;
constexpr int kLooksPerFrame = 2;  // sight rays a frame, taken in turn
constexpr Color kSeen{1, 0.55f, 0.1f, 0.95f}, kFiring{1, 0.12f, 0.08f, 1};

bool partOf(const SceneObject* o, const SceneObject& root) {
    for (; o; o = o->parentObject())
        if (o == &root) return true;
    return false;
}

const Transform* eyeOf(const FPSPlayer* p) {
    if (const Camera* c = Camera::main()) return &c->transform();
    return p ? &p->transform() : nullptr;
}

void place(Image& i, Vec3 at, Color c) {
    i.color = c;
    i.setEnabled(true);
    if (auto* rt = i.object().getComponent<RectTransform>()) rt->setAnchoredPosition(at);
}

}  // namespace

Vec3 ThreatRadar::viewportPoint(const Vec3& world) const {
    const Transform* eye = eyeOf(player.get());
    if (!eye) return {0.5f, 0.5f, -1};
    const Vec3 local = eye->rotation().inverse() * (world - eye->position());
    if (local.z <= 1e-4f) return {0.5f, 0.5f, local.z};
    const Camera* cam = Camera::main();
    const float halfH = std::tan((cam ? cam->fieldOfView : 60.f) * 0.5f * kDeg2Rad), halfW = halfH * kAspect;
    return {0.5f + 0.5f * local.x / (local.z * halfW), 0.5f + 0.5f * local.y / (local.z * halfH), local.z};
}

bool ThreatRadar::inView(const NpcBrain& brain) const {
    const Transform* eye = eyeOf(player.get());
    if (!eye) return false;
    const Vec3 chest = brain.transform().position() + Vec3{0, 1.2f, 0};
    const Vec3 v = viewportPoint(chest);
    if (v.z <= 0 || v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1) return false;
    Vec3 to = chest - eye->position();
    const float dist = to.magnitude();
    if (!(dist > 1e-3f) || dist > sightReach) return false;
    RaycastHit hit;
    if (!Physics::get().raycast(eye->position(), to / dist, hit, dist, Physics::kDefaultRaycastLayers,
                                QueryTriggers::Ignore))
        return true;
    return partOf(hit.object(), brain.object()) || hit.distance >= dist - 0.3f;
}

int ThreatRadar::remaining() const {
    if (const GameControllerMap* g = GameControllerMap::instance.get(); g && g->isActiveAndEnabled())
        return g->total_enemies - g->kill_enemies;
    int alive = 0;
    for (const Known& k : known_)
        if (k.brain && k.brain->alive()) ++alive;
    return alive;
}

void ThreatRadar::onUpdate() {
    const double now = Engine::get().clock().time;
    // Every live hostile of the scene, each looked at in turn.
    if (NpcRoster* roster = NpcRoster::instance.get())
        for (const Ref<NpcBrain>& b : roster->npcs)
            if (b && b->engages && b->factionNum != 1 &&
                std::none_of(known_.begin(), known_.end(), [&](const Known& k) { return k.brain == b; }))
                known_.push_back({b});
    std::erase_if(known_, [](const Known& k) { return !k.brain || !k.brain->alive(); });
    for (int i = 0; i < kLooksPerFrame && !known_.empty(); ++i) {
        Known& k = known_[nextLook_++ % known_.size()];
        if (k.brain->isActiveAndEnabled() && inView(*k.brain)) k.seenAt = now;
    }

    const Transform* eye = eyeOf(player.get());
    const bool all = remaining() <= allFrom;
    const float half = strip ? strip->sizeDelta.x * 0.5f : 0;
    const Vec3 base = strip ? strip->anchoredPosition() : Vec3{};
    shown = hiddenShown = 0;
    for (const Known& k : known_) {
        const NpcBrain& b = *k.brain;
        if (!eye || !b.isActiveAndEnabled()) continue;
        const bool firing = now - b.lastShotTime < memory;
        if (!(all || firing || now - k.seenAt < memory)) continue;
        if (shown < static_cast<int>(marks.size()))
            if (Image* m = marks[static_cast<size_t>(shown)].get()) {
                const float bearing =
                    CombatFeedback::bearing(eye->position(), eye->forward(), b.transform().position());
                const float x = std::clamp(bearing / stripSpan, -1.f, 1.f) * half;
                const bool shotNow = now - b.lastShotTime < 1;
                place(*m, base + Vec3{x, 0, 0}, shotNow ? kFiring : kSeen);
                ++shown;
            }
        // In view behind a control: a mark on the control's edge nearest the enemy.
        const Vec3 v = viewportPoint(b.transform().position() + Vec3{0, 1.2f, 0});
        if (v.z <= 0 || hiddenShown >= static_cast<int>(edgeMarks.size())) continue;
        const float cx = v.x * kCanvasW, cy = v.y * kCanvasH;
        for (const Ref<RectTransform>& c : controls) {
            if (!c || !c->object().activeInHierarchy()) continue;
            const RectTransform::Rect r = c->canvasRect();
            if (cx < r.x || cx > r.x + r.width || cy < r.y || cy > r.y + r.height) continue;
            const float left = cx - r.x, right = r.x + r.width - cx;
            const float edgeX = left < right ? r.x - 10 : r.x + r.width + 10;
            if (Image* m = edgeMarks[static_cast<size_t>(hiddenShown)].get())
                place(*m, {edgeX - kCanvasW * 0.5f, cy - kCanvasH * 0.5f, 0}, kFiring);
            ++hiddenShown;
            break;
        }
    }
    for (size_t i = static_cast<size_t>(shown); i < marks.size(); ++i)
        if (Image* m = marks[i].get()) m->setEnabled(false);
    for (size_t i = static_cast<size_t>(hiddenShown); i < edgeMarks.size(); ++i)
        if (Image* m = edgeMarks[i].get()) m->setEnabled(false);
}

}  // namespace fo
