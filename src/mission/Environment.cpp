/*
 * Lists the fields of both map records for reflection, under their names in the code.
 */
#include "mission/Environment.h"

namespace fo {

FO_DEFINE_RECORD(Environment, FO_FIELD(Name), FO_FIELD(Map), FO_FIELD(Player_Path), FO_FIELD(spawn_Distance),
                 FO_FIELD(Enemy_path), FO_FIELD(Enemies))
FO_DEFINE_RECORD(SpawnData, FO_FIELD(Have), FO_FIELD(Datapoint))

}  // namespace fo
