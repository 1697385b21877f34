// Cover points of the navigation service: places along the mesh's edges where a wall or a prop
// stands beside the walker, and the choice of one against a threat.
#include <algorithm>
#include <cmath>

#include "platform/nav/NavWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace fo {

namespace {

constexpr float kSpacing = 1.5f;     // between cover points along an edge
constexpr float kKneeHeight = 0.6f;  // a crouching walker's cover must reach this high
constexpr float kHeadHeight = 1.6f;  // and this high to hide a standing one
constexpr int kVerifyTries = 6;      // candidates whose lines are cast, nearest first

// What solid scenery a horizontal look from a point meets within reach.
bool sceneryWithin(const Vec3& from, const Vec3& dir, float reach) {
    RaycastHit hit;
    return Physics::get().raycast(from, dir, hit, reach, Physics::kDefaultRaycastLayers,
                                  QueryTriggers::Ignore) &&
           hit.collider && NavWorld::isStillScenery(*hit.collider);
}

// Whether scenery stands on the line from a point at a height to the threat.
bool lineBlocked(const Vec3& at, float height, const Vec3& threat) {
    const Vec3 from = at + Vec3{0, height, 0};
    const Vec3 to{threat.x, threat.y + height, threat.z};
    const Vec3 d = to - from;
    const float len = d.magnitude();
    return len > 1e-3f && sceneryWithin(from, d / len, len);
}

}  // namespace

void NavWorld::makeCover(int kind) {
    auto& out = current_->cover[static_cast<size_t>(kind)];
    out.clear();
    const NavMesh* m = current_->meshes[static_cast<size_t>(kind)].get();
    if (!m) return;
    Physics::get().syncTransforms();
    const float reach = sizeOf(kind).radius + 0.6f;
    const std::vector<Vec3> edges = m->boundaryEdges();
    for (size_t i = 0; i + 1 < edges.size(); i += 2) {
        const Vec3 a = edges[i], b = edges[i + 1];
        Vec3 along = b - a;
        along.y = 0;
        const float len = along.magnitude();
        if (len < 0.5f) continue;
        along = along / len;
        const Vec3 side{along.z, 0, -along.x};
        const int n = std::max(1, static_cast<int>(len / kSpacing));
        for (int k = 0; k < n; ++k) {
            const Vec3 p = Vec3::lerp(a, b, (static_cast<float>(k) + 0.5f) / static_cast<float>(n));
            for (const Vec3& dir : {side, side * -1.f}) {
                if (!sceneryWithin(p + Vec3{0, kKneeHeight, 0}, dir, reach)) continue;
                out.push_back({p, dir, !sceneryWithin(p + Vec3{0, kHeadHeight, 0}, dir, reach)});
                break;
            }
        }
    }
}

const std::vector<CoverPoint>& NavWorld::coverPoints(int kind) {
    static const std::vector<CoverPoint> none;
    kind = kind == kDog ? kDog : kSoldier;
    if (!mesh(kind) || !current_) return none;
    if (!current_->coverMade[static_cast<size_t>(kind)]) {
        makeCover(kind);
        current_->coverMade[static_cast<size_t>(kind)] = true;
    }
    return current_->cover[static_cast<size_t>(kind)];
}

bool NavWorld::findCover(int kind, const Vec3& from, const Vec3& threat, float minRange, float maxRange,
                         bool needSight, Vec3& out) {
    struct Candidate {
        float cost;
        const CoverPoint* point;
    };
    std::vector<Candidate> found;
    for (const CoverPoint& c : coverPoints(kind)) {
        if (c.low != needSight) continue;
        Vec3 to = threat - c.position;
        to.y = 0;
        const float range = to.magnitude();
        if (range < minRange || range > maxRange || range < 1e-3f) continue;
        if (c.toObstacle.dot(to / range) < 0.5f) continue;  // what shields it stands toward the threat
        found.push_back({Vec3::distance(from, c.position), &c});
    }
    std::sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
        return a.cost != b.cost ? a.cost < b.cost : a.point < b.point;
    });
    const int tries = std::min<int>(kVerifyTries, static_cast<int>(found.size()));
    for (int i = 0; i < tries; ++i) {
        const Vec3& p = found[static_cast<size_t>(i)].point->position;
        if (!lineBlocked(p, kKneeHeight, threat)) continue;
        if (needSight == lineBlocked(p, kHeadHeight, threat)) continue;
        out = p;
        return true;
    }
    return false;
}

}  // namespace fo
