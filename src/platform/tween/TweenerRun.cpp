/*
 * Carries out the tweens once per frame. advance walks the shared list and hands each live tween
 * to step, which spends the delay, lets begin capture the start and goal, writes the state for the
 * elapsed time with show, and then delivers the callbacks. During the walk tweens are only marked
 * dead, because callbacks may stop or add some; the list is swept at the end of advance. begin
 * dereferences the object unchecked, so it relies on advance having found it live in the same
 * step.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Tweener.h"
#include "platform/tween/TweenerInternal.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fo {

namespace {

constexpr double kEps = 1e-6;  // seconds; absorbs the rounding of summed frame lengths

bool isPunch(Tweener::Kind k) {
    return k == Tweener::Kind::PunchPosition || k == Tweener::Kind::PunchRotation ||
           k == Tweener::Kind::PunchScale;
}
bool isShake(Tweener::Kind k) {
    return k == Tweener::Kind::ShakePosition || k == Tweener::Kind::ShakeRotation ||
           k == Tweener::Kind::ShakeScale;
}

Vec3 lerp3(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * t;
}

// Brings an angle difference into the range above -180 up to 180, so that a turn takes the shorter
// way. 340 becomes -20, -340 becomes 20, and -180 becomes 180.
float wrap180(float d) {
    d = std::fmod(d, 360.f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

uint32_t nextRandom(uint32_t& s) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
}
float signedUnit(uint32_t& s) {
    // The low 24 bits fit a float exactly; dividing by half their maximum and taking off 1 maps 0
    // to -1 and 16777215 to 1.
    return static_cast<float>(nextRandom(s) & 0xFFFFFF) / 8388607.5f - 1.f;
}

}  // namespace

// ---- running -------------------------------------------------------------------------------------

namespace {

using Tween = Tweener::Tween;

void paintTargets(Tween& t, SceneObject& o) {
    auto add = [&](Component* w, Color c) {
        Color to = c;
        for (int i = 0; i < 4; ++i)
            if (t.parts[i]) part(to, i) = part(t.colorAsked, i);
        t.painted.push_back(Painted{Ref<Component>(w), c, to});
    };
    auto visitOne = [&](const SceneObject& s) {
        for (auto* img : s.getComponents<Image>()) add(img, img->color);
        for (auto* txt : s.getComponents<Text>()) add(txt, txt->color);
    };
    if (t.includeChildren)
        o.visit(visitOne);
    else
        visitOne(o);
}

void setColor(Component* w, const Color& c) {
    if (auto* img = dynamic_cast<Image*>(w))
        img->color = c;
    else if (auto* txt = dynamic_cast<Text*>(w))
        txt->color = c;
}

Vec3 current(const Tween& t, const Transform& tr) {
    switch (t.channel) {
        case Channel::Position:
            return t.local ? tr.localPosition() : tr.position();
        case Channel::Rotation:
            return t.local ? tr.localEulerAngles() : tr.eulerAngles();
        case Channel::Scale:
            return tr.localScale();
        default:
            return {};
    }
}

// Writes the whole vector, including axes that were not asked for. Those hold the value captured
// at begin, so other code that moves them during the tween is overwritten at each step.
void place(const Tween& t, Transform& tr, const Vec3& v) {
    switch (t.channel) {
        case Channel::Position:
            if (t.local)
                tr.setLocalPosition(v);
            else
                tr.setPosition(v);
            break;
        case Channel::Rotation:
            if (t.local)
                tr.setLocalRotation(Quat::euler(v));
            else
                tr.setRotation(Quat::euler(v));
            break;
        case Channel::Scale:
            tr.setLocalScale(v);
            break;
        default:
            break;
    }
}

// Shows the state at fraction p of the motion (0 start, 1 end; `end`: exactly an end of a pass).
// Returns what an update callback receives: a value tween's value, otherwise p.
float show(Tween& t, float p, bool end) {
    using K = Tweener::Kind;
    // At an end the stored value is used as it is, so neither rounding nor the easing's own end
    // value can leave it slightly off.
    if (t.kind == K::ValueTo)
        return end ? (p >= 1 ? t.valueTo : t.valueFrom) : lerp(t.valueFrom, t.valueTo, ease(t.ease, p));
    if (t.channel == Channel::Color) {
        float e = ease(t.ease, p);
        for (auto& w : t.painted)
            if (Component* c = w.widget.get())
                setColor(c, end ? (p >= 1 ? w.to : w.from) : Color::lerp(w.from, w.to, e));
        return p;
    }
    SceneObject* o = t.object.get();
    if (!o) return p;
    Vec3 v = t.from;
    if (isPunch(t.kind)) {
        // For a punch, to is an offset and not a goal, and its course comes from the punch easing
        // whatever was asked. At an end of a pass the object is back at from.
        if (!end) v = t.from + t.to * ease(EaseType::punch, p);
    } else if (isShake(t.kind)) {
        // The offset is drawn afresh at each step and shrinks as p grows: an amount of 2 reaches
        // at most 2 either way at p 0, and 0.5 at p 0.75.
        if (!end)
            for (int i = 0; i < 3; ++i) axis(v, i) += signedUnit(t.seed) * axis(t.to, i) * (1 - p);
    } else {
        v = end ? (p >= 1 ? t.to : t.from) : lerp3(t.from, t.to, ease(t.ease, p));
    }
    place(t, o->transform(), v);
    return p;
}

}  // namespace

void Tweener::begin(Tween& t) {
    t.begun = true;
    SceneObject& o = *t.object;
    if (t.channel == Channel::Color) {
        paintTargets(t, o);
    } else if (t.kind != Kind::ValueTo) {
        t.from = current(t, o.transform());
        Vec3 to = t.from;
        for (int i = 0; i < 3; ++i) {
            if (!t.axes[i]) continue;
            float s = axis(t.asked, i);
            switch (t.kind) {
                case Kind::MoveTo:
                case Kind::ScaleTo:
                    axis(to, i) = s;
                    break;
                case Kind::RotateTo:
                    // From 350 to 10 the difference of -340 wraps to 20, so the goal is 370 and
                    // the object turns 20 degrees forward instead of 340 back.
                    axis(to, i) = axis(t.from, i) + wrap180(s - axis(t.from, i));
                    break;
                case Kind::MoveBy:
                case Kind::RotateBy:
                    axis(to, i) += s;
                    break;
                case Kind::ScaleBy:
                    axis(to, i) *= s;
                    break;
                default:
                    break;
            }
        }
        // Punches and shakes keep their amount, with 0 on the axes not given.
        if (isPunch(t.kind) || isShake(t.kind))
            for (int i = 0; i < 3; ++i) axis(to, i) = t.axes[i] ? axis(t.asked, i) : 0;
        t.to = to;
    }
    if (t.channel == Channel::None) return;
    // Done after the start was captured, so the new tween goes on from wherever the old one had
    // brought the object. Tweens still in their delay have not begun and are spared.
    for (auto& other : tweens_)
        if (other.get() != &t && !other->dead && other->begun && other->channel == t.channel &&
            other->object.get() == &o)
            other->dead = true;
}

namespace {

// Runs a callable callback; a fault is reported naming the tween (the label is built only then).
template <class F>
void guarded(Engine& e, const Tween& t, const char* what, F&& f) {
    auto label = [&] { return std::string("tween ") + what + " on \"" + t.objectName + "\""; };
    try {
        f();
    } catch (const std::exception& ex) {
        e.reportFault(nullptr, label(), ex.what());
    } catch (...) {
        e.reportFault(nullptr, label(), "unknown fault");
    }
}

void deliver(Engine& e, Tween& t, Callback& cb, const Value& arg, const char* what) {
    // A completion callable takes no argument, so "oncompleteparams" reaches named operations
    // only.
    if (cb.done) return guarded(e, t, what, [&] { cb.done(); });
    if (cb.update) {
        float v = 0;
        valueToFloat(arg, v);
        return guarded(e, t, what, [&] { cb.update(v); });
    }
    if (cb.op.empty()) return;
    Object* target = cb.hasTarget ? cb.target.get() : static_cast<Object*>(t.object.get());
    if (!target) return;  // the receiver is gone: nothing to tell
    auto callOne = [&](Component* c) {
        const OpInfo* op = c->classInfo().op(cb.op);
        if (!op) return false;
        std::span<const Value> args;
        if (op->arity > 0) args = std::span<const Value>(&arg, 1);
        e.guard(c, cb.op, [&] { op->call(static_cast<Object*>(c), args); });
        return true;
    };
    // Delivered to an object, a callback is a message: no component has to answer it. A component
    // named as the receiver must have the operation.
    bool found = false;
    auto* component = dynamic_cast<Component*>(target);
    if (component) {
        found = callOne(component);
    } else if (auto* so = dynamic_cast<SceneObject*>(target)) {
        for (size_t i = 0; i < so->components().size(); ++i) callOne(so->components()[i].get());
        return;
    }
    if (!found && !cb.warned) {
        // One log line per callback, or a missing "onupdate" operation would be reported at every
        // step.
        cb.warned = true;
        Log::line(std::string("tween ") + kindName(t.kind) + " on \"" + t.objectName +
                  "\": no component has the " + what + " operation \"" + cb.op + "\"");
    }
}

}  // namespace

void Tweener::step(Engine& e, Tween& t, double dt) {
    if (t.delayLeft > 0) {
        t.delayLeft -= dt;
        if (t.delayLeft > kEps) return;
        // The part of the frame beyond the delay counts as motion: with 0.1 s left and a frame of
        // 0.25 s, delayLeft falls to -0.15 and 0.15 s go to the first pass.
        dt = std::max(0.0, -t.delayLeft);
        t.delayLeft = 0;
    }
    if (!t.begun) begin(t);
    t.elapsed += dt;
    if (t.duration > 0 && t.elapsed < t.duration - kEps) {
        float p = static_cast<float>(t.elapsed / t.duration);
        float reported = show(t, t.forward ? p : 1 - p, false);
        if (t.update.any()) deliver(e, t, t.update, Value(reported), "onupdate");
        return;
    }
    // The end of a pass: exactly on its end value.
    float reported = show(t, t.forward ? 1.f : 0.f, true);
    if (t.update.any()) deliver(e, t, t.update, Value(reported), "onupdate");
    // Marked before the callback, so isRunning is already false for this tween inside
    // "oncomplete".
    if (t.loop == LoopType::none) t.dead = true;
    // The "onupdate" call above may have destroyed the object, so the reference is tested again.
    if (t.object && t.complete.any()) deliver(e, t, t.complete, t.complete.param, "oncomplete");
    if (t.dead) return;
    // Time past the end is carried over: 1.1 s elapsed with a duration of 1 s starts the next pass
    // at 0.1 s. One step ends at most one pass, so a looping tween with duration 0 completes once
    // per frame.
    t.elapsed = t.duration > 0 ? std::max(0.0, t.elapsed - t.duration) : 0;
    if (t.loop == LoopType::pingPong) t.forward = !t.forward;
}

void Tweener::advance(Engine& e) {
    installedOn_ = &e;
    uint64_t frame = e.clock().frameCount;
    lastAdvanceFrame_ = frame;
    double scaled = e.clock().deltaTime, real = e.clock().unscaledDeltaTime;
    // Callbacks may add tweens (they start next frame) or stop any: walk by index, sweep after.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        // This reference survives a callback that adds a tween: the vector may reallocate, but it
        // holds pointers and the Tween itself stays put.
        Tween& t = *tweens_[i];
        if (t.dead || t.bornFrame == frame) continue;
        SceneObject* o = t.object.get();
        if (!o || !o->isLive()) {
            t.dead = true;
            continue;
        }
        step(e, t, t.realTime ? real : scaled);
    }
    std::erase_if(tweens_, [](const auto& t) { return t->dead; });
}

}  // namespace fo
