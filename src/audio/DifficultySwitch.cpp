/*
 * Steps the difficulty and shows it, with the saved key as the one source: Next writes it, and
 * onUpdate reads it back for the caption.
 */
#include "audio/DifficultySwitch.h"

#include "platform/kit/NpcCombat.h"
#include "state/Keys.h"

namespace fo {

FO_DEFINE(DifficultySwitch, FO_FIELD(caption), FO_FIELD(shown), FO_OP(Next))

int DifficultySwitch::saved() {
    return static_cast<int>(NpcCombat::fromIndex(keys::Difficulty.get()));
}

std::string DifficultySwitch::nameOf(int difficulty) {
    switch (NpcCombat::fromIndex(difficulty)) {
        case Difficulty::Easy:
            return "Easy";
        case Difficulty::Hard:
            return "Hard";
        case Difficulty::Normal:
        default:
            return "Normal";
    }
}

void DifficultySwitch::onUpdate() {
    shown = saved();
    require(caption, "caption").text = "Difficulty: " + nameOf(shown);
}

void DifficultySwitch::Next() {
    // Counts from the save, not from `shown`: Hard gives (2 + 1) % 3 = 0, Easy.
    shown = (saved() + 1) % 3;
    keys::Difficulty.set(shown);
}

}  // namespace fo
