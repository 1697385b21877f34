// Every weapon of the shop catalogue as a mission arms it: its own object, slot, stats and shot
// sound, drawn with its own model and voiced at its own pitch, so a renamed object or a row left
// out shows here instead of as a silent fallback.
#include <gtest/gtest.h>

#include <set>

#include "app/Game.h"
#include "app/desktop/Mixer.h"
#include "app/desktop/ViewModel.h"
#include "menus/ShopCatalogue.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/kit/WeaponState.h"

namespace fo::test {
namespace {

using catalogue::kShopWeapons;
using catalogue::ShopWeapon;

// A model's parts as numbers, to tell two models apart.
std::vector<float> shapeOf(const std::vector<desktop::ViewPart>& parts) {
    std::vector<float> v;
    for (const desktop::ViewPart& p : parts)
        v.insert(v.end(),
                 {p.position.x, p.position.y, p.position.z, p.size.x, p.size.y, p.size.z, p.color.r});
    return v;
}

TEST(ShopWeapons, EachIsArmedFromItsRowWithItsOwnModelAndShotSound) {
    app::Game game{app::GameOptions{}};
    game.engine().loadScene(std::string_view("DesertOutpost"));
    for (int i = 0; i < 3; ++i) game.engine().step(1.0 / 60);
    WeaponInventory* inv = game.engine().findObjectOfType<WeaponInventory>();
    ASSERT_NE(inv, nullptr);

    // What a weapon no row names is drawn with: the stand-in every row must avoid.
    SceneObject& stranger = game.engine().createObject("NoSuchWeapon");
    const std::vector<float> fallback =
        shapeOf(desktop::stockWeapon(stranger.addComponent<WeaponState>(), false));

    std::set<std::vector<float>> models;
    std::set<std::string> sounds;
    for (size_t k = 0; k < kShopWeapons.size(); ++k) {
        const ShopWeapon& row = kShopWeapons[k];
        SCOPED_TRACE(row.label);
        WeaponState* w = inv->weaponAt(catalogue::slotOf(static_cast<int>(k)));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->object().name, row.object);
        EXPECT_FLOAT_EQ(w->damage, row.damage);
        EXPECT_FLOAT_EQ(w->fireRate, row.fireInterval);
        EXPECT_EQ(w->bulletsPerClip, row.magazine);
        EXPECT_EQ(w->ammo, row.reserve);
        EXPECT_FLOAT_EQ(w->zoomFov, row.zoomFov);
        EXPECT_EQ(w->fireSound.name, row.shotSound);
        EXPECT_FLOAT_EQ(desktop::shotPitchOf(w->fireSound.name), row.shotPitch);

        const std::vector<float> model = shapeOf(desktop::stockWeapon(*w, false));
        EXPECT_NE(model, fallback) << "drawn with the stand-in model";
        EXPECT_TRUE(models.insert(model).second) << "shares its model with another weapon";
        EXPECT_TRUE(sounds.insert(row.shotSound).second) << "shares its shot sound";
    }
}

}  // namespace
}  // namespace fo::test
