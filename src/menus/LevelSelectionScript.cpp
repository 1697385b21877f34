#include "menus/LevelSelectionScript.h"

namespace fo {
FO_DEFINE(LevelSelectionScript, FO_STATIC(StoryMode), FO_STATIC(SurvivalMode))
}
