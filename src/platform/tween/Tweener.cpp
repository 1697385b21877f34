/*
 * Runs tweens from request to end. request checks the target and arguments and adds a Tween to the
 * shared list tweens_; advance then steps each live one once a frame. step counts down the delay,
 * lets begin read the start state, has show write the current state and uses deliver to tell the
 * callbacks. Ending a tween just sets its dead flag, and the list is cleared of dead ones at the
 * end of advance, because callbacks may start or stop tweens while the list is being walked.
 */
#include "platform/tween/Tweener.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fo {

namespace {

constexpr double kEps = 1e-6;  // seconds; absorbs the rounding of summed frame lengths

// The property a tween writes. begin lets one running tween per object hold a channel; None takes
// no part in that.
enum class Channel { Position, Rotation, Scale, Color, None };

// One callback as requested: an operation name, a callable without arguments or a callable taking
// a float. Reader::callback fills at most one of the three. A target alone does not make it count
// as present in any().
struct Callback {
    std::string op;
    Ref<Object> target;
    // Tells a target that was not given from one that has since gone: the first means the tween's
    // own object, the second means nobody is told.
    bool hasTarget = false;
    Value param;
    TweenDone done;
    TweenUpdate update;
    bool warned = false;
    bool any() const { return !op.empty() || done || update; }
};

// Start and end colours are kept per widget, so widgets of different colours can fade together and
// keep their own tints.
struct Painted {
    Ref<Component> widget;
    Color from, to;
};

const char* kindName(Tweener::Kind k) {
    // Indexed by the number of the kind, so a new kind needs its name at the same position.
    static constexpr std::array<const char*, 15> names{
        "moveTo",     "moveBy",        "rotateTo",      "rotateBy",      "scaleTo",
        "scaleBy",    "colorTo",       "fadeTo",        "punchPosition", "punchRotation",
        "punchScale", "shakePosition", "shakeRotation", "shakeScale",    "valueTo"};
    return names[static_cast<size_t>(k)];
}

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

bool isPunch(Tweener::Kind k) {
    return k == Tweener::Kind::PunchPosition || k == Tweener::Kind::PunchRotation ||
           k == Tweener::Kind::PunchScale;
}
bool isShake(Tweener::Kind k) {
    return k == Tweener::Kind::ShakePosition || k == Tweener::Kind::ShakeRotation ||
           k == Tweener::Kind::ShakeScale;
}

// Gives a reference, so that loops over 0..2 can write the axis as well as read it. An index other
// than 0 or 1 means z.
float& axis(Vec3& v, int i) {
    return i == 0 ? v.x : i == 1 ? v.y : v.z;
}
float& part(Color& c, int i) {
    return i == 0 ? c.r : i == 1 ? c.g : i == 2 ? c.b : c.a;
}

// Does not clamp t, so curves that overshoot carry the value past b or before a.
Vec3 lerp3(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * t;
}

// Brings an angle into -180 < d <= 180. fmod keeps the sign, hence the two corrections: 350
// becomes -10, -190 becomes 170 and -180 becomes 180.
float wrap180(float d) {
    d = std::fmod(d, 360.f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

// Reads the request's arguments, with one log line for each that cannot be used.
class Reader {
public:
    // Keeps a reference to the arguments, so it must not outlive them; request uses it as a local.
    Reader(const TweenArgs& args, std::string where) : args_(args), where_(std::move(where)) {}

    const TweenArg* get(std::string_view key) const { return args_.find(key); }

    // Writes out only on success, so callers put their default there beforehand. False covers both
    // a missing argument and an unusable one, but just the second is logged. Whole numbers are
    // accepted, booleans are not.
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
    // Accepts a whole number too, where anything but 0 is true. As in number, out keeps its
    // default otherwise.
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
        // One bad part rejects the whole vector, so no half-read value gets into a tween.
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
            // parseEase leaves e alone when it fails, so linear stands.
            if (!parseEase(*s, e)) Log::line(where_ + ": unknown easing \"" + *s + "\"; linear is used");
        } else if (auto i = std::get_if<int>(&a->value)) {
            // The range is checked before the cast because ease and easeName work from the enum's
            // number.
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
            // 0, 1 and 2 are none, loop and pingPong in the order of LoopType; a new loop kind
            // needs this bound raised.
            if (*i >= 0 && *i <= 2)
                l = static_cast<LoopType>(*i);
            else
                Log::line(where_ + ": unknown loop type number " + std::to_string(*i) + "; none is used");
        } else {
            complain("looptype", "should be none, loop or pingPong");
        }
        return l;
    }
    // update says which callable fits: one taking a float for progress, one without arguments for
    // completion. The wrong sort is reported and dropped, and the tween still runs without it. An
    // operation name fits both.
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
                cb.hasTarget = true;
            } else {
                complain(targetKey, "should be an object or a component");
            }
        }
        return cb;
    }
    // Picks the conversion by the type held in the variant. A type that Value cannot be built
    // from, or a missing argument, gives an empty Value.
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
    // Catches misspelt keys, which would otherwise be passed over in silence. Argument keys arrive
    // in lower case, so the entries here must be lower case too. A new argument has to be added to
    // this list, or using it logs a line.
    void unknownKeys() const {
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
    // Returns false so that a reading method can log and fail in one statement.
    bool complain(std::string_view key, const char* what) const {
        Log::line(where_ + ": argument \"" + std::string(key) + "\" " + what + "; ignored");
        return false;
    }
    const std::string& where() const { return where_; }

private:
    const TweenArgs& args_;
    std::string where_;
};

// A xorshift generator: the state is also the result. It must not start at 0, since shifting and
// xoring 0 gives 0 for good.
uint32_t nextRandom(uint32_t& s) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
}
// Takes the low 24 bits, 0..16777215, and scales them to -1..1: 0 gives -1 and 16777215 gives
// 16777215 / 8388607.5 - 1 = 1.
float signedUnit(uint32_t& s) {
    return static_cast<float>(nextRandom(s) & 0xFFFFFF) / 8388607.5f - 1.f;
}

}  // namespace

// One requested tween. The first part is fixed by request, from and to or painted are filled by
// begin, and the clocks and flags change as step runs it.
struct Tweener::Tween {
    TweenId id = 0;
    Kind kind = Kind::MoveTo;
    Channel channel = Channel::None;
    Ref<SceneObject> object;
    // A copy of the name, so that log lines can still name the object after it has gone.
    std::string objectName;
    float duration = 1;
    // Both clocks are doubles because they add up many small frame lengths.
    double delayLeft = 0;
    double elapsed = 0;
    EaseType ease = EaseType::linear;
    LoopType loop = LoopType::none;
    bool local = false;
    bool realTime = false;
    bool includeChildren = true;
    // The frame of the request. advance skips the tween in that frame, so it is not charged for
    // time that passed before it existed.
    uint64_t bornFrame = 0;
    bool begun = false;
    // The direction of the current pass; pingPong flips it after each pass.
    bool forward = true;
    // Set from many places and acted on later: a dead tween is skipped at once but stays in the
    // list until the sweep in advance.
    bool dead = false;
    // What was asked: the axes or colour parts given, and their values.
    Vec3 asked;
    // Marks the axes the caller gave, since 0 is a valid value and cannot mean absent.
    std::array<bool, 3> axes{};
    Color colorAsked;
    std::array<bool, 4> parts{};
    float valueFrom = 0, valueTo = 0;
    // Resolved when the tween begins.
    Vec3 from, to;
    // Used by colour and fade tweens in place of from and to.
    std::vector<Painted> painted;
    uint32_t seed = 1;
    Callback complete, update;
};

Tweener& Tweener::get() {
    static Tweener t;
    return t;
}

// Placed after Tween is defined, because the list owns its tweens through unique_ptr and deleting
// one needs the complete type.
Tweener::~Tweener() = default;

// Removes itself before adding, so a repeated call does not register it twice and run every tween
// at double speed.
void Tweener::install(Engine& engine) {
    Tweener& t = get();
    engine.removeSystem(&t);
    engine.addSystem(&t);
    t.installedOn_ = &engine;
    t.lastAdvanceFrame_ = engine.clock().frameCount;
}

// Run on each accepted request, so tweens get driven even if install was not called for the
// current engine.
void Tweener::ensureDriven(Engine& e) {
    if (!e.hasSystem(this)) install(e);
}

// This and the following named calls differ just in the kind they pass; the checks and the
// returned id are those of request.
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

// Validates everything first and adds the tween last, so a refused request leaves the list
// untouched and returns 0. The object itself is not changed here: its start state is read by
// begin, in a later frame and after the delay.
TweenId Tweener::request(Kind kind, TweenTarget target, const TweenArgs& args) {
    SceneObject* o = target.object;
    if (!o || o->destroyed()) {
        Log::line(std::string("tween ") + kindName(kind) + " on a missing object; nothing happens");
        return 0;
    }
    Reader in(args, std::string("tween ") + kindName(kind) + " on \"" + o->name + "\"");
    // advance ends tweens whose object is not live, so one started here would be dropped before it
    // moved.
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
        // The whole colour comes first and single parts override it: "color" with "a" = 0 takes r,
        // g and b from the colour and 0 for alpha. Parts given alone leave the others as each
        // widget has them.
        if (in.color("color", t->colorAsked)) t->parts = {true, true, true, true};
        static constexpr std::array<const char*, 4> names{"r", "g", "b", "a"};
        for (int i = 0; i < 4; ++i)
            if (in.number(names[i], part(t->colorAsked, i))) t->parts[i] = true;
        if (!std::any_of(t->parts.begin(), t->parts.end(), [](bool b) { return b; })) {
            Log::line(in.where() + ": no \"color\" or \"r\", \"g\", \"b\", \"a\" given; nothing happens");
            return 0;
        }
    } else if (kind == Kind::FadeTo) {
        // "amount" is read just when "alpha" is missing or unusable.
        if (!in.number("alpha", t->colorAsked.a) && !in.number("amount", t->colorAsked.a)) {
            Log::line(in.where() + ": no \"alpha\" given; nothing happens");
            return 0;
        }
        // Marks alpha alone, so the unset r, g and b of colorAsked are not used.
        t->parts = {false, false, false, true};
    } else if (kind == Kind::ValueTo) {
        // Both are read before the test, so two bad values give two log lines instead of one.
        bool hasFrom = in.number("from", t->valueFrom), hasTo = in.number("to", t->valueTo);
        if (!hasFrom || !hasTo) {
            Log::line(in.where() + ": a value tween needs \"from\" and \"to\"; nothing happens");
            return 0;
        }
    } else {
        // Single axes override the vector: "position" (1, 2, 3) with "y" 5 gives (1, 5, 3), while
        // "x" alone marks one axis and begin keeps the other two where they are.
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
    // A duration of 0 is allowed: step then goes straight to the end state.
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
    // Done before the tween joins the list, so something is there to advance it.
    self.ensureDriven(e);
    t->id = self.nextId_++;
    // Taken from the id, so a given id yields the same random sequence. The lowest bit is set
    // because nextRandom cannot leave 0.
    t->seed = static_cast<uint32_t>(t->id * 2654435761u) | 1u;
    t->bornFrame = e.clock().frameCount;
    TweenId id = t->id;
    // The list holds pointers, so growing it does not move the tweens themselves. That matters
    // when a callback makes a request while step still holds a reference to its tween.
    self.tweens_.push_back(std::move(t));
    return id;
}

// Stops every tween of the object, those still in their delay included. Marking instead of erasing
// keeps this usable from a callback in the middle of advance. The object stays where it is and the
// completion callback is not called from here.
void Tweener::stop(TweenTarget target) {
    if (!target.object) return;
    for (auto& t : get().tweens_)
        if (t->object.get() == target.object) t->dead = true;
}

// An id that is no longer in the list changes nothing, so a stale id may be passed.
void Tweener::stop(TweenId id) {
    for (auto& t : get().tweens_)
        if (t->id == id) t->dead = true;
}

// A tween still waiting out its delay counts as well.
bool Tweener::isTweening(TweenTarget target) {
    if (!target.object) return false;
    for (auto& t : get().tweens_)
        if (!t->dead && t->object.get() == target.object) return true;
    return false;
}

// False for a tween that was stopped, has finished, was already swept away or has lost its object.
bool Tweener::isRunning(TweenId id) {
    for (auto& t : get().tweens_)
        if (t->id == id) return !t->dead && t->object;
    return false;
}

// Leaves out dead tweens that still wait for the sweep, so the result can be smaller than the
// list.
size_t Tweener::count() const {
    return static_cast<size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->dead && t->object; }));
}

// Ends the tweens of the scene's objects before advance can touch them again; tweens in other
// scenes go on.
void Tweener::sceneUnloading(Engine&, Scene& scene) {
    for (auto& t : tweens_)
        if (SceneObject* o = t->object.get(); o && &o->scene() == &scene) t->dead = true;
}

// ---- running -------------------------------------------------------------------------------------

namespace {

using Tween = Tweener::Tween;

// Builds the end colour from the widget's own by replacing the parts asked for: a fade to 0 on a
// text of (1, 0, 0, 1) ends at (1, 0, 0, 0). The start colours are read here, once, when the tween
// begins.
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

// Null and components of other types fall through both casts and are left alone.
void setColor(Component* w, const Color& c) {
    if (auto* img = dynamic_cast<Image*>(w))
        img->color = c;
    else if (auto* txt = dynamic_cast<Text*>(w))
        txt->color = c;
}

// Reads the property in the space that place later writes it in; the two must match, or the object
// jumps on the first frame. Scale is local whatever the flag says.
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

// Writes all three axes at once, so while a tween runs, an axis it was not asked about is held at
// its start value.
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
    // At an end the stored value is returned as it is, without easing or interpolation, so the
    // last report is exactly "to" or "from" with no rounding.
    if (t.kind == K::ValueTo)
        return end ? (p >= 1 ? t.valueTo : t.valueFrom) : lerp(t.valueFrom, t.valueTo, ease(t.ease, p));
    if (t.channel == Channel::Color) {
        // Worked out once because the widgets share the same progress.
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
        // Punches use their own curve and ignore the requested easing. At an end v is still the
        // start value, which brings the object back precisely.
        if (!end) v = t.from + t.to * ease(EaseType::punch, p);
    } else if (isShake(t.kind)) {
        // Each frame draws a new offset from the start value, not from the last position, so the
        // shaking does not drift. The factor 1 - p shrinks it: an amount of 10 at p = 0.75 moves
        // the axis by at most 2.5 either way.
        if (!end)
            for (int i = 0; i < 3; ++i) axis(v, i) += signedUnit(t.seed) * axis(t.to, i) * (1 - p);
    } else {
        v = end ? (p >= 1 ? t.to : t.from) : lerp3(t.from, t.to, ease(t.ease, p));
    }
    place(t, o->transform(), v);
    // Progress is reported before easing, unlike a value tween's result.
    return p;
}

}  // namespace

// Called by step when the delay is over. Reading the start here and not in request means that
// whatever moved the object during the delay is taken into account.
void Tweener::begin(Tween& t) {
    t.begun = true;
    // advance has just checked that the object exists, so the reference can be taken without a
    // test.
    SceneObject& o = *t.object;
    if (t.channel == Channel::Color) {
        paintTargets(t, o);
    } else if (t.kind != Kind::ValueTo) {
        t.from = current(t, o.transform());
        // Starting from the current value makes the end equal the start on axes that were not
        // asked for.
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
                    // Turns the short way round: from 350 to 10 the difference -340 wraps to 20,
                    // so the end is 370 and the object turns 20 degrees forward instead of 340
                    // back.
                    axis(to, i) = axis(t.from, i) + wrap180(s - axis(t.from, i));
                    break;
                case Kind::MoveBy:
                case Kind::RotateBy:
                    axis(to, i) += s;
                    break;
                case Kind::ScaleBy:
                    // Multiplies the current scale: 2 with a factor of 1.5 ends at 3.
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
    // Value tweens write nothing to the object, so any number may run side by side.
    if (t.channel == Channel::None) return;
    // The tween that begins last takes over the channel, and the earlier ones end without a
    // completion callback. Those still in their delay are spared; when their time comes they take
    // over in turn. Two moves on one object would otherwise overwrite each other every frame.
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
    // Catches whatever the callable throws, so one bad callback does not keep the remaining tweens
    // from being stepped in this frame.
    try {
        f();
    } catch (const std::exception& ex) {
        e.reportFault(nullptr, label(), ex.what());
    } catch (...) {
        e.reportFault(nullptr, label(), "unknown fault");
    }
}

// Tries the callables first, then the named operation. The tween and its callback stay valid
// throughout, even if the call stops the tween, because erasing waits for the sweep in advance.
void deliver(Engine& e, Tween& t, Callback& cb, const Value& arg, const char* what) {
    if (cb.done) return guarded(e, t, what, [&] { cb.done(); });
    if (cb.update) {
        float v = 0;
        valueToFloat(arg, v);
        return guarded(e, t, what, [&] { cb.update(v); });
    }
    if (cb.op.empty()) return;
    // Without an explicit target the message goes to the tween's own object.
    Object* target = cb.hasTarget ? cb.target.get() : static_cast<Object*>(t.object.get());
    if (!target) return;  // the receiver is gone: nothing to tell
    auto callOne = [&](Component* c) {
        const OpInfo* op = c->classInfo().op(cb.op);
        if (!op) return false;
        std::span<const Value> args;
        // An operation that takes no parameters is called with none, so the same callback can name
        // either sort.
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
        // The size is read again on each round and the walk is by index, because an operation may
        // add or remove components.
        for (size_t i = 0; i < so->components().size(); ++i) callOne(so->components()[i].get());
        return;
    }
    if (!found && !cb.warned) {
        // Logged once per callback; an update callback would otherwise repeat the line every
        // frame.
        cb.warned = true;
        Log::line(std::string("tween ") + kindName(t.kind) + " on \"" + t.objectName +
                  "\": no component has the " + what + " operation \"" + cb.op + "\"");
    }
}

}  // namespace

// Moves one tween on by dt seconds: first through its delay, then through the current pass. At
// most one pass ends per call.
void Tweener::step(Engine& e, Tween& t, double dt) {
    if (t.delayLeft > 0) {
        t.delayLeft -= dt;
        if (t.delayLeft > kEps) return;
        // Time beyond the delay goes to the motion: 0.05 s left and a frame of 0.08 s start it
        // 0.03 s in. A remainder within kEps counts as over and gives 0.
        dt = std::max(0.0, -t.delayLeft);
        t.delayLeft = 0;
    }
    if (!t.begun) begin(t);
    t.elapsed += dt;
    // The tolerance lets ten frames of 0.1 s finish a 1 s tween although their sum falls just
    // short of 1. A duration of 0 skips this branch and ends the pass at once.
    if (t.duration > 0 && t.elapsed < t.duration - kEps) {
        float p = static_cast<float>(t.elapsed / t.duration);
        // A backward pass runs the same curve from its end: at p = 0.25 it shows 0.75.
        float reported = show(t, t.forward ? p : 1 - p, false);
        if (t.update.any()) deliver(e, t, t.update, Value(reported), "onupdate");
        return;
    }
    // The end of a pass: exactly on its end value.
    float reported = show(t, t.forward ? 1.f : 0.f, true);
    // The update callback gets the end value too, and gets it before completion is announced.
    if (t.update.any()) deliver(e, t, t.update, Value(reported), "onupdate");
    // Marked before the completion callback, so that code called from there already sees the tween
    // as not running.
    if (t.loop == LoopType::none) t.dead = true;
    // The object is tested again because the update callback may have destroyed it. A looping
    // tween comes here at the end of every pass.
    if (t.object && t.complete.any()) deliver(e, t, t.complete, t.complete.param, "oncomplete");
    if (t.dead) return;
    // Time past the end carries over to keep loops in rhythm: 1.03 s into a 1 s pass leaves 0.03
    // s. After a very long frame the surplus is worked off one pass per frame. max covers a pass
    // that ended up to kEps early.
    t.elapsed = t.duration > 0 ? std::max(0.0, t.elapsed - t.duration) : 0;
    if (t.loop == LoopType::pingPong) t.forward = !t.forward;
}

// The per-frame entry point. It steps the tweens in the order they were requested, and each gets
// its time from the clock it asked for.
void Tweener::advance(Engine& e) {
    installedOn_ = &e;
    uint64_t frame = e.clock().frameCount;
    lastAdvanceFrame_ = frame;
    double scaled = e.clock().deltaTime, real = e.clock().unscaledDeltaTime;
    // Callbacks may add tweens (they start next frame) or stop any: walk by index, sweep after.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        // This reference survives additions to the list during step, since the list stores
        // pointers.
        Tween& t = *tweens_[i];
        if (t.dead || t.bornFrame == frame) continue;
        // A tween whose object is gone or no longer live is ended, not paused, so making the
        // object live again does not resume it.
        SceneObject* o = t.object.get();
        if (!o || !o->isLive()) {
            t.dead = true;
            continue;
        }
        step(e, t, t.realTime ? real : scaled);
    }
    // The one place where tweens leave the list, after the walk, when no reference to them is in
    // use.
    std::erase_if(tweens_, [](const auto& t) { return t->dead; });
}

}  // namespace fo
