#pragma once
// The numbered level list: levels open by the "unlock" counter, the chosen one marked green.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

namespace fo {

class LevelManager : public Component {
    FO_COMPONENT(LevelManager, Component)
public:
    std::vector<Ref<Button>> levels;  // child 0 of each is its lock icon; its image marks the choice
    Ref<SceneObject> loadingPan;      // carries the loading bar of the level scene
    Ref<SceneObject> playBtn;

    void onCreate() override;
    void onStart() override;

    void UnlockLevel();
    void SelectLevel(int level);
    void Next();
    void Back();
    void Ad();

private:
    void paint(int level, const Color& c);
};

}  // namespace fo
