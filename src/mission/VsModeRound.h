#pragma once
// The versus arena's round: it ends when its clock reaches 00:00 (won if the soldier is still
// standing), when every enemy squad is down (won) or when the soldier falls (lost); then play
// stops and the result panel says what came of it.
#include <string>

#include "mission/TimerScript.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "state/SceneNames.h"

namespace fo {

class VsModeRound : public Component {
    FO_COMPONENT(VsModeRound, Component)
public:
    Ref<TimerScript> timer;
    Ref<SceneObject> resultPanel;
    Ref<Text> resultTitle, resultDetails;
    std::string menuScene = scenes::kModeMenu;
    bool over = false;
    bool won = false;
    int enemies = 0;      // enemies on the field when the round began
    int enemiesDown = 0;  // of those, down when it ended

    void onUpdate() override;
    void Again();
    void Menu();

private:
    int enemiesStanding() const;
    void end(bool playerWon);
    bool counted_ = false;
    float fallenAt_ = -1;
};

}  // namespace fo
