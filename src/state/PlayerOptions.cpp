/*
 * Describes each option as a row of one table, while its current value lives in the row's stored
 * key. Reads go through value, which swaps an unfit stored number for the key's default, so code
 * that indexes arrays or names with it stays in range as long as that default fits its row.
 * Changes go from step to set, which writes the key and then calls apply to copy the view and aim
 * options into ViewSettings.
 */
#include "state/PlayerOptions.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Render.h"

namespace fo::options {
namespace {

const std::vector<std::string> kOffOn = {"Off", "On"};
// Indexed by the stored FrameCap value, so the order must match the names in that option's row; 0
// stands for Unlimited.
const int kFrameCaps[] = {30, 60, 120, 144, 0};
// Same order and count as the names in the Resolution row, since the stored value indexes both.
const int kResolutions[][2] = {{1024, 576}, {1280, 720},  {1366, 768},
                               {1600, 900}, {1920, 1080}, {2560, 1440}};

std::vector<Option> makeTable() {
    using G = Group;
    // Rows must follow the order of Id, because the lookup in of uses the id as the row's index.
    return {
        {Id::FieldOfView, keys::FieldOfView, "Field of view", G::Look, 75, 120, 5, {}, "\xC2\xB0"},
        {Id::InvertMouseY, keys::InvertMouseY, "Invert mouse Y", G::Look, 0, 1, 1, kOffOn},
        {Id::InvertPadY, keys::InvertPadY, "Invert pad Y", G::Look, 0, 1, 1, kOffOn},
        {Id::PadLookSpeed, keys::PadLookSpeed, "Pad look speed", G::Look, 25, 300, 25, {}, "%"},
        {Id::RawMouse, keys::RawMouse, "Raw mouse motion", G::Look, 0, 1, 1, kOffOn},
        {Id::AimMode, keys::AimMode, "Aim (zoom)", G::Look, 0, 2, 1, {"Hold", "Toggle", "Tap or hold"}},
        {Id::RunMode, keys::RunMode, "Run", G::Look, 0, 1, 1, {"Hold", "Toggle"}},
        {Id::ViewBob, keys::ViewBob, "View bob", G::Look, 0, 100, 25, {}, "%"},
        {Id::CameraShake, keys::CameraShake, "Screen shake", G::Look, 0, 100, 25, {}, "%"},
        {Id::WindowMode,
         keys::WindowMode,
         "Window",
         G::Display,
         0,
         2,
         1,
         {"Windowed", "Borderless", "Full screen"}},
        {Id::Resolution,
         keys::Resolution,
         "Resolution",
         G::Display,
         0,
         5,
         1,
         {"1024x576", "1280x720", "1366x768", "1600x900", "1920x1080", "2560x1440"}},
        {Id::VSync, keys::VSync, "V-Sync", G::Display, 0, 1, 1, kOffOn},
        {Id::FrameCap,
         keys::FrameCap,
         "Frame cap",
         G::Display,
         0,
         4,
         1,
         {"30", "60", "120", "144", "Unlimited"}},
        {Id::RenderScale,
         keys::RenderScale,
         "Render scale",
         G::Display,
         0,
         4,
         1,
         {"Auto", "25%", "50%", "75%", "100%"}},
        {Id::FpsOverlay, keys::FpsOverlay, "FPS overlay", G::Display, 0, 1, 1, kOffOn},
        {Id::PauseOnFocusLoss, keys::PauseOnFocusLoss, "Pause when unfocused", G::Display, 0, 1, 1, kOffOn},
        {Id::MuteOnFocusLoss, keys::MuteOnFocusLoss, "Mute when unfocused", G::Display, 0, 1, 1, kOffOn},
        {Id::Captions, keys::Captions, "Captions", G::Access, 0, 1, 1, kOffOn},
        {Id::TextSize, keys::TextSize, "Text size", G::Access, 0, 2, 1, {"Normal", "Large", "Largest"}},
        {Id::MarkerColours,
         keys::MarkerColours,
         "Marker colours",
         G::Access,
         0,
         1,
         1,
         {"Standard", "Colour-blind safe"}},
        {Id::Taunts, keys::Taunts, "Taunts after kills", G::Access, 0, 1, 1, kOffOn},
    };
}

// A value fits when it lies in range and a whole number of steps above min: for the field of view,
// 90 passes because (90 - 75) % 5 is 0, while 92 leaves 2 and fails.
bool fits(const Option& o, int v) {
    return v >= o.min && v <= o.max && (v - o.min) % o.step == 0;
}

}  // namespace

// Built on the first call and then kept unchanged, so the references from of and the pointers from
// inGroup stay valid.
const std::vector<Option>& all() {
    static const std::vector<Option> table = makeTable();
    return table;
}

const Option& of(Id id) {
    return all().at(static_cast<size_t>(id));
}

std::vector<const Option*> inGroup(Group g) {
    std::vector<const Option*> out;
    for (const Option& o : all())
        if (o.group == g) out.push_back(&o);
    return out;
}

int value(Id id) {
    const Option& o = of(id);
    const int v = o.key.get();
    return fits(o, v) ? v : o.key.def;
}

bool on(Id id) {
    return value(id) != 0;
}

void step(Id id, int dir) {
    const Option& o = of(id);
    int v = value(id) + (dir > 0 ? o.step : -o.step);
    // Named choices wrap: the window mode at 2 steps up to 3, past max, and becomes 0. Numbers
    // skip this and are clamped below, so a field of view of 120 stays at 120.
    if (!o.names.empty()) {
        if (v > o.max) v = o.min;
        if (v < o.min) v = o.max;
    }
    set(id, std::clamp(v, o.min, o.max));
}

void set(Id id, int v) {
    const Option& o = of(id);
    // An unfit value is replaced by the default, not moved to the nearest valid one.
    o.key.set(fits(o, v) ? v : o.key.def);
    apply();
}

std::string shown(Id id) {
    const Option& o = of(id);
    const int v = value(id);
    if (!o.names.empty()) return o.names.at(static_cast<size_t>(v - o.min));
    return std::to_string(v) + o.unit;
}

void resetGroup(Group g) {
    // Writes the keys directly instead of through set, so apply runs once for the whole group.
    for (const Option* o : inGroup(g)) o->key.set(o->key.def);
    apply();
}

int frameCap() {
    return kFrameCaps[value(Id::FrameCap)];
}

float renderScale() {
    return static_cast<float>(value(Id::RenderScale)) * 0.25f;
}

void resolution(int& width, int& height) {
    const int i = value(Id::Resolution);
    width = kResolutions[i][0];
    height = kResolutions[i][1];
}

void apply() {
    ViewSettings::horizontalFov = static_cast<float>(value(Id::FieldOfView));
    ViewSettings::zoomMode = value(Id::AimMode);
    // Stored as a percentage but handed over as a fraction: 75 becomes 0.75.
    ViewSettings::bob = static_cast<float>(value(Id::ViewBob)) / 100.f;
    ViewSettings::shake = static_cast<float>(value(Id::CameraShake)) / 100.f;
}

}  // namespace fo::options
