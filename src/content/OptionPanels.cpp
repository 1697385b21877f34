/*
 * Adds a row of opener buttons to the settings panel and, over them, the sheets they open: three
 * option sheets and two controls pages. Sheets start hidden, and PanelSwitch components on the
 * buttons do the opening, closing and swapping, so no central script tracks which one is open.
 * Each sheet carries its own OptionsPanel or ControlsPanel, which receives the presses together
 * with a row number and holds the text fields to fill. Openers are made before the sheets and
 * learn their targets afterwards.
 */
#include "content/OptionPanels.h"

#include <iterator>
#include <string>
#include <vector>

#include "content/LobbyScene.h"
#include "content/Widgets.h"
#include "menus/ControlsPanel.h"
#include "menus/OptionsPanel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/Bindings.h"
#include "state/PlayerOptions.h"

namespace fo::content {
namespace {

constexpr Color kSheetColor{0.08f, 0.1f, 0.08f, 0.97f};
constexpr Color kStepColor{0.35f, 0.45f, 0.3f, 1};
// Row r sits at 230 - 56 * r, so row 3 is at 62.
constexpr float kRowTop = 230, kRowStep = 56;

// A button that shows some objects and hides others.
Button& switcher(Scene& s, std::string name, SceneObject& parent, std::string caption, Vec3 at, Vec2 size,
                 SceneObject* show, SceneObject* hide) {
    Button& b = button(s, std::move(name), parent, std::move(caption), at, size);
    PanelSwitch& sw = b.object().addComponent<PanelSwitch>();
    // Either target may be null: Back has nothing to show, and the openers get their sheet only
    // once it is built.
    if (show) sw.show.push_back(Ref<SceneObject>(show));
    if (hide) sw.hide.push_back(Ref<SceneObject>(hide));
    b.bind(sw, "Apply");
    return b;
}

// One panel: a title, a row per option of the group ("<" value ">"), Defaults and Back.
SceneObject& buildPanel(Scene& s, SceneObject& settings, const char* name, const char* title,
                        options::Group g) {
    SceneObject& sheet = stretched(s, name, &settings);
    sheet.addComponent<Image>("panel_background").color = kSheetColor;
    sheet.setActive(false);
    OptionsPanel& panel = sheet.addComponent<OptionsPanel>();
    // The group tells the panel which options its row numbers refer to, so it has to be the same
    // group the loop below walks through.
    panel.group = static_cast<int>(g);
    label(s, "Title", sheet, title, {0, 300, 0}, 34, {600, 56});
    int row = 0;
    for (const options::Option* o : options::inGroup(g)) {
        const std::string key(o->key.name);
        const float y = kRowTop - kRowStep * static_cast<float>(row);
        label(s, "Label_" + key, sheet, o->label, {-260, y, 0}, 22, {380, 44});
        button(s, "Previous_" + key, sheet, "<", {40, y, 0}, {64, 48}, kStepColor)
            .bind(panel, "Previous", row);
        // Pushed once per row, so values[row] is the text beside the two buttons that pass the
        // same row. Skipping an option without keeping the two in step would put values on the
        // wrong line.
        panel.values.push_back(&label(s, "Value_" + key, sheet, "", {220, y, 0}, 22, {260, 44}));
        button(s, "Next_" + key, sheet, ">", {400, y, 0}, {64, 48}, kStepColor).bind(panel, "Next", row);
        ++row;
    }
    button(s, "Defaults", sheet, "Defaults", {380, 300, 0}, {180, 56}).bind(panel, "Defaults");
    switcher(s, "OptionsBack", sheet, "Back", {-520, 300, 0}, {160, 56}, nullptr, &sheet);
    return sheet;
}

// An object name for a role's row: its input without spaces ("MouseLeft", "Backquote"); the
// sticks' rows by what they do, apart from the stick clicks' rows.
std::string rowName(std::string_view input) {
    if (input == "`") return "Backquote";
    if (input == "Left stick") return "MoveStick";
    if (input == "Right stick") return "LookStick";
    // Drops the spaces and keeps everything else. Names stay distinct within a page only while its
    // roles have different inputs.
    std::string out;
    for (char c : input)
        if (c != ' ') out += c;
    return out;
}

// One controls page: two columns of rows ("Jump" [Space]), the status line, Defaults, the other
// page's switch and Back.
SceneObject& buildControlsPage(Scene& s, SceneObject& settings, bindings::Device d) {
    const bool pad = d == bindings::Device::Pad;
    SceneObject& sheet = stretched(s, pad ? "PadControlsPanel" : "KeyControlsPanel", &settings);
    sheet.addComponent<Image>("panel_background").color = kSheetColor;
    sheet.setActive(false);
    ControlsPanel& panel = sheet.addComponent<ControlsPanel>();
    panel.device = pad ? 1 : 0;
    label(s, "Title", sheet, pad ? "Pad controls" : "Keyboard and mouse", {0, 300, 0}, 30, {380, 56});
    const auto& roles = bindings::roles(d);
    // Rounds up so that the left column takes the odd row: 17 roles split into 9 and 8, and i = 9
    // starts the right column at y = 235.
    const size_t perColumn = (roles.size() + 1) / 2;
    for (size_t i = 0; i < roles.size(); ++i) {
        const float x = i < perColumn ? -330.f : 290.f;
        const float y = 235.f - 35.f * static_cast<float>(i % perColumn);
        const std::string name = rowName(roles[i].input);
        label(s, "Label_" + name, sheet, roles[i].words, {x - 130, y, 0}, 18, {260, 34});
        Button& b = button(s, "Bind_" + name, sheet, "", {x + 140, y, 0}, {220, 33}, kStepColor, 18);
        // The index into roles travels with the press, and values is filled in that same order, so
        // a row's number means the same role in both.
        b.bind(panel, "Listen", static_cast<int>(i));
        // The button's own caption doubles as the value display. This relies on button() making a
        // child named "Label" with a Text on it; the result is used without a null check.
        panel.values.push_back(b.object().findChild("Label")->getComponent<Text>());
    }
    panel.status = &label(s, "Status", sheet, "", {0, -330, 0}, 20, {1100, 40});
    button(s, "ControlsDefaults", sheet, "Defaults", {480, 300, 0}, {160, 56}).bind(panel, "Defaults");
    switcher(s, "OptionsBack", sheet, "Back", {-520, 300, 0}, {160, 56}, nullptr, &sheet);
    return sheet;
}

}  // namespace

void buildOptionPanels(Scene& s, SceneObject& settings) {
    struct Entry {
        const char* opener;
        const char* caption;
        const char* panel;
        const char* title;
        options::Group group;
    };
    // The first entry has no panel of its own: its opener leads to the controls pages, and its
    // group goes unused.
    const Entry entries[] = {
        {"ControlsButton", "Controls", nullptr, nullptr, options::Group::Look},
        {"LookButton", "Look", "LookPanel", "Look and aim", options::Group::Look},
        {"DisplayButton", "Display", "DisplayPanel", "Display and window", options::Group::Display},
        {"AccessButton", "Accessibility", "AccessPanel", "Accessibility", options::Group::Access},
    };
    // The openers first: each panel, built after them, covers them too.
    std::vector<PanelSwitch*> openers;
    // Four buttons 250 apart, from -375 to 375, are centred on the panel; at 230 wide they leave
    // gaps of 20.
    float x = -375;
    for (const Entry& e : entries) {
        openers.push_back(switcher(s, e.opener, settings, e.caption, {x, 235, 0}, {230, 56}, nullptr, nullptr)
                              .object()
                              .getComponent<PanelSwitch>());
        x += 250;
    }
    // Starts at 1 to pass over the controls entry, whose panel name and title are null. Openers
    // and entries share their indices.
    for (size_t i = 1; i < std::size(entries); ++i)
        openers[i]->show.push_back(
            Ref<SceneObject>(&buildPanel(s, settings, entries[i].panel, entries[i].title, entries[i].group)));
    // The controls: the keyboard page opens first; each page switches to the other.
    SceneObject& keysPage = buildControlsPage(s, settings, bindings::Device::Keys);
    // Both pages have to exist before the swap buttons are made, since each button refers to the
    // two of them.
    SceneObject& padPage = buildControlsPage(s, settings, bindings::Device::Pad);
    openers[0]->show.push_back(Ref<SceneObject>(&keysPage));
    // Each swap button hides the page it sits on as it shows the other, so the two are not left
    // open on top of each other.
    switcher(s, "ShowPadControls", keysPage, "Pad", {290, 300, 0}, {160, 56}, &padPage, &keysPage);
    switcher(s, "ShowKeyControls", padPage, "Keyboard", {290, 300, 0}, {160, 56}, &keysPage, &padPage);
}

}  // namespace fo::content
