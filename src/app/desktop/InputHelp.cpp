// The controls table of the in-game help and the docs: every default binding, and the same with
// the player's bindings in effect.
#include <string>
#include <utility>
#include <vector>

#include "app/desktop/InputMap.h"
#include "app/desktop/InputMapTables.h"
#include "state/Bindings.h"

namespace fo::desktop {
namespace {

using namespace input;

// What a group's buttons do, for the controls table.
const char* groupMeaning(const char* name) {
    // A table row with no group gets an empty meaning, which withOtherwise then leaves out of the
    // sentence.
    if (!name) return "";
    // Wrapping the pointer makes each == below compare the text; two char pointers would compare
    // addresses.
    const std::string_view group = name;
    if (group == kFirstAid) return "first aid (the on-screen \"+\" button)";
    if (group == kWeaponScreen) return "weapon screen (the on-screen \"Guns\" button)";
    if (group == kAutoFire) return "auto-fire on / off (the on-screen \"Auto\" / \"Manual\" switch)";
    if (group == kBriefing) return "the mission's briefing (the on-screen \"Brief\" button)";
    if (group == kPauseButton) return "pause panel open / resume (the on-screen \"||\" button)";
    if (group == kDogControl)
        return "send the dog (the on-screen \"Dog!\" or \"Track\" button, while it shows)";
    if (group == kViewSwitch) return "first / third person view (the on-screen \"View\" button)";
    if (group == kConfirm)
        return "a panel's go-on button (Accept, Claim, Resume, Select, Next, Start, Revive, Restart)";
    // Whatever matched none of the names above lands here, not just kBack, so a new group needs
    // its own line before this one or the help describes it as a way back.
    return "a panel's way back (Resume, Back, No thanks, No, Close, OK, Menu)";
}

// Joins what a control does on a panel with what it does when no panel button answers. The meaning
// must not be null, while otherwise may be: "A" and "b" give "A; with no panel: b", an empty
// meaning gives just "b", and a null otherwise leaves the meaning alone.
std::string withOtherwise(const char* meaning, const char* otherwise) {
    std::string m = meaning;
    if (otherwise) m += *meaning ? std::string("; with no panel: ") + otherwise : otherwise;
    return m;
}

// The game's action names as a player says them.
std::string inPlayersWords(const char* action) {
    static const std::pair<std::string_view, const char*> words[] = {
        {"Jump", "jump"},
        {"Crouch", "crouch"},
        {"Prone", "lie down"},
        {"Sprint", "run"},
        {"Fire2", "run (on foot outside a mission)"},
        {"Lean Left", "lean left"},
        {"Lean Right", "lean right"},
        {"Use", "pick up / use"},
        {"Throw Grenade", "throw a grenade"},
        {"Melee Attack", "strike with the knife"},
        {"Toggle Flashlight", "flashlight on / off"},
        {"Holster Weapon", "put the weapon away / take it out"},
        {"Drop Weapon", "drop the weapon"},
        {"Bullet Time", "bullet time"},
        {"Fire Mode", "single shots / automatic"},
        {"Toggle Deadzone Aiming", "free aim inside the view on / off"},
        {"Main Menu", "the pause menu"},
        {"Help", "this help"},
        {"Select Next Weapon", "next weapon"},
        {"Select Previous Weapon", "previous weapon"},
        {"Select Next Grenade", "next grenade"},
        {"Fire", "fire"},
        {"Zoom", "aim down the sights"},
        {"Reload", "reload"},
    };
    // Whole names are compared, so "Fire" does not catch "Fire2" or "Fire Mode" and the order of
    // the entries does not matter.
    for (const auto& [name, said] : words)
        if (name == action) return said;
    const std::string_view a = action;
    // The prefix with its trailing space is 14 characters long, so "Select Weapon 3" becomes
    // "weapon 3".
    if (a.starts_with("Select Weapon ")) return "weapon " + std::string(a.substr(14));
    // An action missing from the table is shown under its game name.
    return std::string(action);
}

}  // namespace

// The list is built on the first call and kept for the life of the program, so the reference stays
// valid. It holds default labels only, and currentBindings finds its rows by that exact text: a
// label changed here must be changed there too.
const std::vector<Binding>& bindings() {
    static const std::vector<Binding> all = [] {
        std::vector<Binding> b = {
            {"W / S", "walk forward / back"},
            {"A / D", "step left / right"},
            {"Left / Right arrow", "turn left / right"},
            {"Up / Down arrow", "look up / down"},
            {"Mouse (captured)", "look around"},
            {"Left mouse button (captured)", "fire"},
            {"Right mouse button (captured)", "aim down the sights (the sniper's scope)"},
            {"Mouse wheel", "next / previous weapon (over a list: scrolls it)"},
        };
        for (const KeyBinding& k : kKeys) b.push_back({k.control, inPlayersWords(k.action)});
        for (const ScreenKey& k : kScreenKeys)
            b.push_back({k.control, withOtherwise(groupMeaning(k.group), k.otherwise)});
        // Written by hand because keyAction deals with Escape before it asks for any binding.
        b.push_back(
            {"Escape", groupMeaning(kBack) +
                           std::string("; with no panel: the back key (Escape), and releases the mouse")});
        b.push_back({"F11", "full screen on / off"});
        b.push_back(
            {"Tab / Shift+Tab (menus and panels)", "focus the next / previous button (the yellow ring)"});
        // focusKey tests the physical key before bindings are looked up, so these menu keys stay
        // the same whatever the player rebinds.
        b.push_back({"Arrow keys (menus and panels)", "focus the nearest button that way"});
        b.push_back({"Enter / Space (menus and panels)",
                     "press the focused button (with none focused, Enter is the go-on button)"});
        // Unlike F11 and F3, F1 does not stop after its command in keyAction; the press goes on to
        // the control it is bound to.
        b.push_back({"F1", "this help on / off (and Help)"});
        b.push_back({"F3", "navigation view on / off: the walkable ground, cover and every walker's path"});
        b.push_back({"Left click on the view", "capture the mouse"});
        b.push_back({"Click or touch on a button", "presses it (down, then up inside it)"});
        b.push_back({"Drag on a list", "scrolls it"});
        // The "Gamepad " prefix on this and the later pad rows is how currentBindings tells them
        // from keyboard rows.
        b.push_back({"Gamepad Left stick", "walk"});
        b.push_back({"Gamepad Right stick", "look around"});
        b.push_back({"Gamepad Right trigger", "fire"});
        b.push_back({"Gamepad Left trigger", "aim down the sights"});
        b.push_back({"Gamepad D-pad", "as its buttons below say"});
        b.push_back({"Gamepad D-pad / Left stick (menus and panels)", "focus the nearest button that way"});
        b.push_back({"Gamepad A (menus and panels)",
                     "press the focused button (with none focused, the go-on button)"});
        for (const PadBinding& p : kPadButtons)
            b.push_back({std::string("Gamepad ") + p.control, inPlayersWords(p.action)});
        for (const PadScreenButton& p : kPadScreenButtons)
            b.push_back(
                {std::string("Gamepad ") + p.control, withOtherwise(groupMeaning(p.group), p.otherwise)});
        return b;
    }();
    return all;
}

// Copies the default rows in order and replaces only the control label, leaving the action text.
// It is worked out anew on each call, so a changed binding shows the next time.
std::vector<Binding> currentBindings() {
    using bindings::Device;
    // Goes from a control's default input to the input bound to it now, then to that input's
    // display name.
    auto now = [](Device d, const char* role) {
        return bindings::displayName(d, bindings::boundTo(d, role));
    };
    const std::pair<std::string_view, std::pair<const char*, const char*>> pairs[] = {
        {"W / S", {"W", "S"}},
        {"A / D", {"A", "D"}},
        {"Left / Right arrow", {"Left", "Right"}},
        {"Up / Down arrow", {"Up", "Down"}},
    };
    std::vector<Binding> out;
    for (const Binding& b : bindings()) {
        const bool pad = b.control.starts_with("Gamepad ");
        const Device d = pad ? Device::Pad : Device::Keys;
        // Drops the 8 characters of "Gamepad ", so "Gamepad Left stick" is compared as "Left
        // stick".
        const std::string control = pad ? b.control.substr(8) : b.control;
        // A copy, since the default list is shared; a row that matches nothing below keeps its
        // default label.
        Binding row = b;
        for (const auto& [shown, roles] : pairs)
            if (control == shown) row.control = now(d, roles.first) + " / " + now(d, roles.second);
        // The menu focus follows the stick that moves.
        if (control == "D-pad / Left stick (menus and panels)")
            row.control = "Gamepad D-pad / " + now(d, "Left stick") + " (menus and panels)";
        // The "(captured)" ending keeps the mouse rows from equalling a plain display name, so
        // they are matched whole and the ending is put back. Mouse buttons are bound under the
        // keyboard device.
        if (control == "Left mouse button (captured)") row.control = now(d, "Mouse Left") + " (captured)";
        if (control == "Right mouse button (captured)") row.control = now(d, "Mouse Right") + " (captured)";
        // The test uses the default label, not row.control, so when two controls have swapped keys
        // a row already relabelled is not turned back by the second one.
        for (const bindings::Role& r : bindings::roles(d))
            if (control == bindings::displayName(d, r.input))
                row.control = (pad ? "Gamepad " : "") + now(d, r.input);
        out.push_back(std::move(row));
    }
    return out;
}

}  // namespace fo::desktop
