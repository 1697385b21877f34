/*
 * Shows where living hostiles are, as marks along a strip by bearing and as marks beside on-screen
 * controls that cover them. Each frame onUpdate() refreshes the known list from the roster, drops
 * the dead, tests a few enemies for sight, then places marks and darkens those left over. The
 * sight test and the control marks share one camera pose per frame through pose() and
 * viewportPoint(). Sight times persist in the known list, so a mark outlasts the moment its enemy
 * was seen.
 */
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

// Matches the canvas size below (1280 / 720), so a viewport fraction times the canvas size lands
// on the same spot in both directions.
constexpr float kAspect = 16.f / 9.f;
constexpr float kCanvasW = 1280, kCanvasH = 720;
constexpr int kLooksPerFrame = 2;  // sight rays a frame, taken in turn
constexpr int kRosterEvery = 30;   // frames between two reads of the roster
constexpr Color kSeen{1, 0.55f, 0.1f, 0.95f}, kFiring{1, 0.12f, 0.08f, 1};

// Walks up the parents, so a hit on a child object counts as its root; a null start gives false.
bool partOf(const SceneObject* o, const SceneObject& root) {
    for (; o; o = o->parentObject())
        if (o == &root) return true;
    return false;
}

// Lights mark n of a pool at a point; the pool's rect transforms are looked up once.
void place(const std::vector<Ref<Image>>& pool, std::vector<Ref<RectTransform>>& rects, size_t n, Vec3 at,
           Color c) {
    Image* i = pool[n].get();
    if (!i) return;
    // Rebuilt only when the sizes differ, with a null entry for an empty slot so that both lists
    // keep the same index.
    if (rects.size() != pool.size()) {
        rects.clear();
        for (const Ref<Image>& m : pool)
            rects.emplace_back(m ? m->object().getComponent<RectTransform>() : nullptr);
    }
    i->color = c;
    if (!i->enabled()) i->setEnabled(true);
    if (RectTransform* rt = rects[n].get())
        if ((rt->anchoredPosition() - at).sqrMagnitude() > 0.25f) rt->setAnchoredPosition(at);
}

void hideFrom(const std::vector<Ref<Image>>& pool, size_t from, size_t upTo) {
    for (size_t i = from; i < std::min(upTo, pool.size()); ++i)
        if (Image* m = pool[i].get()) m->setEnabled(false);
}

}  // namespace

// The view's pose, worked out once a frame.
const ThreatRadar::Pose& ThreatRadar::pose() const {
    const uint64_t frame = Engine::get().clock().frameCount;
    // A frame without a camera or player is not cached as an answer: known stays false and the
    // next call looks again.
    if (pose_.frame == frame && pose_.known) return pose_;
    if (!camera_ || !camera_->isActiveAndEnabled()) camera_ = Camera::main();
    const Camera* c = camera_.get();
    const Transform* eye = c ? &c->transform() : player ? &player->transform() : nullptr;
    pose_.frame = frame;
    pose_.known = eye != nullptr;
    if (!eye) return pose_;
    pose_.at = eye->position();
    pose_.forward = eye->forward();
    pose_.inverse = eye->rotation().inverse();
    // Half extents of the view at distance 1. With the 60 degree fallback halfH is tan(30°), about
    // 0.577, and halfW about 1.026.
    pose_.halfH = std::tan((c ? c->fieldOfView : 60.f) * 0.5f * kDeg2Rad);
    pose_.halfW = pose_.halfH * kAspect;
    return pose_;
}

Vec3 ThreatRadar::viewportPoint(const Vec3& world) const {
    const Pose& p = pose();
    if (!p.known) return {0.5f, 0.5f, -1};
    const Vec3 local = p.inverse * (world - p.at);
    // A point behind the eye would divide by a negative depth and appear mirrored, so it returns
    // the centre with its z unchanged; callers must test z before trusting x and y. In front, at
    // 60 degrees, a point 10 ahead and 5.77 up gives y = 1, the top edge.
    if (local.z <= 1e-4f) return {0.5f, 0.5f, local.z};
    return {0.5f + 0.5f * local.x / (local.z * p.halfW), 0.5f + 0.5f * local.y / (local.z * p.halfH),
            local.z};
}

bool ThreatRadar::inView(const NpcBrain& brain) const {
    const Pose& p = pose();
    if (!p.known) return false;
    const Vec3 chest = brain.transform().position() + Vec3{0, 1.2f, 0};
    const Vec3 v = viewportPoint(chest);
    if (v.z <= 0 || v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1) return false;
    Vec3 to = chest - p.at;
    const float dist = to.magnitude();
    // Written as a negated comparison so that a NaN distance is rejected too, and the division
    // below never meets a zero length.
    if (!(dist > 1e-3f) || dist > sightReach) return false;
    RaycastHit hit;
    if (!Physics::get().raycast(p.at, to / dist, hit, dist, Physics::kDefaultRaycastLayers,
                                QueryTriggers::Ignore))
        return true;
    // A hit within 0.3 of the chest still counts as seen: at distance 20, an obstacle at 19.8
    // passes and one at 12 blocks.
    return partOf(hit.object(), brain.object()) || hit.distance >= dist - 0.3f;
}

int ThreatRadar::remaining() const {
    // The mission's own count wins while its controller is active, and it can include enemies that
    // are not in the known list.
    if (const GameControllerMap* g = GameControllerMap::instance.get(); g && g->isActiveAndEnabled())
        return g->total_enemies - g->kill_enemies;
    int alive = 0;
    for (const Known& k : known_)
        if (k.brain && k.brain->alive()) ++alive;
    return alive;
}

void ThreatRadar::onUpdate() {
    const double now = Engine::get().clock().time;
    // Every live hostile of the scene, each looked at in turn; the roster is read again when it
    // changes size and now and then.
    NpcRoster* roster = NpcRoster::instance.get();
    const size_t listed = roster ? roster->npcs.size() : 0;
    // The counter advances only while the size is unchanged, as the first test short-circuits;
    // either trigger resets it to 0.
    if (roster && (listed != rosterSize_ || ++sinceRoster_ >= kRosterEvery)) {
        rosterSize_ = listed;
        sinceRoster_ = 0;
        for (const Ref<NpcBrain>& b : roster->npcs)
            if (b && b->engages && b->factionNum != 1 &&
                std::none_of(known_.begin(), known_.end(), [&](const Known& k) { return k.brain == b; }))
                known_.push_back({b});
    }
    // Must come before the loops below, which dereference each brain without a null check.
    std::erase_if(known_, [](const Known& k) { return !k.brain || !k.brain->alive(); });
    for (int i = 0; i < kLooksPerFrame && !known_.empty(); ++i) {
        // The running index wraps over the current size, so with ten enemies each gets a look
        // about every five frames; the memory time bridges the gaps.
        Known& k = known_[nextLook_++ % known_.size()];
        if (k.brain->isActiveAndEnabled() && inView(*k.brain)) k.seenAt = now;
    }

    const Pose& view = pose();
    // Once few enough remain, each active one is marked whether or not it was seen or has fired.
    const bool all = remaining() <= allFrom;
    const float half = strip ? strip->sizeDelta.x * 0.5f : 0;
    const Vec3 base = strip ? strip->anchoredPosition() : Vec3{};
    // Last frame's counts are kept before the reset because the hiding at the end needs them.
    const int shownBefore = shown, hiddenBefore = hiddenShown;
    shown = hiddenShown = 0;
    // The controls' rects, now and then: they stand still.
    if (sinceRoster_ == 0 || rects_.empty()) {
        rects_.clear();
        for (const Ref<RectTransform>& c : controls)
            if (c && c->object().activeInHierarchy()) rects_.push_back(c->canvasRect());
    }
    for (const Known& k : known_) {
        const NpcBrain& b = *k.brain;
        if (!view.known || !b.isActiveAndEnabled()) continue;
        const bool firing = now - b.lastShotTime < memory;
        if (!(all || firing || now - k.seenAt < memory)) continue;
        if (shown < static_cast<int>(marks.size())) {
            const float bearing = CombatFeedback::bearing(view.at, view.forward, b.transform().position());
            // Bearings beyond stripSpan stick to the strip's end. On a strip 400 wide, a bearing
            // of half the span sits 100 from the middle.
            const float x = std::clamp(bearing / stripSpan, -1.f, 1.f) * half;
            const bool shotNow = now - b.lastShotTime < 1;
            place(marks, markRects_, static_cast<size_t>(shown++), base + Vec3{x, 0, 0},
                  shotNow ? kFiring : kSeen);
        }
        // In view behind a control: a mark on the control's edge nearest the enemy.
        const Vec3 v = viewportPoint(b.transform().position() + Vec3{0, 1.2f, 0});
        // A full strip pool doesn't end the loop, so an enemy without a strip mark can still get
        // one here.
        if (v.z <= 0 || hiddenShown >= static_cast<int>(edgeMarks.size())) continue;
        const float cx = v.x * kCanvasW, cy = v.y * kCanvasH;
        if (v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1) continue;
        for (const RectTransform::Rect& r : rects_) {
            if (cx < r.x || cx > r.x + r.width || cy < r.y || cy > r.y + r.height) continue;
            const float left = cx - r.x, right = r.x + r.width - cx;
            // The mark stands 10 units outside the nearer side. For a control at x 1000, width
            // 200, and an enemy at 1050, left is 50 and right 150, so the edge is 990, or 350 once
            // measured from the canvas centre.
            const float edgeX = left < right ? r.x - 10 : r.x + r.width + 10;
            place(edgeMarks, edgeRects_, static_cast<size_t>(hiddenShown++),
                  {edgeX - kCanvasW * 0.5f, cy - kCanvasH * 0.5f, 0}, kFiring);
            // One mark per enemy, even where controls overlap.
            break;
        }
    }
    // Marks lit last frame and not now go dark; the first frame darkens the whole pool.
    hideFrom(marks, static_cast<size_t>(shown), primed_ ? static_cast<size_t>(shownBefore) : marks.size());
    hideFrom(edgeMarks, static_cast<size_t>(hiddenShown),
             primed_ ? static_cast<size_t>(hiddenBefore) : edgeMarks.size());
    primed_ = true;
}

}  // namespace fo
