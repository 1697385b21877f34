/*
 * Runs a state machine that keeps time only: transitions test named parameters and lead from one
 * timed state to another. Each onUpdate() looks for a transition unless a blend is under way, then
 * moves the playheads on. A transition with a duration sets next_ and lets both states run side by
 * side until the blend is over, when enter() makes the next one current; one without goes straight
 * to enter(). resolved() turns names into indexes and must run before canFire() and fire() read
 * resolved_. Setting a parameter moves nothing by itself; the next update acts on it. Faults that
 * would recur frame after frame are logged once through reportOnce().
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace fo {

namespace {
const char* typeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}
}  // namespace

// The key, not the text, decides what counts as a repeat, and each animator keeps its own list.
// The list is changed from const methods, since getters report through here too.
void Animator::reportOnce(const std::string& key, const std::string& line) const {
    if (std::find(reported_.begin(), reported_.end(), key) != reported_.end()) return;
    reported_.push_back(key);
    Log::line("Animator on \"" + name() + "\": " + line);
}

// ---- set-up -------------------------------------------------------------------------------------

void Animator::addParameter(std::string_view name, AnimatorParameterType type, float initial) {
    if (name.empty() || hasParameter(name)) {
        Log::line("Animator: parameter \"" + std::string(name) + "\" is empty or already there");
        return;
    }
    parameters.push_back({.name = std::string(name), .type = type, .value = initial});
}

void Animator::addState(std::string_view name, float length, bool loop) {
    // The finite test also catches NaN, which would slip past length <= 0. A refused duplicate
    // leaves the first state untouched.
    if (name.empty() || stateIndex(name) >= 0 || !std::isfinite(length) || length <= 0) {
        Log::line("Animator: state \"" + std::string(name) + "\" (length " + std::to_string(length) +
                  ") is unnamed, already there or has no length");
        return;
    }
    states.push_back({.name = std::string(name), .length = length, .loop = loop});
}

AnimatorTransition& Animator::addTransition(std::string_view from, std::string_view to, float duration) {
    // Neither state has to exist yet, as names are looked up later by resolved(). An empty from
    // means the transition can start from whichever state is current.
    transitions.push_back({.from = std::string(from), .to = std::string(to), .duration = duration});
    // The reference points into the vector, so finish setting the transition up before adding
    // another, which may move them all.
    return transitions.back();
}

void Animator::addTriggerTransition(std::string_view from, std::string_view to, std::string_view trigger,
                                    float duration) {
    addTransition(from, to, duration).conditions.push_back({.parameter = std::string(trigger)});
}

// ---- parameters ---------------------------------------------------------------------------------

AnimatorParameter* Animator::param(std::string_view name, AnimatorParameterType type, bool forWrite) const {
    for (auto& p : parameters) {
        if (p.name != name) continue;
        // One const lookup serves getters and setters, hence the cast; the setters that write
        // through the result are not const themselves.
        if (p.type == type) return const_cast<AnimatorParameter*>(&p);
        // The search ends at the first parameter with this name even if its type is wrong, and the
        // caller gets null just as for a missing one.
        reportOnce("type:" + p.name,
                   "parameter \"" + p.name + "\" is a " + typeName(p.type) + ", not a " + typeName(type));
        return nullptr;
    }
    // Reading and setting share one key, so the single log line names whichever came first.
    reportOnce("name:" + std::string(name),
               std::string("no parameter \"") + std::string(name) + "\" to " + (forWrite ? "set" : "read"));
    return nullptr;
}

int Animator::parameterIndex(std::string_view name) const {
    for (size_t i = parameters.size(); i-- > 0;)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

void Animator::setFloatAt(int index, float value) {
    // Bad indexes, including the -1 that parameterIndex() gives for an unknown name, and
    // non-finite values are ignored without a log line. An index is good only while the parameter
    // list keeps its order.
    if (index < 0 || index >= static_cast<int>(parameters.size()) || !std::isfinite(value)) return;
    AnimatorParameter& p = parameters[static_cast<size_t>(index)];
    if (p.type == AnimatorParameterType::Float) p.value = value;
}

bool Animator::hasParameter(std::string_view name) const {
    return std::any_of(parameters.begin(), parameters.end(), [&](auto& p) { return p.name == name; });
}

void Animator::setTrigger(std::string_view name) {
    // The 1 stays until a transition that tests this trigger fires or resetTrigger() is called, so
    // a trigger set during a blend is still there when the blend ends.
    if (auto p = param(name, AnimatorParameterType::Trigger, true)) p->value = 1;
}
void Animator::resetTrigger(std::string_view name) {
    if (auto p = param(name, AnimatorParameterType::Trigger, true)) p->value = 0;
}
void Animator::setBool(std::string_view name, bool value) {
    if (auto p = param(name, AnimatorParameterType::Bool, true)) p->value = value ? 1.f : 0.f;
}
void Animator::setInteger(std::string_view name, int value) {
    // All parameter types share one float value, so whole numbers beyond 16777216 may be rounded.
    if (auto p = param(name, AnimatorParameterType::Int, true)) p->value = static_cast<float>(value);
}

void Animator::setFloat(std::string_view name, float value) {
    if (!std::isfinite(value)) {
        Log::line("Animator on \"" + this->name() + "\": " + std::string(name) +
                  " cannot be set to a non-number");
        return;
    }
    if (auto p = param(name, AnimatorParameterType::Float, true)) p->value = value;
}

void Animator::setFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    // Each damped step starts from the stored value, so a single NaN let in here would stay for
    // good.
    if (!std::isfinite(value) || !std::isfinite(dampTime) || !std::isfinite(deltaTime) || deltaTime < 0) {
        Log::line("Animator on \"" + this->name() + "\": damped " + std::string(name) +
                  " needs finite values");
        return;
    }
    auto p = param(name, AnimatorParameterType::Float, true);
    if (!p) return;
    // Without a damping time the value jumps to its target. Otherwise it covers the fraction
    // deltaTime / (dampTime + deltaTime) of the gap: from 0 towards 10 with both at 0.1 it goes to
    // 5, then 7.5. The fraction stays below 1, so it does not overshoot, and a deltaTime of 0
    // changes nothing.
    if (dampTime <= 0 || deltaTime + dampTime <= 0)
        p->value = value;
    else
        p->value += (value - p->value) * deltaTime / (dampTime + deltaTime);
}

bool Animator::getBool(std::string_view name) const {
    auto p = param(name, AnimatorParameterType::Bool, false);
    return p && p->value != 0;
}
float Animator::getFloat(std::string_view name) const {
    auto p = param(name, AnimatorParameterType::Float, false);
    return p ? p->value : 0.f;
}
int Animator::getInteger(std::string_view name) const {
    auto p = param(name, AnimatorParameterType::Int, false);
    // Rounds to the nearest whole number rather than cutting off. A missing or wrongly typed
    // parameter reads as 0.
    return p ? static_cast<int>(std::lround(p->value)) : 0;
}

// ---- states -------------------------------------------------------------------------------------

int Animator::stateIndex(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

// Drops a blend in progress along with its target. The time is in seconds, and the index is not
// checked: -1 is accepted and means no state at all.
void Animator::enter(int state, double time) {
    current_ = state;
    time_ = time;
    next_ = -1;
    blend_ = blendLength_ = 0;
}

void Animator::play(std::string_view state, float normalizedTime) {
    int i = stateIndex(state);
    if (i < 0 || !std::isfinite(normalizedTime)) {
        Log::line("Animator on \"" + name() + "\": cannot play state \"" + std::string(state) + "\"");
        return;
    }
    // The normalised time is a share of the state's length: 0.5 in a 2 second state starts at 1
    // second. Negative values start at 0, while 1.5 is kept and starts at 3 seconds.
    enter(i, std::max(0.f, normalizedTime) * states[i].length);
}

bool Animator::layerOk(int layer) const {
    // Layer 0 is the only one. For others the state getters return an empty info and
    // isInTransition() false.
    if (layer == 0) return true;
    reportOnce("layer:" + std::to_string(layer), "there is no layer " + std::to_string(layer));
    return false;
}

AnimatorStateInfo Animator::info(int state, double time) const {
    if (state < 0 || state >= static_cast<int>(states.size())) return {};
    const AnimatorState& s = states[state];
    // The length is a plain field that may hold 0 or NaN, so the division uses at least 0.001. The
    // normalised time is not wrapped, for looping states either: 3 seconds into a 2 second state
    // gives 1.5.
    double length = std::isfinite(s.length) && s.length > 1e-3f ? s.length : 1e-3;
    return {.name = s.name,
            .normalizedTime = static_cast<float>(time / length),
            .length = s.length,
            .loop = s.loop};
}

double Animator::normalizedAt(int state, double time) const {
    if (state < 0 || state >= static_cast<int>(states.size())) return 0;
    const AnimatorState& s = states[static_cast<size_t>(state)];
    const double length = std::isfinite(s.length) && s.length > 1e-3f ? s.length : 1e-3;
    // Goes through float like info(), so an exit time is compared with the same number that
    // callers are shown. Unlike info() it copies no name, which suits a test made every frame.
    return static_cast<float>(time / length);
}

const std::string& Animator::currentStateName() const {
    // A static empty string gives the reference something lasting to point at when there is no
    // current state.
    static const std::string none;
    return current_ >= 0 && current_ < static_cast<int>(states.size())
               ? states[static_cast<size_t>(current_)].name
               : none;
}

AnimatorStateInfo Animator::getCurrentAnimatorStateInfo(int layer) const {
    // During a blend this is still the state being left; the one being entered shows up under
    // getNextAnimatorStateInfo() until the blend ends.
    return layerOk(layer) ? info(current_, time_) : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::getNextAnimatorStateInfo(int layer) const {
    return layerOk(layer) ? info(next_, nextTime_) : AnimatorStateInfo{};
}

bool Animator::isInTransition(int layer) const {
    return layerOk(layer) && next_ >= 0;
}

// ---- the frame ----------------------------------------------------------------------------------

void Animator::onEnable() {
    // Enabling starts over from the default state at time 0, but parameters keep their values.
    enterDefault();
}

void Animator::enterDefault() {
    // No default name means the first state. An unknown name is reported and falls back to the
    // first as well, and an empty list gives -1, which onUpdate() watches for.
    int start = defaultState.empty() ? 0 : stateIndex(defaultState);
    if (start < 0) {
        reportOnce("default", "default state \"" + defaultState + "\" is not one of its states");
        start = 0;
    }
    if (states.empty()) start = -1;
    enter(start, 0);
}

const Animator::Resolved& Animator::resolved() const {
    Resolved& r = resolved_;
    size_t conditions = 0;
    for (const auto& t : transitions) conditions += t.conditions.size();
    // Freshness is judged by these four counts alone. Conditions are counted across all
    // transitions, so one added through the reference from addTransition() brings a rebuild too.
    if (r.parameters == parameters.size() && r.states == states.size() &&
        r.transitions == transitions.size() && r.conditions == conditions)
        return r;
    r.parameters = parameters.size();
    r.states = states.size();
    r.transitions = transitions.size();
    r.conditions = conditions;
    r.firstOfName.clear();
    // States sharing a name all map to the first of them: Idle, Run, Idle gives 0, 1, 0. A
    // transition from Idle therefore works from either one.
    for (const auto& s : states) r.firstOfName.push_back(stateIndex(s.name));
    r.from.clear();
    r.to.clear();
    r.condStart.clear();
    r.condParam.clear();
    r.usesTrigger.clear();
    for (const auto& t : transitions) {
        const int from = t.from.empty() ? -1 : stateIndex(t.from);
        // -1 stands for any state and -2 for a name that was not found. The two must differ, or a
        // misspelt source would fire from everywhere; -2 matches no state.
        r.from.push_back(from < 0 && !t.from.empty() ? -2 : from);
        r.to.push_back(stateIndex(t.to));
        // The conditions of all transitions lie end to end in condParam, and condStart says where
        // each transition's begin. With 2 and then 1 conditions the starts are 0 and 2, and the
        // closing entry is 3.
        r.condStart.push_back(static_cast<uint32_t>(r.condParam.size()));
        bool trigger = false;
        for (const auto& c : t.conditions) {
            r.condParam.push_back(parameterIndex(c.parameter));
            for (const auto& p : parameters)
                trigger = trigger || (p.name == c.parameter && p.type == AnimatorParameterType::Trigger);
        }
        r.usesTrigger.push_back(trigger ? 1 : 0);
    }
    r.condStart.push_back(static_cast<uint32_t>(r.condParam.size()));
    return r;
}

bool Animator::holds(const AnimatorCondition& c, int param) const {
    // A missing parameter makes the condition false whatever its mode, even IfNot, so the
    // transition is blocked rather than let through.
    if (param < 0) {
        reportOnce("cond:" + c.parameter, "a transition tests the missing parameter \"" + c.parameter + "\"");
        return false;
    }
    const AnimatorParameter* p = &parameters[static_cast<size_t>(param)];
    switch (c.mode) {
        case AnimatorConditionMode::If:
            return p->value != 0;
        case AnimatorConditionMode::IfNot:
            return p->value == 0;
        case AnimatorConditionMode::Greater:
            return p->value > c.threshold;
        case AnimatorConditionMode::Less:
            return p->value < c.threshold;
        case AnimatorConditionMode::Equals:
            // An exact comparison is fine for values from setInteger(), setBool() and
            // setTrigger(); a damped float may come close to the threshold without equalling it.
            return p->value == c.threshold;
        case AnimatorConditionMode::NotEqual:
            return p->value != c.threshold;
    }
    return false;
}

bool Animator::canFire(size_t i) const {
    const AnimatorTransition& t = transitions[i];
    // The normalised time keeps growing, so in a looping state an exit time of 0.9 stays satisfied
    // after the first pass instead of opening again in each round.
    if (t.hasExitTime && normalizedAt(current_, time_) < t.exitTime) return false;
    const Resolved& r = resolved_;
    for (size_t k = 0; k < t.conditions.size(); ++k)
        if (!holds(t.conditions[k], r.condParam[r.condStart[i] + k])) return false;
    // With no conditions the exit time alone decides; with neither, the transition can fire at
    // once.
    return true;
}

void Animator::fire(size_t i) {
    const AnimatorTransition& t = transitions[i];
    // Only triggers this transition tests are used up; others stay set for later. Without this the
    // same trigger would fire again at the next chance.
    for (auto& c : t.conditions)
        for (auto& p : parameters)
            if (p.name == c.parameter && p.type == AnimatorParameterType::Trigger) p.value = 0;
    const int to = resolved_.to[i];
    if (std::isfinite(t.duration) && t.duration > 0) {
        next_ = to;
        nextTime_ = 0;
        blend_ = 0;
        blendLength_ = t.duration;
    } else {
        enter(to, 0);
    }
}

void Animator::tryTransitions() {
    const Resolved& r = resolved();
    // onUpdate() has made sure that current_ is a valid index, and resolved() that the table
    // matches the number of states.
    const int here = r.firstOfName[static_cast<size_t>(current_)];
    // Transitions from any state are tried before those of the current state.
    for (bool any : {true, false}) {
        for (size_t i = 0; i < transitions.size(); ++i) {
            // The first pass takes only sources of -1, the second only those equal to here, so
            // unknown sources drop out of both. Within a pass the earlier transition in the list
            // wins.
            if ((r.from[i] == -1) != any || (!any && r.from[i] != here)) continue;
            // From the current state the conditions, which rarely hold, are looked at first.
            if (!any && !canFire(i)) continue;
            const int to = r.to[i];
            if (to < 0) {
                const AnimatorTransition& t = transitions[i];
                // The search goes on after a missing target, so a later transition may still fire
                // this frame. No trigger is used up by the broken one.
                reportOnce("to:" + t.to, "a transition leads to the missing state \"" + t.to + "\"");
                continue;
            }
            // A trigger may restart the current state, because fire() clears it and the restart
            // happens once.
            if (any && to == current_ && !r.usesTrigger[i])
                continue;  // a held bool would restart it each frame
            if (any && !canFire(i)) continue;
            fire(i);
            return;
        }
    }
}

void Animator::onUpdate() {
    const int count = static_cast<int>(states.size());
    // The public lists can shrink between frames, so both indexes are checked before they are used
    // below.
    if (current_ < 0 || current_ >= count || next_ >= count) {
        if (count == 0) return;
        enterDefault();  // states were added after it was enabled, or the list changed under it
    }
    // A blend cannot be interrupted by another transition; play() can still cut it short.
    if (next_ < 0) tryTransitions();
    // A speed that is not a finite number freezes the animator instead of spoiling its playheads.
    double dt = Engine::get().clock().deltaTime * (std::isfinite(speed) ? speed : 0.0);
    auto stateRate = [&](int s) { return std::isfinite(states[s].speed) ? states[s].speed : 0.f; };
    // Negative speeds run the playhead back, but not below 0. A transition taken just above is
    // already in effect, so its new state gets this frame's time as well.
    time_ = std::max(0.0, time_ + dt * stateRate(current_));
    if (next_ >= 0) {
        nextTime_ = std::max(0.0, nextTime_ + dt * stateRate(next_));
        // The absolute value lets a blend finish even when playing backward. The states' own
        // speeds do not count: with dt at 0.2 a 0.25 second blend ends in its second update.
        blend_ += std::fabs(dt);
        // The next state keeps the time it gathered during the blend, so it carries on without a
        // jump.
        if (blend_ >= blendLength_) enter(next_, nextTime_);
    }
}

namespace {
Animator* self(void* owner) {
    // The pointer is taken to be an Object and then cast down; going straight from void* to
    // Animator would skip any address shift between the two. Nothing checks the type.
    return static_cast<Animator*>(static_cast<Object*>(owner));
}
Value readState(void* o) {
    return self(o)->getCurrentAnimatorStateInfo(0).name;
}
Value readNormalized(void* o) {
    return self(o)->getCurrentAnimatorStateInfo(0).normalizedTime;
}
Value readInTransition(void* o) {
    return self(o)->isInTransition(0);
}

std::string textArg(std::span<const Value> args, size_t i) {
    std::string s;
    // The index is not checked, so callers must know the argument is there. Messages count from 1,
    // so args[0] is named as argument 1.
    if (!valueToText(args[i], s))
        throw std::invalid_argument("argument " + std::to_string(i + 1) + " is not a text");
    return s;
}
float floatArg(std::span<const Value> args, size_t i) {
    float f;
    if (!valueToFloat(args[i], f))
        throw std::invalid_argument("argument " + std::to_string(i + 1) + " is not a number");
    return f;
}

// setFloat NAME VALUE [DAMPTIME DELTATIME]
OpInfo setFloatOp() {
    return OpInfo{.name = "setFloat", .arity = 2, .call = [](void* o, std::span<const Value> a) -> Value {
                      // Damping is used only when both of its numbers are given; otherwise the
                      // plain overload sets the value directly.
                      if (a.size() >= 4)
                          self(o)->setFloat(textArg(a, 0), floatArg(a, 1), floatArg(a, 2), floatArg(a, 3));
                      else
                          self(o)->setFloat(textArg(a, 0), floatArg(a, 1));
                      return {};
                  }};
}
// play STATE [NORMALIZEDTIME]
OpInfo playOp() {
    return OpInfo{.name = "play", .arity = 1, .call = [](void* o, std::span<const Value> a) -> Value {
                      // The default start time is repeated here because a call built from a list
                      // of values cannot leave it to the method's own default.
                      self(o)->play(textArg(a, 0), a.size() >= 2 ? floatArg(a, 1) : 0.f);
                      return {};
                  }};
}
}  // namespace

// The lists are exposed as plain fields, so their contents may not have passed the checks in
// addState() or addParameter(). That is why lengths, speeds and names are tested again where they
// are used.
FO_DEFINE_RECORD(AnimatorParameter, FO_FIELD(name), FO_FIELD(type), FO_FIELD(value))
FO_DEFINE_RECORD(AnimatorCondition, FO_FIELD(parameter), FO_FIELD(mode), FO_FIELD(threshold))
FO_DEFINE_RECORD(AnimatorState, FO_FIELD(name), FO_FIELD(length), FO_FIELD(speed), FO_FIELD(loop))
FO_DEFINE_RECORD(AnimatorTransition, FO_FIELD(from), FO_FIELD(to), FO_FIELD(conditions), FO_FIELD(duration),
                 FO_FIELD(hasExitTime), FO_FIELD(exitTime))

FO_DEFINE(Animator, FO_FIELD(parameters), FO_FIELD(states), FO_FIELD(transitions), FO_FIELD(defaultState),
          FO_FIELD(speed), property("stateName", typeOf<std::string>(), &readState, nullptr),
          property("normalizedTime", typeOf<float>(), &readNormalized, nullptr),
          property("inTransition", typeOf<bool>(), &readInTransition, nullptr), FO_OP(addParameter),
          FO_OP(addState), FO_OP(addTransition), FO_OP(addTriggerTransition), FO_OP(setTrigger),
          FO_OP(resetTrigger), FO_OP(setBool), setFloatOp(), FO_OP(setInteger), FO_OP(getBool),
          FO_OP(getFloat), FO_OP(getInteger), FO_OP(hasParameter), playOp(), FO_OP(isInTransition))

}  // namespace fo
