/*
 * Lowercases argument keys as they are stored and matches lookups against them in any case, and
 * resolves components and transforms to the object a tween animates.
 */
#include "platform/tween/TweenArgs.h"

#include <cctype>

#include "platform/core/SceneObject.h"

namespace fo {

namespace {
char lower(char c) {
    // A negative char passed to std::tolower is undefined behaviour, hence the unsigned cast.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}
}  // namespace

std::string TweenArg::fold(std::string_view k) {
    std::string out(k);
    for (char& c : out) c = lower(c);
    return out;
}

const TweenArg* TweenArgs::find(std::string_view key) const {
    auto matches = [key](const std::string& folded) {
        if (folded.size() != key.size()) return false;
        // Only the caller's key is lowered here, since stored keys were folded on construction; no
        // temporary string is built.
        for (size_t i = 0; i < key.size(); ++i)
            if (lower(key[i]) != folded[i]) return false;
        return true;
    };
    // The last one written wins, as when the same key is set twice.
    for (auto it = args_.rbegin(); it != args_.rend(); ++it)
        if (matches(it->key)) return &*it;
    return nullptr;
}

TweenTarget::TweenTarget(Component& c) : object(&c.object()) {}
// A null pointer yields a null object instead of being dereferenced.
TweenTarget::TweenTarget(Component* c) : object(c ? &c->object() : nullptr) {}
TweenTarget::TweenTarget(Transform& t) : object(&t.object()) {}
TweenTarget::TweenTarget(Transform* t) : object(t ? &t->object() : nullptr) {}

}  // namespace fo
