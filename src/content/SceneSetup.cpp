#include "audio/ClickSound.h"
#include "audio/GameSettingsManager.h"
#include "content/BuildList.h"
#include "state/PlayerOptions.h"

namespace fo::content {

// Every scene opens with the player's saved settings in effect and a click on each button.
std::vector<BuildEntry> withSceneSetup(std::vector<BuildEntry> list) {
    for (BuildEntry& e : list)
        e.build = [build = std::move(e.build)](Scene& s) {
            GameSettingsManager::ApplySavedSettings();
            options::apply();
            build(s);
            ClickSound::addToButtons(s);
        };
    return list;
}

}  // namespace fo::content
