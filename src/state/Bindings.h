#pragma once
// The keys, mouse buttons and pad buttons the player has bound. Each rebindable control has a
// role, named by the input that plays it by default ("Space" jumps, "x" reloads); the player binds
// a role to another input, and the role that input had takes the role's old one in exchange. What
// is bound is kept in the store ("KeyBindings", "PadBindings": "role=input;..." for the roles
// moved from their defaults). Inputs are named as the desktop names them: SDL's key names, "Mouse
// Left" and its kin, SDL's pad button and trigger names, and "Left stick" and "Right stick" for the
// sticks, which move and look and swap with each other only.
#include <string>
#include <string_view>
#include <vector>

namespace fo::bindings {

enum class Device { Keys, Pad };

struct Role {
    const char* input;  // the default input, which names the role
    const char* words;  // what it does, as the controls panel says it
};

// The rebindable roles of a device, in the order the controls panel lists them.
const std::vector<Role>& roles(Device d);
bool isRole(Device d, std::string_view input);

// The two sticks, as inputs and as the roles moving and looking.
bool isStick(std::string_view input);
// Whether a role can be played by an input: a stick's role by a stick, any other by anything else.
bool canBind(Device d, std::string_view role, std::string_view input);

// The input that plays a role now.
std::string boundTo(Device d, std::string_view role);
// The role an input plays now: a role bound to it; "" for a role's default input whose role has
// moved elsewhere (it does nothing); the input itself when it is no role's (a fixed key).
std::string roleOf(Device d, std::string_view input);
// Binds a role to an input. Another role bound to that input takes this role's old input; that
// role is returned ("" when none was). An unknown role, or an input that cannot play it, changes
// nothing and returns "".
std::string bind(Device d, std::string_view role, std::string_view input);
// Every role of the device back on its default input.
void reset(Device d);

// An input as a player reads it ("Left bumper", "D-pad up", "Mouse Left", "Left Shift").
std::string displayName(Device d, std::string_view input);

}  // namespace fo::bindings
