#pragma once
// The lobby's calendar of daily rewards: the first reward on the first start, each further one a
// whole day after the previous one was offered, claimed with one button; done after the last day.
#include <ctime>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/ui/Button.h"

namespace fo {

class DailyReward : public Component {
    FO_COMPONENT(DailyReward, Component)
public:
    Ref<SceneObject> RewardPanel;
    Ref<SceneObject> soldiers;           // the lobby decoration shown whenever the calendar is not
    std::vector<Ref<Button>> RewardBtn;  // one per day, each with children "Glow" and "Tick" and a pulse
    Ref<Button> ClaimBtn;
    Ref<Animator> AnimAtor;
    int TodayIndex = 0;  // the day offered now
    int TotalDays = 16;

    static inline std::time_t startDate = 0;  // when the current day was offered
    static inline std::time_t today = 0;      // now, as of the last count of days

    void onStart() override;

    // Bound to the claim button.
    void ClaimTodaysReward();
    // Bound to the calendar's Close button and to the lobby's Calendar button.
    void CloseCalendar();
    void OpenCalendar();

    void SetStartingDate();
    void CheckifAvailableReward();
    void Rewardsperday(int Day);
    static int GetDaysPassed();
    void AfterClaimedRewrd();

private:
    SceneObject& dayButton(int day);
    void showCalendar(bool on);
    void offer(int day);
};

}  // namespace fo
