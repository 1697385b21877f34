#pragma once
// Bounding-volume tree over some of the colliders' world boxes, built by surface-area binning.
#include <cstdint>
#include <vector>

#include "platform/physics/Geometry.h"

namespace fo {

class Bvh {
public:
    // Builds the tree over the given items (indices into boxes).
    void build(const std::vector<Bounds>& boxes, const std::vector<int>& items);
    // Recomputes the node boxes for the same items at their new places; false when the tree has
    // grown loose enough that a rebuild would serve queries better.
    bool refit(const std::vector<Bounds>& boxes);
    // Enlarges the nodes above one item so they hold its new box.
    void grow(int item, const Bounds& box);
    bool holds(int item) const {
        return item >= 0 && item < static_cast<int>(leafOf_.size()) && leafOf_[item] >= 0;
    }
    bool empty() const { return nodes_.empty(); }
    // Rises whenever any node box or the set of items changes.
    uint64_t version() const { return version_; }

    // Calls f(item) for every item whose box may meet q.
    template <class F>
    void overlap(const Bounds& q, F&& f) const {
        if (nodes_.empty()) return;
        int stack[64];
        int top = 0;
        stack[top++] = 0;
        while (top > 0) {
            const Node& n = nodes_[stack[--top]];
            if (!n.box.intersects(q)) continue;
            if (n.count > 0) {
                for (int i = n.first; i < n.first + n.count; ++i) f(items_[i]);
            } else {
                stack[top++] = n.left;
                stack[top++] = n.left + 1;
            }
        }
    }

    // Walks the items a ray may hit, nearest boxes first; f(item, maxDistance&) tests one item and
    // shortens maxDistance when it hits, which prunes the rest of the walk.
    template <class F>
    void ray(const geom::RaySlabs& r, float maxDistance, F&& f) const {
        if (nodes_.empty()) return;
        float tEntry;
        if (!geom::rayBox(r, nodes_[0].box, maxDistance, tEntry)) return;
        struct Item {
            int node;
            float t;
        };
        Item stack[64];
        int top = 0;
        stack[top++] = {0, tEntry};
        while (top > 0) {
            Item it = stack[--top];
            if (it.t > maxDistance) continue;
            const Node& n = nodes_[it.node];
            if (n.count > 0) {
                for (int i = n.first; i < n.first + n.count; ++i) f(items_[i], maxDistance);
                continue;
            }
            float ta, tb;
            bool ha = geom::rayBox(r, nodes_[n.left].box, maxDistance, ta);
            bool hb = geom::rayBox(r, nodes_[n.left + 1].box, maxDistance, tb);
            if (ha && hb) {
                // The nearer child goes on top so it is walked first.
                if (ta <= tb) {
                    stack[top++] = {n.left + 1, tb};
                    stack[top++] = {n.left, ta};
                } else {
                    stack[top++] = {n.left, ta};
                    stack[top++] = {n.left + 1, tb};
                }
            } else if (ha) {
                stack[top++] = {n.left, ta};
            } else if (hb) {
                stack[top++] = {n.left + 1, tb};
            }
        }
    }

private:
    struct Node {
        Bounds box;
        int left = -1;  // first of two adjacent children; -1 in a leaf
        int first = 0, count = 0;
        int parent = -1;
    };
    struct Item {
        int id;
        Vec3 centre;
    };
    void split(int node, int begin, int end, int depth, const std::vector<Bounds>& boxes);

    std::vector<Node> nodes_;
    std::vector<int> items_;   // item ids, leaf ranges point into it
    std::vector<Item> work_;   // items with their box centres while building
    std::vector<int> leafOf_;  // item id -> its leaf node, -1 when not in this tree
    float builtArea_ = 0;      // summed node surface area when last built
    uint64_t version_ = 0;
};

}  // namespace fo
