/*
 * Turns the component's fields into a Tweener request and keeps the returned id, through which it
 * later stops or queries the tween. The first play also records the object's local transform and
 * widget colours, and restart puts back the part that the tween type changes before it plays
 * again. Tweener::restart is the way in by id and ends up in the same restart.
 */
#include "platform/tween/TweenAnimation.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fo {

FO_DEFINE(TweenAnimation, FO_FIELD(id), FO_FIELD(type), FO_FIELD(amount), FO_FIELD(color), FO_FIELD(alpha),
          FO_FIELD(time), FO_FIELD(delay), FO_FIELD(easeType), FO_FIELD(loopType), FO_FIELD(isLocal),
          FO_FIELD(ignoreTimeScale), FO_FIELD(playOnEnable), FO_FIELD(oncomplete), FO_OP(play), FO_OP(stop),
          FO_OP(restart))

namespace {

using K = Tweener::Kind;
using T = TweenAnimation::Type;

// Pairs the scene's type with the Tweener kind by name rather than by number, so the two enums
// need not share an order.
K kindOf(T t) {
    switch (t) {
        case T::move:
            return K::MoveTo;
        case T::moveBy:
            return K::MoveBy;
        case T::rotate:
            return K::RotateTo;
        case T::rotateBy:
            return K::RotateBy;
        case T::scale:
            return K::ScaleTo;
        case T::scaleBy:
            return K::ScaleBy;
        case T::color:
            return K::ColorTo;
        case T::fade:
            return K::FadeTo;
        case T::punchPosition:
            return K::PunchPosition;
        case T::punchRotation:
            return K::PunchRotation;
        case T::punchScale:
            return K::PunchScale;
        case T::shakePosition:
            return K::ShakePosition;
        case T::shakeRotation:
            return K::ShakeRotation;
        case T::shakeScale:
            return K::ShakeScale;
    }
    return K::ScaleTo;
}

// Gives the argument key that Tweener::request reads for the matching kind; the two must agree, or
// the request finds no vector and is refused.
const char* vectorKey(T t) {
    switch (t) {
        case T::move:
            return "position";
        case T::rotate:
            return "rotation";
        case T::scale:
            return "scale";
        default:
            return "amount";
    }
}

}  // namespace

void TweenAnimation::play() {
    // Saved once, on the first play, so later plays do not replace the recorded start with a
    // half-moved state.
    if (!start_.v.saved) save();
    stop();
    TweenArgs args{{"time", time},         {"delay", delay},     {"easetype", easeType},
                   {"looptype", loopType}, {"islocal", isLocal}, {"ignoretimescale", ignoreTimeScale}};
    // Colour and fade have their own fields; the other types share amount.
    if (type == Type::color)
        args.set("color", color);
    else if (type == Type::fade)
        args.set("alpha", alpha);
    else
        args.set(vectorKey(type), amount);
    if (!oncomplete.empty()) args.set("oncomplete", oncomplete);
    // A refused request returns 0, which the rest of this class takes as not running.
    running_.v = Tweener::request(kindOf(type), object(), args);
}

void TweenAnimation::stop() {
    if (running_.v) Tweener::stop(running_.v);
    running_.v = 0;
}

// The old tween is stopped before the state is put back, and the new one reads its start after
// that. A moveBy of 5 from x = 10 thus runs 10 to 15 again, not 15 to 20. Before a first play
// there is nothing to put back, and play does the saving.
void TweenAnimation::restart() {
    stop();
    if (start_.v.saved) restore();
    play();
}

bool TweenAnimation::isPlaying() const {
    // The id stays set after a tween ends by itself, so Tweener has to be asked as well.
    return running_.v && Tweener::isRunning(running_.v);
}

void TweenAnimation::onEnable() {
    if (playOnEnable) play();
}

void TweenAnimation::onDisable() {
    stop();
}

void TweenAnimation::save() {
    Start& s = start_.v;
    s.saved = true;
    s.position = transform().localPosition();
    s.rotation = transform().localRotation();
    s.scale = transform().localScale();
    s.colors.clear();
    // The same walk that a colour tween makes by default, so the widgets it paints have their
    // colours on record.
    object().visit([&](const SceneObject& o) {
        for (auto* img : o.getComponents<Image>()) s.colors.emplace_back(Ref<Component>(img), img->color);
        for (auto* txt : o.getComponents<Text>()) s.colors.emplace_back(Ref<Component>(txt), txt->color);
    });
}

void TweenAnimation::restore() {
    const Start& s = start_.v;
    switch (type) {
        case Type::move:
        case Type::moveBy:
        case Type::punchPosition:
        case Type::shakePosition:
            transform().setLocalPosition(s.position);
            break;
        case Type::rotate:
        case Type::rotateBy:
        case Type::punchRotation:
        case Type::shakeRotation:
            transform().setLocalRotation(s.rotation);
            break;
        case Type::scale:
        case Type::scaleBy:
        case Type::punchScale:
        case Type::shakeScale:
            transform().setLocalScale(s.scale);
            break;
        case Type::color:
        case Type::fade:
            for (auto& [w, c] : s.colors) {
                // A widget that no longer exists yields null, fails both casts and is skipped.
                if (auto* img = dynamic_cast<Image*>(w.get()))
                    img->color = c;
                else if (auto* txt = dynamic_cast<Text*>(w.get()))
                    txt->color = c;
            }
            break;
    }
}

bool Tweener::restart(TweenTarget target, std::string_view id) {
    SceneObject* o = target.object;
    if (!o) {
        Log::line("tween \"" + std::string(id) + "\": restart on a missing object; nothing happens");
        return false;
    }
    bool found = false;
    // Several tweens may share an id; each match is restarted.
    for (auto* a : o->getComponents<TweenAnimation>())
        if (a->id == id) {
            a->restart();
            found = true;
        }
    if (!found) Log::line("object \"" + o->name + "\" has no tween with id \"" + std::string(id) + "\"");
    return found;
}

}  // namespace fo
