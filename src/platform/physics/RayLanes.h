#pragma once
// The boxes of a small set of colliders laid out by axis, four to a group, for rays that test
// every box in place of walking a tree. With a few dozen colliders, the ground and the walls among
// them, a walk enters most nodes anyway; four slab tests at once cost less than one node.
#include <cstdint>
#include <vector>

#include "platform/physics/Geometry.h"

namespace fo {

class RayLanes {
public:
    // Lays out the boxes of the given items (indices into boxes), each grown by margin on every
    // side; items is the whole set, entries the number of slots an item index may take.
    void build(const std::vector<int>& items, const std::vector<Bounds>& boxes, float margin, size_t entries);
    void clear();
    bool on() const { return on_; }
    // The listed item's box has changed.
    void update(int item, const Bounds& box) {
        if (item >= 0 && static_cast<size_t>(item) < laneOf_.size() && laneOf_[item] >= 0)
            place(laneOf_[item], box);
    }

    // Calls f(item, maxDistance&) for every item whose grown box the ray meets within
    // maxDistance, in the order they were listed; f shortens maxDistance when it hits, and the
    // groups after that are tested against the shorter distance. The slab test is the one
    // geom::rayBoxGrown works out, lane for lane, so it passes exactly the boxes that one passes.
    template <class F>
    void ray(const geom::RaySlabs& r, float& maxDistance, F&& f) const;

private:
    void place(int lane, const Bounds& box);

    bool on_ = false;
    float margin_ = 0;
    std::vector<float> lo_[3], hi_[3];  // per axis, padded to a multiple of four lanes
    std::vector<int> item_;             // the item in each lane, -1 in the padding
    std::vector<int> laneOf_;           // item -> its lane, -1 when not listed
};

#if defined(__SSE2__)
template <class F>
void RayLanes::ray(const geom::RaySlabs& r, float& maxDistance, F&& f) const {
    const __m128 ox = _mm_set1_ps(r.origin[0]), oy = _mm_set1_ps(r.origin[1]), oz = _mm_set1_ps(r.origin[2]);
    const __m128 ix = _mm_set1_ps(r.invDir[0]), iy = _mm_set1_ps(r.invDir[1]), iz = _mm_set1_ps(r.invDir[2]);
    const size_t n = item_.size();
    for (size_t g = 0; g < n; g += 4) {
        // As raySlabs: near = min(t2, t1), far = max(t2, t1) per axis; the entry is the largest
        // near after x, then y, then z, at least 0; the exit the smallest far in the same order.
        __m128 t1 = _mm_mul_ps(_mm_sub_ps(_mm_loadu_ps(&lo_[0][g]), ox), ix);
        __m128 t2 = _mm_mul_ps(_mm_sub_ps(_mm_loadu_ps(&hi_[0][g]), ox), ix);
        __m128 tmin = _mm_min_ps(t2, t1), tmax = _mm_max_ps(t2, t1);
        t1 = _mm_mul_ps(_mm_sub_ps(_mm_loadu_ps(&lo_[1][g]), oy), iy);
        t2 = _mm_mul_ps(_mm_sub_ps(_mm_loadu_ps(&hi_[1][g]), oy), iy);
        tmin = _mm_max_ps(_mm_min_ps(t2, t1), tmin);
        tmax = _mm_min_ps(_mm_max_ps(t2, t1), tmax);
        t1 = _mm_mul_ps(_mm_sub_ps(_mm_loadu_ps(&lo_[2][g]), oz), iz);
        t2 = _mm_mul_ps(_mm_sub_ps(_mm_loadu_ps(&hi_[2][g]), oz), iz);
        tmin = _mm_max_ps(_mm_min_ps(t2, t1), tmin);
        tmax = _mm_min_ps(_mm_max_ps(t2, t1), tmax);
        tmin = _mm_max_ps(_mm_setzero_ps(), tmin);
        const __m128 pass =
            _mm_and_ps(_mm_cmple_ps(tmin, tmax), _mm_cmple_ps(tmin, _mm_set1_ps(maxDistance)));
        for (unsigned mask = static_cast<unsigned>(_mm_movemask_ps(pass)); mask; mask &= mask - 1) {
            const int item = item_[g + static_cast<size_t>(__builtin_ctz(mask))];
            if (item >= 0) f(item, maxDistance);
        }
    }
}
#else
template <class F>
void RayLanes::ray(const geom::RaySlabs& r, float& maxDistance, F&& f) const {
    for (size_t k = 0; k < item_.size(); ++k) {
        if (item_[k] < 0) continue;
        const Bounds b{{lo_[0][k], lo_[1][k], lo_[2][k]}, {hi_[0][k], hi_[1][k], hi_[2][k]}};
        float t;
        if (geom::rayBox(r, b, maxDistance, t)) f(item_[k], maxDistance);
    }
}
#endif

}  // namespace fo
