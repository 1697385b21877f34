/*
 * Translates between roles and the inputs that play them, keeping nothing in memory: each query
 * parses the stored text of its device again, so a change is visible to the next call. Only roles
 * away from their defaults are stored, and a role missing from the text plays its own name. bind
 * works on a parsed map and writes it back as a whole, exchanging inputs so that two roles do not
 * end up on one. canBind guards both the binding and the parsing, so a damaged entry falls back to
 * the default.
 */
#include "state/Bindings.h"

#include <algorithm>
#include <map>
#include <utility>

#include "state/Keys.h"

namespace fo::bindings {
namespace {

// The first string is both the default input and the stored name of the role, so changing it
// orphans saved bindings. The order also matters to roleOf, which returns the first match.
const std::vector<Role> kKeyRoles = {
    {"W", "Walk forward"},
    {"S", "Walk back"},
    {"A", "Step left"},
    {"D", "Step right"},
    {"Left", "Turn left"},
    {"Right", "Turn right"},
    {"Up", "Look up"},
    {"Down", "Look down"},
    {"Mouse Left", "Fire (mouse)"},
    {"Mouse Right", "Aim (mouse)"},
    {"Left Ctrl", "Fire"},
    {"Right Ctrl", "Aim / zoom"},
    {"R", "Reload"},
    {"Left Shift", "Run"},
    {"Space", "Jump"},
    {"C", "Crouch"},
    {"Z", "Lie down"},
    {"G", "Throw a grenade"},
    {"F", "Use / pick up"},
    {"V", "Knife"},
    {"J", "Send the dog"},
    {"P", "Pause"},
    {"H", "First aid"},
    {"I", "Weapon screen"},
    {"Tab", "Next weapon"},
    {"`", "Previous weapon"},
    {"U", "Auto-fire on / off"},
    {"Y", "Briefing"},
    {"B", "Bullet time"},
    {"M", "Pause menu"},
    {"F5", "Switch the view"},
};

const std::vector<Role> kPadRoles = {
    {"Left stick", "Move"},
    {"Right stick", "Look"},
    {"righttrigger", "Fire"},
    {"lefttrigger", "Aim / zoom"},
    {"a", "Jump / go on"},
    {"b", "Crouch / back"},
    {"x", "Reload"},
    {"y", "Weapon screen"},
    {"leftshoulder", "Use"},
    {"rightshoulder", "Throw a grenade"},
    {"leftstick", "Run"},
    {"rightstick", "Knife"},
    {"start", "Pause"},
    {"back", "Auto-fire"},
    {"dpright", "First aid"},
    {"dpdown", "Send the dog"},
    {"dpleft", "Briefing"},
    {"dpup", "Next weapon"},
    {"misc1", "Switch the view"},
};

const keys::TextKey& keyOf(Device d) {
    return d == Device::Keys ? keys::KeyBindings : keys::PadBindings;
}

// role → input, for the roles moved from their defaults; entries naming no role are dropped.
std::map<std::string, std::string> moved(Device d) {
    std::map<std::string, std::string> out;
    const std::string text = keyOf(d).get();
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(';', at);
        if (end == std::string::npos) end = text.size();
        const std::string entry = text.substr(at, end - at);
        // Splitting at the first "=" lets the "=" key itself be an input: "Space==" gives the role
        // "Space" and the input "=".
        const size_t eq = entry.find('=');
        if (eq != std::string::npos && eq > 0 && eq + 1 < entry.size() &&
            canBind(d, entry.substr(0, eq), entry.substr(eq + 1)))
            out[entry.substr(0, eq)] = entry.substr(eq + 1);
        at = end + 1;
    }
    return out;
}

// Roles back on their defaults are left out, so a device with nothing moved stores an empty text.
void save(Device d, const std::map<std::string, std::string>& m) {
    std::string text;
    for (const auto& [role, input] : m)
        if (role != input) text += (text.empty() ? "" : ";") + role + "=" + input;
    keyOf(d).set(text);
}

}  // namespace

const std::vector<Role>& roles(Device d) {
    return d == Device::Keys ? kKeyRoles : kPadRoles;
}

bool isRole(Device d, std::string_view input) {
    const auto& all = roles(d);
    return std::any_of(all.begin(), all.end(), [&](const Role& r) { return input == r.input; });
}

bool isStick(std::string_view input) {
    return input == "Left stick" || input == "Right stick";
}

// The stick test has to agree on both sides: "Left stick" may take "Right stick" but not "a", and
// "a" may not take a stick.
bool canBind(Device d, std::string_view role, std::string_view input) {
    return isRole(d, role) && !input.empty() && isStick(role) == isStick(input);
}

std::string boundTo(Device d, std::string_view role) {
    const auto m = moved(d);
    auto it = m.find(std::string(role));
    return it != m.end() ? it->second : std::string(role);
}

// Bound roles are searched before the input's own name is considered. With "Space" moved to "C"
// and "C" to "Space", the input "C" gives "Space".
std::string roleOf(Device d, std::string_view input) {
    for (const Role& r : roles(d))
        if (boundTo(d, r.input) == input) return r.input;
    return isRole(d, input) ? "" : std::string(input);
}

std::string bind(Device d, std::string_view role, std::string_view input) {
    if (!canBind(d, role, input)) return "";
    auto m = moved(d);
    // boundTo reads the store, not m, so this and the loop below see the bindings as they were
    // until save runs.
    const std::string old = boundTo(d, role);
    std::string swapped;
    for (const Role& r : roles(d))
        if (r.input != role && boundTo(d, r.input) == input) swapped = r.input;
    m[std::string(role)] = std::string(input);
    // Binding "Space" to "C" from the defaults gives "C" the old input "Space". Binding "Space" to
    // "Space" again returns both to their defaults, and save drops them.
    if (!swapped.empty()) m[swapped] = old;
    save(d, m);
    return swapped;
}

void reset(Device d) {
    keyOf(d).set("");
}

std::string displayName(Device d, std::string_view input) {
    if (d == Device::Keys) return input == "`" ? "` (backquote)" : std::string(input);
    static const std::pair<std::string_view, const char*> names[] = {
        {"a", "A"},
        {"b", "B"},
        {"x", "X"},
        {"y", "Y"},
        {"back", "Back"},
        {"start", "Start"},
        {"guide", "Guide"},
        {"leftshoulder", "Left bumper"},
        {"rightshoulder", "Right bumper"},
        {"leftstick", "Left stick click"},
        {"rightstick", "Right stick click"},
        {"dpup", "D-pad up"},
        {"dpdown", "D-pad down"},
        {"dpleft", "D-pad left"},
        {"dpright", "D-pad right"},
        {"misc1", "Share"},
        {"lefttrigger", "Left trigger"},
        {"righttrigger", "Right trigger"},
        {"touchpad", "Touchpad"},
        {"paddle1", "Paddle 1"},
        {"paddle2", "Paddle 2"},
        {"paddle3", "Paddle 3"},
        {"paddle4", "Paddle 4"},
    };
    for (const auto& [name, shown] : names)
        if (name == input) return shown;
    // An input without an entry above is shown under its own name.
    return std::string(input);
}

}  // namespace fo::bindings
