/*
 * Makes buttons audible. addToButtons walks a built scene, picks the buttons whose bindings do not
 * already click, and puts Play ahead of their other actions. Each press then looks up the sound
 * object anew, so no reference to it is kept.
 */
#include "audio/ClickSound.h"

#include "audio/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "state/Tags.h"

namespace fo {

FO_DEFINE(ClickSound, FO_OP(Play))

void ClickSound::Play() {
    SceneObject* sounds = Engine::get().findWithTag(tags::kSound);
    if (SoundManager* manager = sounds ? sounds->getComponent<SoundManager>() : nullptr)
        manager->PlaySound(0);
}

namespace {

// A button whose press already reaches an operation that plays its own click.
bool clicksAlready(const Button& b) {
    for (const UiAction& a : b.onClick)
        if (const Component* target = a.target.get(); target && target->clicksOnItsOwn(a.operation))
            return true;
    return false;
}

}  // namespace

void ClickSound::addToButtons(Scene& scene) {
    // Gathered first and changed afterwards, so no component is added while visit is still walking
    // the scene.
    std::vector<Button*> buttons;
    scene.visit([&](const SceneObject& o) {
        for (Button* b : o.getComponents<Button>())
            if (!b->onClick.empty() && !clicksAlready(*b)) buttons.push_back(b);
    });
    for (Button* b : buttons) {
        ClickSound& click = b->object().addComponent<ClickSound>();
        b->onClick.insert(b->onClick.begin(), UiAction{Ref<Component>(&click), "Play", {}});
    }
}

}  // namespace fo
