/*
 * Folds argument keys to lower case, looks arguments up by key, and reduces the accepted kinds of
 * target to the object behind them.
 */
#include "platform/tween/TweenArgs.h"

#include <cctype>

#include "platform/core/SceneObject.h"

namespace fo {

std::string TweenArg::fold(std::string_view k) {
    std::string out(k);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The pointer leads into args_, so a later set that adds an argument can leave it dangling.
const TweenArg* TweenArgs::find(std::string_view key) const {
    std::string k = TweenArg::fold(key);
    // The last one written wins, as when the same key is set twice.
    for (auto it = args_.rbegin(); it != args_.rend(); ++it)
        if (it->key == k) return &*it;
    return nullptr;
}

TweenTarget::TweenTarget(Component& c) : object(&c.object()) {}
// A null pointer becomes a null object, which Tweener::request reports and refuses.
TweenTarget::TweenTarget(Component* c) : object(c ? &c->object() : nullptr) {}
TweenTarget::TweenTarget(Transform& t) : object(&t.object()) {}
TweenTarget::TweenTarget(Transform* t) : object(t ? &t->object() : nullptr) {}

}  // namespace fo
