/*
 * Shows one group of options as rows of text and steps them. Next and Previous both go through
 * stepRow, and each change ends in showValues, which reads the texts back from the options, so the
 * panel keeps no values of its own.
 */
#include "menus/OptionsPanel.h"

#include <string>

#include "platform/core/SceneObject.h"
#include "state/PlayerOptions.h"

namespace fo {

FO_DEFINE(OptionsPanel, FO_FIELD(group), FO_FIELD(values), FO_OP(Next), FO_OP(Previous), FO_OP(Defaults))

namespace {

// The group is a plain int field, so it is checked before the cast to the enum; 3 or -1 raises a
// fault.
options::Group groupOf(int g) {
    if (g < 0 || g > 2) throw FaultError("options group " + std::to_string(g) + " is not 0, 1 or 2");
    return static_cast<options::Group>(g);
}

}  // namespace

void OptionsPanel::onEnable() {
    showValues();
}

// The options may change elsewhere too (the window's own keys, a reset of all progress).
void OptionsPanel::onUpdate() {
    showValues();
}

void OptionsPanel::Next(int row) {
    stepRow(row, 1);
}

void OptionsPanel::Previous(int row) {
    stepRow(row, -1);
}

void OptionsPanel::Defaults() {
    options::resetGroup(groupOf(group));
    showValues();
}

void OptionsPanel::stepRow(int row, int dir) {
    const std::vector<const options::Option*> rows = options::inGroup(groupOf(group));
    // A row is a position in the group's list: with four options, 0 to 3 are accepted.
    if (row < 0 || static_cast<size_t>(row) >= rows.size())
        throw FaultError("options row " + std::to_string(row) + " is not on this panel");
    options::step(rows[static_cast<size_t>(row)]->id, dir);
    showValues();
}

void OptionsPanel::showValues() {
    const std::vector<const options::Option*> rows = options::inGroup(groupOf(group));
    // Stops at the shorter list, so options without a label are left out, and unset labels are
    // skipped.
    for (size_t i = 0; i < rows.size() && i < values.size(); ++i)
        if (Text* t = values[i].get()) t->text = options::shown(rows[i]->id);
}

}  // namespace fo
