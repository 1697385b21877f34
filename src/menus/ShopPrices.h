#pragma once
// The price fields both weapon screens carry, one per shop weapon after the default one, starting
// at the catalogue's prices; the scene may set others.
#include <array>

#include "menus/ShopCatalogue.h"

namespace fo {

inline constexpr int kShopWeapons = static_cast<int>(catalogue::kShopWeapons.size());

// The ownership key of shop weapon `index`; nullptr for the default weapon and outside the shop.
inline const keys::IntKey* shopWeaponKey(int index) {
    return index >= 0 && index < kShopWeapons ? catalogue::kShopWeapons[static_cast<size_t>(index)].key
                                              : nullptr;
}

// The catalogue's price of shop weapon k, for the screens' price fields.
constexpr int defaultPrice(int k) {
    return catalogue::kShopWeapons[static_cast<size_t>(k)].price;
}

// What shop weapon `k` costs on `screen`: its price field where it has one, else the catalogue's
// price; 0 for the default weapon and outside the shop.
template <class Screen>
int priceOn(const Screen& screen, int k) {
    static constexpr std::array<int Screen::*, 9> kFields{nullptr,
                                                          &Screen::priceofmachinegun,
                                                          &Screen::priceofAk47,
                                                          &Screen::priceofSniper,
                                                          &Screen::priceofShotGun,
                                                          &Screen::priceofMP5,
                                                          &Screen::priceofSmg,
                                                          &Screen::priceofScRifle,
                                                          &Screen::priceofHmg};
    if (!shopWeaponKey(k)) return 0;
    if (static_cast<size_t>(k) < kFields.size()) return screen.*kFields[static_cast<size_t>(k)];
    return defaultPrice(k);
}

}  // namespace fo
