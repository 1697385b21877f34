#pragma once
// Every enemy death reaches the mission once: the objective sequencer in story mode, the level's
// kill counter otherwise.
namespace fo {

class DamageReceiver;

// Listens to the shooter kit's deaths; returns the listener's id (for removal).
int installKillReport();
void uninstallKillReport(int id);
// What the listener does with one death.
void reportEnemyDeath(DamageReceiver& dead);

}  // namespace fo
