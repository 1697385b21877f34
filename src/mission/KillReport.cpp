#include "mission/KillReport.h"

#include "menus/LevelSelectionScript.h"
#include "mission/GameControllerMap.h"
#include "mission/ObjectivesHandler.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/EnemyHealth.h"
#include "state/Tags.h"

namespace fo {

int installKillReport() {
    return DamageReceiver::addKillListener(reportEnemyDeath);
}

void uninstallKillReport(int id) {
    DamageReceiver::removeKillListener(id);
}

// An enemy is what carries enemy health or is tagged "Enemy"; targets and crates are not counted.
void reportEnemyDeath(DamageReceiver& dead) {
    SceneObject& o = dead.object();
    if (!o.getComponentInParent<EnemyHealth>() && o.tag != tags::kEnemy) return;
    if (LevelSelectionScript::StoryMode) {
        if (ObjectivesHandler* h = ObjectivesHandler::instance.get()) h->Progressed();
    } else if (GameControllerMap* m = GameControllerMap::instance.get()) {
        m->On_Kill();
    }
}

}  // namespace fo
