#include "platform/physics/Bvh.h"

#include <algorithm>
#include <numeric>

namespace fo {

namespace {
constexpr int kLeafSize = 4;
constexpr int kMaxDepth = 40;
}  // namespace

void Bvh::build(const std::vector<Bounds>& boxes) {
    const int n = static_cast<int>(boxes.size());
    nodes_.clear();
    items_.resize(n);
    std::iota(items_.begin(), items_.end(), 0);
    leafOf_.assign(n, -1);
    cost_ = builtCost_ = 0;
    if (n == 0) return;
    nodes_.reserve(2 * n);
    nodes_.push_back({});
    split(0, 0, n, 0, boxes);
    cost_ = builtCost_ = computeCost();
}

void Bvh::split(int node, int begin, int end, int depth, const std::vector<Bounds>& boxes) {
    Bounds box = Bounds::empty(), centres = Bounds::empty();
    for (int i = begin; i < end; ++i) {
        const Bounds& b = boxes[items_[i]];
        box.encapsulate(b);
        Vec3 c = b.center();
        centres.encapsulate({c, c});
    }
    nodes_[node].box = box;
    if (end - begin <= kLeafSize || depth >= kMaxDepth) {
        nodes_[node].first = begin;
        nodes_[node].count = end - begin;
        for (int i = begin; i < end; ++i) leafOf_[items_[i]] = node;
        return;
    }
    Vec3 ext = centres.size();
    int axis = ext.x >= ext.y && ext.x >= ext.z ? 0 : ext.y >= ext.z ? 1 : 2;
    auto key = [&](int item) {
        Vec3 c = boxes[item].center();
        return axis == 0 ? c.x : axis == 1 ? c.y : c.z;
    };
    int mid = (begin + end) / 2;
    std::nth_element(items_.begin() + begin, items_.begin() + mid, items_.begin() + end,
                     [&](int a, int b) { return key(a) < key(b); });
    int left = static_cast<int>(nodes_.size());
    nodes_.push_back({});
    nodes_.push_back({});
    nodes_[left].parent = node;
    nodes_[left + 1].parent = node;
    nodes_[node].left = left;
    split(left, begin, mid, depth + 1, boxes);
    split(left + 1, mid, end, depth + 1, boxes);
}

void Bvh::refit(const std::vector<Bounds>& boxes) {
    // Children always sit after their parent, so a backward pass sees them first.
    for (int i = static_cast<int>(nodes_.size()) - 1; i >= 0; --i) {
        Node& n = nodes_[i];
        if (n.count > 0) {
            n.box = boxes[items_[n.first]];
            for (int k = n.first + 1; k < n.first + n.count; ++k) n.box.encapsulate(boxes[items_[k]]);
        } else {
            n.box = nodes_[n.left].box;
            n.box.encapsulate(nodes_[n.left + 1].box);
        }
    }
    cost_ = computeCost();
}

void Bvh::grow(int item, const Bounds& box) {
    if (item < 0 || item >= static_cast<int>(leafOf_.size())) return;
    for (int n = leafOf_[item]; n >= 0; n = nodes_[n].parent) {
        if (nodes_[n].box.contains(box.min) && nodes_[n].box.contains(box.max)) break;
        nodes_[n].box.encapsulate(box);
    }
}

float Bvh::computeCost() const {
    float c = 0;
    for (const Node& n : nodes_) c += n.box.surfaceArea();
    return c;
}

}  // namespace fo
