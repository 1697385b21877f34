#include "state/LoadingBarScript.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace fo {

FO_DEFINE(LoadingBarScript, FO_FIELD(progressText), FO_FIELD(index_), FO_FIELD(loadingImage),
          FO_OP(LoadScene))

void LoadingBarScript::onStart() {
    startSequence("LoadAsynchronously", LoadAsynchronously(index_));
}

void LoadingBarScript::LoadScene(int seceneIndex) {
    startSequence("LoadAsynchronously", LoadAsynchronously(seceneIndex));
}

// The load reports 0 to 0.9 while it works; the bar and its text show that range as 0 to 100 %, and
// the new scene takes over once the full bar has been shown. The short wait runs in real time, so an
// overlay opened from a paused screen still loads.
Sequence LoadingBarScript::LoadAsynchronously(int sceneIndex) {
    co_await waitRealSeconds(0.05);
    std::shared_ptr<AsyncLoad> load = Engine::get().loadSceneAsync(sceneIndex);
    load->allowSceneActivation = false;
    while (!load->isDone && !load->failed) {
        float p = std::clamp(load->progress / 0.9f, 0.f, 1.f);
        require(loadingImage, "loadingImage").setFillAmount(p);
        require(progressText, "progressText").text = std::to_string(std::lround(p * 100)) + "%";
        if (p >= 1) load->allowSceneActivation = true;
        co_await nextFrame();
    }
}

}  // namespace fo
