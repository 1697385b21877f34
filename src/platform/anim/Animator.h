#pragma once
// A state machine of named animation states driven by float, int, bool and trigger parameters.
// It keeps only time and state (nothing moves); the game reads which state plays and how far.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace fo {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    FO_RECORD(AnimatorParameter)
public:
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float value = 0;  // bools and triggers 0 or 1, ints whole
};

// If / IfNot test bools and triggers; the others compare numbers with the threshold.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    FO_RECORD(AnimatorCondition)
public:
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

struct AnimatorState {
    FO_RECORD(AnimatorState)
public:
    std::string name;
    float length = 1;  // seconds at speed 1
    float speed = 1;
    bool loop = false;
};

struct AnimatorTransition {
    FO_RECORD(AnimatorTransition)
public:
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold; triggers among them are used up
    float duration = 0.25f;                     // seconds of blending, during which it is in transition
    bool hasExitTime = false;
    float exitTime = 1;  // normalised time of the source state from which it may fire
};

// What a layer plays. normalizedTime counts whole plays: 1 is the end of the first.
struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0;
    float length = 0;
    bool loop = false;
    bool isName(std::string_view n) const { return name == n; }
};

class Animator : public Component {
    FO_COMPONENT(Animator, Component)
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // entered on enable; empty: the first state
    float speed = 1;

    // Scene set-up.
    void addParameter(std::string_view name, AnimatorParameterType type, float initial = 0);
    void addState(std::string_view name, float length, bool loop = false);
    AnimatorTransition& addTransition(std::string_view from, std::string_view to, float duration = 0.25f);
    void addTriggerTransition(std::string_view from, std::string_view to, std::string_view trigger,
                              float duration = 0.25f);

    // Parameters by name; an unknown name or a parameter of another type writes one log line.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    void setBool(std::string_view name, bool value);
    void setFloat(std::string_view name, float value);
    // Moves the parameter toward value, damped over dampTime seconds, for a step of deltaTime.
    void setFloat(std::string_view name, float value, float dampTime, float deltaTime);
    void setInteger(std::string_view name, int value);
    bool getBool(std::string_view name) const;
    float getFloat(std::string_view name) const;
    int getInteger(std::string_view name) const;
    bool hasParameter(std::string_view name) const;

    // Jumps to a state at once, at a normalised time.
    void play(std::string_view state, float normalizedTime = 0);

    // Layer 0 is the only layer; others write one log line and read as nothing playing.
    AnimatorStateInfo getCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo getNextAnimatorStateInfo(int layer) const;
    bool isInTransition(int layer) const;
    // Layer 0 at a glance.
    std::string stateName() const { return getCurrentAnimatorStateInfo(0).name; }
    // The name of the state layer 0 plays, empty when none; good until the states change.
    const std::string& currentStateName() const;
    // A parameter's place in the list (the last of a doubled name), -1 when there is none; with it
    // a value is set without looking the name up every frame.
    int parameterIndex(std::string_view name) const;
    void setFloatAt(int index, float value);
    float normalizedTime() const { return getCurrentAnimatorStateInfo(0).normalizedTime; }

    void onEnable() override;
    void onUpdate() override;

private:
    AnimatorParameter* param(std::string_view name, AnimatorParameterType type, bool forWrite) const;
    int stateIndex(std::string_view name) const;
    bool layerOk(int layer) const;
    void tryTransitions();
    void enter(int state, double time);
    void enterDefault();
    AnimatorStateInfo info(int state, double time) const;
    double normalizedAt(int state, double time) const;
    void reportOnce(const std::string& key, const std::string& line) const;

    // The names of the lists resolved to places in them, kept while the lists keep their sizes (a
    // scene sets its states, parameters and transitions up before it plays).
    struct Resolved {
        size_t parameters = ~size_t{0}, states = 0, transitions = 0, conditions = 0;
        std::vector<int> firstOfName;     // per state: the first state of its name
        std::vector<int> from, to;        // per transition: its states (from -1: any; -2: missing)
        std::vector<uint32_t> condStart;  // per transition, and one past the last: its conditions
        std::vector<int> condParam;       // per condition: its parameter, -1 when missing
        std::vector<char> usesTrigger;    // per transition: a trigger among its conditions
    };
    const Resolved& resolved() const;
    bool holds(const AnimatorCondition& c, int param) const;
    bool canFire(size_t t) const;
    void fire(size_t t);
    mutable Resolved resolved_;

    int current_ = -1;
    double time_ = 0;
    int next_ = -1;
    double nextTime_ = 0;
    double blend_ = 0;
    double blendLength_ = 0;
    mutable std::vector<std::string> reported_;  // problems already logged, one line each
};

}  // namespace fo
