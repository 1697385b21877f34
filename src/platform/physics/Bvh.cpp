/*
 * Keeps a binary tree of boxes in one flat node array, so that queries can skip whole groups of
 * items. build() fills work_ with item centres, split() partitions that array in place, and its
 * final order becomes items_, which the leaves address by range. When boxes change, refit()
 * recomputes every node without altering the tree's shape, while grow() widens only one item's
 * ancestors. Both rely on the item ids given to the last build().
 */
#include "platform/physics/Bvh.h"

#include <algorithm>

namespace fo {

namespace {
constexpr int kLeafSize = 4;
constexpr int kMaxDepth = 48;
constexpr int kBins = 12;
// A refitted tree whose summed node area has grown past this many times its area when built is
// loose enough to rebuild.
constexpr float kLooseness = 1.5f;

float axisOf(const Vec3& v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}
}  // namespace

void Bvh::build(const std::vector<Bounds>& boxes, const std::vector<int>& items) {
    ++version_;
    nodes_.clear();
    leafOf_.assign(boxes.size(), -1);
    work_.clear();
    for (int id : items) work_.push_back({id, boxes[id].center()});
    items_.resize(work_.size());
    if (work_.empty()) return;
    // Each leaf gets at least one item, so n items make at most 2n - 1 nodes: 5 items, at most 9.
    nodes_.reserve(2 * work_.size());
    nodes_.push_back({});
    split(0, 0, static_cast<int>(work_.size()), 0, boxes);
    // Copied only after split(), which reorders work_; the leaf ranges refer to that final order.
    for (size_t i = 0; i < work_.size(); ++i) items_[i] = work_[i].id;
    builtArea_ = 0;
    for (const Node& n : nodes_) builtArea_ += n.box.surfaceArea();
}

// Splits where the summed surface area times item count of the two halves is least, over twelve
// bins of box centres along the widest axis; a median split when binning cannot separate them.
void Bvh::split(int node, int begin, int end, int depth, const std::vector<Bounds>& boxes) {
    const int count = end - begin;
    // At the depth limit a leaf takes all the items left, however many. The limit also bounds the
    // 64-entry stacks of the queries: each visit pops one node and pushes at most two, so 48
    // levels need no more than 49 entries.
    if (count <= kLeafSize || depth >= kMaxDepth) {
        Bounds box = Bounds::empty();
        for (int i = begin; i < end; ++i) box.encapsulate(boxes[work_[i].id]);
        nodes_[node].box = box;
        nodes_[node].first = begin;
        nodes_[node].count = count;
        for (int i = begin; i < end; ++i) leafOf_[work_[i].id] = node;
        return;
    }
    Bounds centres = Bounds::empty();
    for (int i = begin; i < end; ++i) centres.encapsulate({work_[i].centre, work_[i].centre});
    Vec3 ext = centres.size();
    int axis = ext.x >= ext.y && ext.x >= ext.z ? 0 : ext.y >= ext.z ? 1 : 2;
    float lo = axisOf(centres.min, axis), width = axisOf(ext, axis);
    int mid = begin;
    Bounds box = Bounds::empty();
    // The centres practically coincide, so binning would divide by almost zero. mid stays at
    // begin, which leads to the median split below.
    if (width <= 1e-6f)
        for (int i = begin; i < end; ++i) box.encapsulate(boxes[work_[i].id]);
    if (width > 1e-6f) {
        auto binOf = [&](const Item& it) {
            // Centres from 0 to 6 put a centre of 3 in bin 6. The one at 6 would land in bin 12,
            // so it is held to 11.
            return std::min(kBins - 1, static_cast<int>((axisOf(it.centre, axis) - lo) / width * kBins));
        };
        Bounds binBox[kBins];
        int binCount[kBins] = {};
        for (auto& b : binBox) b = Bounds::empty();
        for (int i = begin; i < end; ++i) {
            int b = binOf(work_[i]);
            binBox[b].encapsulate(boxes[work_[i].id]);
            ++binCount[b];
        }
        for (int b = 0; b < kBins; ++b)
            if (binCount[b]) box.encapsulate(binBox[b]);
        float rightArea[kBins];
        int rightCount[kBins];
        Bounds acc = Bounds::empty();
        int n = 0;
        // Sweeps from the right so that entry b covers bins b to 11. Entry 0 stays unset and is
        // not read, since a cut leaves bin 0 on the left.
        for (int b = kBins - 1; b > 0; --b) {
            if (binCount[b]) acc.encapsulate(binBox[b]);
            n += binCount[b];
            rightArea[b] = n ? acc.surfaceArea() : 0.f;
            rightCount[b] = n;
        }
        acc = Bounds::empty();
        n = 0;
        float bestCost = std::numeric_limits<float>::infinity();
        int bestBin = -1;
        for (int b = 0; b < kBins - 1; ++b) {
            if (binCount[b]) acc.encapsulate(binBox[b]);
            n += binCount[b];
            if (n == 0 || rightCount[b + 1] == 0) continue;
            // A left side of area 10 with 3 items and a right side of area 20 with 5 cost 30 + 100
            // = 130.
            float cost = acc.surfaceArea() * n + rightArea[b + 1] * rightCount[b + 1];
            if (cost < bestCost) bestCost = cost, bestBin = b;
        }
        if (bestBin >= 0)
            mid = static_cast<int>(std::partition(work_.begin() + begin, work_.begin() + end,
                                                  [&](const Item& it) { return binOf(it) <= bestBin; }) -
                                   work_.begin());
    }
    nodes_[node].box = box;
    // Also guarantees progress: with more than four items the middle lies strictly inside the
    // range, so neither child is empty even when all centres are equal.
    if (mid <= begin || mid >= end) {
        mid = (begin + end) / 2;
        std::nth_element(
            work_.begin() + begin, work_.begin() + mid, work_.begin() + end,
            [&](const Item& a, const Item& b) { return axisOf(a.centre, axis) < axisOf(b.centre, axis); });
    }
    // Both children are appended before either is split, which keeps them adjacent so that one
    // index finds both. Nodes are addressed by index because appending may move the array.
    int left = static_cast<int>(nodes_.size());
    nodes_.push_back({});
    nodes_.push_back({});
    nodes_[left].parent = node;
    nodes_[left + 1].parent = node;
    nodes_[node].left = left;
    split(left, begin, mid, depth + 1, boxes);
    split(left + 1, mid, end, depth + 1, boxes);
}

bool Bvh::refit(const std::vector<Bounds>& boxes) {
    ++version_;
    // Children always sit after their parent, so a backward pass sees them first.
    float area = 0;
    for (int i = static_cast<int>(nodes_.size()) - 1; i >= 0; --i) {
        Node& n = nodes_[i];
        if (n.count > 0) {
            n.box = boxes[items_[n.first]];
            for (int k = n.first + 1; k < n.first + n.count; ++k) n.box.encapsulate(boxes[items_[k]]);
        } else {
            n.box = nodes_[n.left].box;
            n.box.encapsulate(nodes_[n.left + 1].box);
        }
        area += n.box.surfaceArea();
    }
    // A built area of 100 is accepted up to 150. An empty tree compares 0 with 0 and returns true.
    return !(area > builtArea_ * kLooseness);
}

void Bvh::grow(int item, const Bounds& box) {
    if (!holds(item)) return;
    ++version_;
    for (int n = leafOf_[item]; n >= 0; n = nodes_[n].parent) {
        // A parent's box holds its children's, so once a node already contains the new box, those
        // above it do too. Boxes never shrink here; that waits for refit() or build().
        if (nodes_[n].box.contains(box.min) && nodes_[n].box.contains(box.max)) break;
        nodes_[n].box.encapsulate(box);
    }
}

}  // namespace fo
