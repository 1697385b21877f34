/*
 * Turns a table of named arguments into a tween and keeps the list of tweens that other code can
 * stop or ask about. The public requests share one path: request checks the object, reads the
 * arguments through a Reader, fills a Tween and appends it to the single Tweener's list. A bad
 * optional argument costs a log line and leaves its default; a missing goal refuses the request
 * with id 0. Nothing moves here: advance steps the list later. Stopping only marks a tween dead
 * until advance sweeps it, so the queries pass over dead entries.
 */
#include "platform/tween/Tweener.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/TweenerInternal.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fo {

namespace {

// Tweens with the same channel on the same object replace each other when they begin, so this
// grouping decides what can run together. A fade and a colour tween share one; a move and a
// rotation do not. Value tweens get None, which begin leaves out of the replacing.
Channel channelOf(Tweener::Kind k) {
    using K = Tweener::Kind;
    switch (k) {
        case K::MoveTo:
        case K::MoveBy:
        case K::PunchPosition:
        case K::ShakePosition:
            return Channel::Position;
        case K::RotateTo:
        case K::RotateBy:
        case K::PunchRotation:
        case K::ShakeRotation:
            return Channel::Rotation;
        case K::ScaleTo:
        case K::ScaleBy:
        case K::PunchScale:
        case K::ShakeScale:
            return Channel::Scale;
        case K::ColorTo:
        case K::FadeTo:
            return Channel::Color;
        case K::ValueTo:
            return Channel::None;
    }
    return Channel::None;
}

// Reads the request's arguments, with one log line for each that cannot be used.
class Reader {
public:
    // The arguments are held by reference, so a Reader must not outlive the table it was given.
    // The second parameter is the prefix of its log lines.
    Reader(const TweenArgs& args, std::string where) : args_(args), where_(std::move(where)) {}

    const TweenArg* get(std::string_view key) const { return args_.find(key); }

    // Writes out only on success, so the caller can preset a default and ignore the result. A
    // missing key gives false silently, an unusable one gives false with a log line. Integers are
    // accepted as well as floats; a bool is not.
    bool number(std::string_view key, float& out) const {
        const TweenArg* a = get(key);
        if (!a) return false;
        float f;
        if (auto i = std::get_if<int>(&a->value))
            f = static_cast<float>(*i);
        else if (auto g = std::get_if<float>(&a->value))
            f = *g;
        else
            return complain(key, "should be a number");
        if (!std::isfinite(f)) return complain(key, "is not a finite number");
        out = f;
        return true;
    }
    bool flag(std::string_view key, bool& out) const {
        const TweenArg* a = get(key);
        if (!a) return false;
        if (auto b = std::get_if<bool>(&a->value))
            out = *b;
        else if (auto i = std::get_if<int>(&a->value))
            out = *i != 0;
        else
            return complain(key, "should be true or false");
        return true;
    }
    bool vector(std::string_view key, Vec3& out) const {
        const TweenArg* a = get(key);
        if (!a) return false;
        auto v = std::get_if<Vec3>(&a->value);
        if (!v) return complain(key, "should be a vector");
        if (!std::isfinite(v->x) || !std::isfinite(v->y) || !std::isfinite(v->z))
            return complain(key, "has a part that is not a finite number");
        out = *v;
        return true;
    }
    bool color(std::string_view key, Color& out) const {
        const TweenArg* a = get(key);
        if (!a) return false;
        auto c = std::get_if<Color>(&a->value);
        if (!c) return complain(key, "should be a colour");
        out = *c;
        return true;
    }
    EaseType ease() const {
        const TweenArg* a = get("easetype");
        EaseType e = EaseType::linear;
        if (!a) return e;
        if (auto s = std::get_if<std::string>(&a->value)) {
            if (!parseEase(*s, e)) Log::line(where_ + ": unknown easing \"" + *s + "\"; linear is used");
        } else if (auto i = std::get_if<int>(&a->value)) {
            if (*i >= 0 && *i < kEaseTypeCount)
                e = static_cast<EaseType>(*i);
            else
                Log::line(where_ + ": unknown easing number " + std::to_string(*i) + "; linear is used");
        } else {
            complain("easetype", "should be an easing name");
        }
        return e;
    }
    LoopType loop() const {
        const TweenArg* a = get("looptype");
        LoopType l = LoopType::none;
        if (!a) return l;
        if (auto s = std::get_if<std::string>(&a->value)) {
            if (!parseLoop(*s, l)) Log::line(where_ + ": unknown loop type \"" + *s + "\"; none is used");
        } else if (auto i = std::get_if<int>(&a->value)) {
            if (*i >= 0 && *i <= 2)
                l = static_cast<LoopType>(*i);
            else
                Log::line(where_ + ": unknown loop type number " + std::to_string(*i) + "; none is used");
        } else {
            complain("looptype", "should be none, loop or pingPong");
        }
        return l;
    }
    // The update flag selects which callable fits: a function of a float for "onupdate", one
    // without arguments for "oncomplete"; the wrong one is logged and dropped. An operation name
    // is accepted for both. With the key absent, any() is false on the result and step skips the
    // delivery.
    Callback callback(std::string_view key, std::string_view targetKey, bool update) const {
        Callback cb;
        if (const TweenArg* a = get(key)) {
            if (auto s = std::get_if<std::string>(&a->value))
                cb.op = *s;
            else if (auto d = std::get_if<TweenDone>(&a->value); d && !update)
                cb.done = *d;
            else if (auto u = std::get_if<TweenUpdate>(&a->value); u && update)
                cb.update = *u;
            else
                complain(key, update ? "should be an operation name or a function of a float"
                                     : "should be an operation name or a function");
        }
        if (const TweenArg* t = get(targetKey)) {
            if (auto r = std::get_if<Ref<Object>>(&t->value)) {
                cb.target = *r;
                // Set even if the reference is null, because deliver treats a named target that
                // has gone as nobody to tell. Without the flag that case would look like no target
                // given, and the tweened object would be called instead.
                cb.hasTarget = true;
            } else {
                complain(targetKey, "should be an object or a component");
            }
        }
        return cb;
    }
    Value param(std::string_view key) const {
        const TweenArg* a = get(key);
        if (!a) return {};
        return std::visit(
            [](const auto& v) -> Value {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_constructible_v<Value, T>)
                    return v;
                else
                    return {};
            },
            a->value);
    }
    void unknownKeys() const {
        // The comparison is exact, so a new argument must be added here in the lower case its
        // reader uses, and the array size raised with it. A known key that this kind of tween has
        // no use for, such as "alpha" on a move, passes without a log line.
        static constexpr std::array<std::string_view, 27> known{"position",
                                                                "rotation",
                                                                "scale",
                                                                "amount",
                                                                "x",
                                                                "y",
                                                                "z",
                                                                "color",
                                                                "r",
                                                                "g",
                                                                "b",
                                                                "a",
                                                                "alpha",
                                                                "from",
                                                                "to",
                                                                "time",
                                                                "delay",
                                                                "easetype",
                                                                "looptype",
                                                                "islocal",
                                                                "ignoretimescale",
                                                                "includechildren",
                                                                "oncomplete",
                                                                "oncompletetarget",
                                                                "oncompleteparams",
                                                                "onupdate",
                                                                "onupdatetarget"};
        for (const auto& a : args_.all())
            if (std::find(known.begin(), known.end(), a.key) == known.end())
                Log::line(where_ + ": argument \"" + a.key + "\" is not known; ignored");
    }
    bool complain(std::string_view key, const char* what) const {
        Log::line(where_ + ": argument \"" + std::string(key) + "\" " + what + "; ignored");
        return false;
    }
    const std::string& where() const { return where_; }

private:
    const TweenArgs& args_;
    std::string where_;
};

}  // namespace

Tweener& Tweener::get() {
    static Tweener t;
    return t;
}

// Defined here because the header only declares Tween: destroying the list of unique_ptr needs the
// full type from TweenerInternal.h.
Tweener::~Tweener() = default;

void Tweener::install(Engine& engine) {
    Tweener& t = get();
    // Removing first keeps the tweener from being registered twice when install is called again;
    // two entries could step each tween twice a frame.
    engine.removeSystem(&t);
    engine.addSystem(&t);
    t.installedOn_ = &engine;
    t.lastAdvanceFrame_ = engine.clock().frameCount;
}

void Tweener::ensureDriven(Engine& e) {
    // Reached by each accepted request, so tweens are stepped even if nobody called install for
    // this engine.
    if (!e.hasSystem(this)) install(e);
}

TweenId Tweener::moveTo(TweenTarget t, const TweenArgs& a) {
    return request(Kind::MoveTo, t, a);
}
TweenId Tweener::moveBy(TweenTarget t, const TweenArgs& a) {
    return request(Kind::MoveBy, t, a);
}
TweenId Tweener::rotateTo(TweenTarget t, const TweenArgs& a) {
    return request(Kind::RotateTo, t, a);
}
TweenId Tweener::rotateBy(TweenTarget t, const TweenArgs& a) {
    return request(Kind::RotateBy, t, a);
}
TweenId Tweener::scaleTo(TweenTarget t, const TweenArgs& a) {
    return request(Kind::ScaleTo, t, a);
}
TweenId Tweener::scaleBy(TweenTarget t, const TweenArgs& a) {
    return request(Kind::ScaleBy, t, a);
}
TweenId Tweener::colorTo(TweenTarget t, const TweenArgs& a) {
    return request(Kind::ColorTo, t, a);
}
TweenId Tweener::fadeTo(TweenTarget t, const TweenArgs& a) {
    return request(Kind::FadeTo, t, a);
}
TweenId Tweener::punchPosition(TweenTarget t, const TweenArgs& a) {
    return request(Kind::PunchPosition, t, a);
}
TweenId Tweener::punchRotation(TweenTarget t, const TweenArgs& a) {
    return request(Kind::PunchRotation, t, a);
}
TweenId Tweener::punchScale(TweenTarget t, const TweenArgs& a) {
    return request(Kind::PunchScale, t, a);
}
TweenId Tweener::shakePosition(TweenTarget t, const TweenArgs& a) {
    return request(Kind::ShakePosition, t, a);
}
TweenId Tweener::shakeRotation(TweenTarget t, const TweenArgs& a) {
    return request(Kind::ShakeRotation, t, a);
}
TweenId Tweener::shakeScale(TweenTarget t, const TweenArgs& a) {
    return request(Kind::ShakeScale, t, a);
}
TweenId Tweener::valueTo(TweenTarget t, const TweenArgs& a) {
    return request(Kind::ValueTo, t, a);
}

// Refuses with 0 before touching the shared list: object gone, object not live, or no usable goal
// for this kind. The remaining arguments have defaults and cannot refuse.
TweenId Tweener::request(Kind kind, TweenTarget target, const TweenArgs& args) {
    SceneObject* o = target.object;
    if (!o || o->destroyed()) {
        Log::line(std::string("tween ") + kindName(kind) + " on a missing object; nothing happens");
        return 0;
    }
    Reader in(args, std::string("tween ") + kindName(kind) + " on \"" + o->name + "\"");
    if (!o->isLive()) {
        Log::line(in.where() + ": the object is not active; nothing happens");
        return 0;
    }
    in.unknownKeys();

    auto t = std::make_unique<Tween>();
    t->kind = kind;
    t->channel = channelOf(kind);
    t->object = Ref<SceneObject>(o);
    t->objectName = o->name;

    // The axes (or colour parts) asked for.
    const char* vectorKey = kind == Kind::MoveTo     ? "position"
                            : kind == Kind::RotateTo ? "rotation"
                            : kind == Kind::ScaleTo  ? "scale"
                                                     : "amount";
    if (kind == Kind::ColorTo) {
        // The whole colour is read first and single parts override it. With "color" (1, 0, 0, 1)
        // and "a" 0.5 the goal is (1, 0, 0, 0.5). With "a" alone only parts[3] is set, and
        // paintTargets leaves red, green and blue at each widget's own values.
        if (in.color("color", t->colorAsked)) t->parts = {true, true, true, true};
        static constexpr std::array<const char*, 4> names{"r", "g", "b", "a"};
        for (int i = 0; i < 4; ++i)
            if (in.number(names[i], part(t->colorAsked, i))) t->parts[i] = true;
        if (!std::any_of(t->parts.begin(), t->parts.end(), [](bool b) { return b; })) {
            Log::line(in.where() + ": no \"color\" or \"r\", \"g\", \"b\", \"a\" given; nothing happens");
            return 0;
        }
    } else if (kind == Kind::FadeTo) {
        if (!in.number("alpha", t->colorAsked.a) && !in.number("amount", t->colorAsked.a)) {
            Log::line(in.where() + ": no \"alpha\" given; nothing happens");
            return 0;
        }
        // From here on a fade is a colour tween that touches alpha alone.
        t->parts = {false, false, false, true};
    } else if (kind == Kind::ValueTo) {
        // Both are read before either is judged, so two bad arguments give two log lines.
        bool hasFrom = in.number("from", t->valueFrom), hasTo = in.number("to", t->valueTo);
        if (!hasFrom || !hasTo) {
            Log::line(in.where() + ": a value tween needs \"from\" and \"to\"; nothing happens");
            return 0;
        }
    } else {
        // Same order as for colours: "position" (1, 2, 3) with "x" 5 asks for (5, 2, 3). An axis
        // left false keeps the start value that begin captures, or gets no offset in a punch or
        // shake.
        if (in.vector(vectorKey, t->asked)) t->axes = {true, true, true};
        static constexpr std::array<const char*, 3> names{"x", "y", "z"};
        for (int i = 0; i < 3; ++i)
            if (in.number(names[i], axis(t->asked, i))) t->axes[i] = true;
        if (!t->axes[0] && !t->axes[1] && !t->axes[2]) {
            Log::line(in.where() + ": no \"" + vectorKey +
                      "\" or \"x\", \"y\", \"z\" given; nothing happens");
            return 0;
        }
    }

    float time = 1, delay = 0;
    in.number("time", time);
    in.number("delay", delay);
    if (time < 0 || delay < 0) Log::line(in.where() + ": a negative time or delay counts as 0");
    // A duration of 0 is valid: the tween then reaches its end on its first step after the delay.
    t->duration = std::max(0.f, time);
    t->delayLeft = std::max(0.f, delay);
    t->ease = in.ease();
    t->loop = in.loop();
    in.flag("islocal", t->local);
    in.flag("ignoretimescale", t->realTime);
    in.flag("includechildren", t->includeChildren);
    t->complete = in.callback("oncomplete", "oncompletetarget", false);
    t->complete.param = in.param("oncompleteparams");
    t->update = in.callback("onupdate", "onupdatetarget", true);

    Tweener& self = get();
    Engine& e = Engine::get();
    // The checks are over at this point, so a refused request uses up no id and does not register
    // the tweener.
    self.ensureDriven(e);
    t->id = self.nextId_++;
    // The state of the shake's random generator must not be 0, since shifts and xors would keep it
    // there, so the lowest bit is forced on. The multiplier sets neighbouring ids far apart: id 1
    // gives 2654435761, id 2 wraps round 32 bits to 1013904226 and becomes 1013904227.
    t->seed = static_cast<uint32_t>(t->id * 2654435761u) | 1u;
    t->bornFrame = e.clock().frameCount;
    TweenId id = t->id;
    self.tweens_.push_back(std::move(t));
    return id;
}

void Tweener::stop(TweenTarget target) {
    // A null target has to return early: the reference of a tween whose object is gone can also
    // read as null and would match.
    if (!target.object) return;
    // Marking instead of erasing lets a callback call this while advance is walking the list.
    for (auto& t : get().tweens_)
        if (t->object.get() == target.object) t->dead = true;
}

void Tweener::stop(TweenId id) {
    for (auto& t : get().tweens_)
        if (t->id == id) t->dead = true;
}

bool Tweener::isTweening(TweenTarget target) {
    if (!target.object) return false;
    // A tween still waiting out its delay counts too, since only the dead mark and the object are
    // looked at.
    for (auto& t : get().tweens_)
        if (!t->dead && t->object.get() == target.object) return true;
    return false;
}

bool Tweener::isRunning(TweenId id) {
    for (auto& t : get().tweens_)
        if (t->id == id) return !t->dead && t->object;
    return false;
}

size_t Tweener::count() const {
    return static_cast<size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->dead && t->object; }));
}

void Tweener::sceneUnloading(Engine&, Scene& scene) {
    // Scenes are compared by address, so tweens on objects of other scenes go on. The marked
    // entries stay in the list until the next advance sweeps them.
    for (auto& t : tweens_)
        if (SceneObject* o = t->object.get(); o && &o->scene() == &scene) t->dead = true;
}

}  // namespace fo
