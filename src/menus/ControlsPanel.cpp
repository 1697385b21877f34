/*
 * Runs one page of control bindings, with the row being listened for as its only changing state.
 * Listen picks a row, and Bind gives that row the next input or leaves it waiting when the input
 * does not fit. Cancel, Defaults and turning the page on or off all set the row back to -1. The
 * bindings live in the bindings module, so the row texts are read from there again on each update.
 */
#include "menus/ControlsPanel.h"

#include "platform/core/SceneObject.h"
#include "state/Bindings.h"

namespace fo {

FO_DEFINE(ControlsPanel, FO_FIELD(device), FO_FIELD(values), FO_FIELD(status), FO_FIELD(listening),
          FO_OP(Listen), FO_OP(Bind), FO_OP(Cancel), FO_OP(Defaults))

namespace {

bindings::Device deviceOf(int d) {
    // Checked before the cast because the texts are picked with device == 1, which would quietly
    // treat a wrong number as the keyboard page.
    if (d != 0 && d != 1) throw FaultError("controls device " + std::to_string(d) + " is not 0 or 1");
    return static_cast<bindings::Device>(d);
}

const char* kAsk[] = {"Press a key or mouse button (Escape: keep it)",
                      "Press a pad button or pull a trigger (Escape: keep it)"};
const char* kAskStick = "Push the stick that should do it (Escape or B: keep it)";
const char* kIdle[] = {"Choose a control to bind it to another key",
                       "Choose a control to bind it to another button, trigger or stick"};

}  // namespace

void ControlsPanel::onEnable() {
    listening = -1;
    if (Text* t = status.get()) t->text = kIdle[device == 1];
    showValues();
}

void ControlsPanel::onDisable() {
    listening = -1;
}

void ControlsPanel::onUpdate() {
    showValues();
}

void ControlsPanel::Listen(int row) {
    const auto& roles = bindings::roles(deviceOf(device));
    if (row < 0 || static_cast<size_t>(row) >= roles.size())
        throw FaultError("controls row " + std::to_string(row) + " is not on this page");
    listening = row;
    const bindings::Role& role = roles[static_cast<size_t>(row)];
    if (Text* t = status.get())
        t->text =
            std::string(role.words) + ": " + (bindings::isStick(role.input) ? kAskStick : kAsk[device == 1]);
    showValues();
}

void ControlsPanel::Bind(std::string input) {
    if (listening < 0) return;
    const bindings::Device d = deviceOf(device);
    const bindings::Role& role = bindings::roles(d).at(static_cast<size_t>(listening));
    if (!bindings::canBind(d, role.input, input)) return;  // a stick's control waits for a stick
    // Read before bind changes the bindings: this is the input that the displaced control
    // receives, and the message below names it.
    const std::string old = bindings::boundTo(d, role.input);
    const std::string swapped = bindings::bind(d, role.input, input);
    // Cleared before showValues runs, or the row would still read "..." instead of its new input.
    listening = -1;
    std::string said = std::string(role.words) + ": " + bindings::displayName(d, input);
    if (!swapped.empty())
        for (const bindings::Role& r : bindings::roles(d))
            if (swapped == r.input)
                said += "; " + std::string(r.words) + " moves to " + bindings::displayName(d, old);
    if (Text* t = status.get()) t->text = said;
    showValues();
}

void ControlsPanel::Cancel() {
    listening = -1;
    if (Text* t = status.get()) t->text = kIdle[device == 1];
    showValues();
}

void ControlsPanel::Defaults() {
    bindings::reset(deviceOf(device));
    listening = -1;
    if (Text* t = status.get())
        t->text =
            device == 1 ? "Every control is back on its own button" : "Every control is back on its own key";
    showValues();
}

void ControlsPanel::showValues() {
    const bindings::Device d = deviceOf(device);
    const auto& roles = bindings::roles(d);
    // Stops at the shorter list, so 8 labels for 10 roles fill 8 rows. With listening at -1 no row
    // matches and each one shows its binding.
    for (size_t i = 0; i < roles.size() && i < values.size(); ++i)
        if (Text* t = values[i].get())
            t->text = static_cast<int>(i) == listening
                          ? "..."
                          : bindings::displayName(d, bindings::boundTo(d, roles[i].input));
}

}  // namespace fo
