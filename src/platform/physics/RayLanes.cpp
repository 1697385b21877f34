/*
 * Lays boxes out in one array per axis, so that a ray can be tested against four at once. build()
 * sizes the arrays and fills them through place(), which update() reuses later with the same
 * margin.
 */
#include "platform/physics/RayLanes.h"

namespace fo {

void RayLanes::build(const std::vector<int>& items, const std::vector<Bounds>& boxes, float margin,
                     size_t entries) {
    clear();
    on_ = true;
    margin_ = margin;
    // Rounds up to whole groups: 5 items give (5 + 3) / 4 * 4 = 8 lanes, and the last three keep
    // item -1, which ray() skips.
    const size_t lanes = (items.size() + 3) / 4 * 4;
    for (int a = 0; a < 3; ++a) {
        lo_[a].assign(lanes, 0.f);
        hi_[a].assign(lanes, 0.f);
    }
    item_.assign(lanes, -1);
    laneOf_.assign(entries, -1);
    for (size_t k = 0; k < items.size(); ++k) {
        const int item = items[k];
        item_[k] = item;
        laneOf_[static_cast<size_t>(item)] = static_cast<int>(k);
        place(static_cast<int>(k), boxes[static_cast<size_t>(item)]);
    }
}

void RayLanes::clear() {
    on_ = false;
    for (int a = 0; a < 3; ++a) {
        lo_[a].clear();
        hi_[a].clear();
    }
    item_.clear();
    laneOf_.clear();
}

// Grown as rayBoxGrown grows it: each corner moved by the margin, one float operation each.
void RayLanes::place(int lane, const Bounds& box) {
    const size_t k = static_cast<size_t>(lane);
    lo_[0][k] = box.min.x - margin_;
    lo_[1][k] = box.min.y - margin_;
    lo_[2][k] = box.min.z - margin_;
    hi_[0][k] = box.max.x + margin_;
    hi_[1][k] = box.max.y + margin_;
    hi_[2][k] = box.max.z + margin_;
}

}  // namespace fo
