/*
 * Gives kit parts one way to read input, whether or not an input component exists yet. A part
 * keeps a reference and passes it to inputOf, which searches while the reference is empty and
 * falls back to a shared idle instance, so the caller never handles null.
 */
#include "platform/kit/ShooterInput.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Tags.h"

namespace fo {

FO_DEFINE(ShooterInput, FO_FIELD(moveX), FO_FIELD(moveY), FO_FIELD(lookX), FO_FIELD(lookY),
          FO_FIELD(mouseWheel), FO_FIELD(fireHold), FO_FIELD(firePress), FO_FIELD(fireModePress),
          FO_FIELD(reloadPress), FO_FIELD(jumpHold), FO_FIELD(jumpPress), FO_FIELD(crouchHold),
          FO_FIELD(proneHold), FO_FIELD(sprintHold), FO_FIELD(leanLeftHold), FO_FIELD(leanRightHold),
          FO_FIELD(zoomHold), FO_FIELD(zoomPress), FO_FIELD(meleePress), FO_FIELD(grenadeHold),
          FO_FIELD(holsterPress), FO_FIELD(dropPress), FO_FIELD(selectNextPress), FO_FIELD(selectPrevPress),
          FO_FIELD(selectWeap1Press), FO_FIELD(selectWeap2Press), FO_FIELD(selectWeap3Press),
          FO_FIELD(selectWeap4Press), FO_FIELD(selectWeap5Press), FO_FIELD(selectWeap6Press),
          FO_FIELD(selectWeap7Press), FO_FIELD(selectWeap8Press), FO_FIELD(selectWeap9Press),
          FO_FIELD(selectWeap0Press), FO_FIELD(toggleCameraHold), FO_FIELD(toggleCameraDown),
          FO_FIELD(deadzonePress))

int ShooterInput::weaponKeyPressed() const {
    // Ordered so that the index equals the key number, which puts key 0 first.
    const bool keys[10] = {selectWeap0Press, selectWeap1Press, selectWeap2Press, selectWeap3Press,
                           selectWeap4Press, selectWeap5Press, selectWeap6Press, selectWeap7Press,
                           selectWeap8Press, selectWeap9Press};
    // The lowest key from 1 to 9 wins and 0 comes last: with 0, 3 and 7 down together the result
    // is 3.
    for (int i = 1; i < 10; ++i)
        if (keys[i]) return i;
    return keys[0] ? 0 : -1;
}

const ShooterInput& ShooterInput::idle() {
    static const ShooterInput none;
    return none;
}

ShooterInput* findShooterInput(const Component& from) {
    if (auto in = from.object().getComponentInParent<ShooterInput>()) return in;
    if (!Engine::exists()) return nullptr;
    if (SceneObject* player = Engine::get().findWithTag(tags::kPlayer))
        return player->getComponent<ShooterInput>();
    return nullptr;
}

const ShooterInput& inputOf(Ref<ShooterInput>& input, const Component& from) {
    // The result is stored in the caller's reference, so the search stops once an input is found.
    if (!input) input = findShooterInput(from);
    return input ? *input : ShooterInput::idle();
}

}  // namespace fo
