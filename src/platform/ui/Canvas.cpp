/*
 * Lists the canvases found by the engine from back to front; the stable sort leaves canvases of
 * equal sortingOrder as the engine returned them.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace fo {

FO_DEFINE(Canvas, FO_FIELD(renderMode), FO_FIELD(sortingOrder))

std::vector<Canvas*> Canvas::drawOrder(const Engine& engine) {
    std::vector<Canvas*> out = engine.findObjectsOfType<Canvas>();
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

}  // namespace fo
