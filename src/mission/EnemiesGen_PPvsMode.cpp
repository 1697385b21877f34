/*
 * Sets up a skirmish from the stored number of enemy groups. For a choice of 7, groups 0 to 6 are
 * switched on, the player moves to marker 6 and two companion groups join.
 */
#include "mission/EnemiesGen_PPvsMode.h"

#include "state/Constant.h"
#include "state/Keys.h"

namespace fo {

FO_DEFINE(EnemiesGen_PPvsMode, FO_FIELD(EnimiesSpawnArray), FO_FIELD(P_PosvsMod),
          FO_FIELD(CompanionSpawnArray), FO_FIELD(PlayervsMod), FO_STATIC_OP(companionsFor))

int EnemiesGen_PPvsMode::companionsFor(int n) {
    if (n >= 9) return 3;
    if (n >= 6) return 2;
    if (n >= 3) return 1;
    return 0;
}

void EnemiesGen_PPvsMode::onStart() {
    const int n = keys::EnemiesSpawn.get();
    for (int i = 0; i < n; ++i)
        require(requireAt(EnimiesSpawnArray, static_cast<size_t>(i), "EnimiesSpawnArray"), "an enemy group")
            .setActive(true);
    // There are markers for 1 to 12 groups only; outside that range the player stays put and
    // NumOfComanion keeps its earlier value.
    if (n < 1 || n > 12) return;
    SceneObject& start =
        require(requireAt(P_PosvsMod, static_cast<size_t>(n - 1), "P_PosvsMod"), "a start marker");
    require(PlayervsMod, "PlayervsMod").transform().setPosition(start.transform().position());
    const int c = companionsFor(n);
    for (int i = 0; i < c; ++i)
        require(requireAt(CompanionSpawnArray, static_cast<size_t>(i), "CompanionSpawnArray"),
                "a companion group")
            .setActive(true);
    Constant::NumOfComanion = c;
}

}  // namespace fo
