#pragma once
// The one way the coin balance reads on every lobby label: "$ 1450".
#include <string>

#include "state/Keys.h"

namespace fo {

inline std::string coinLabel(int balance) {
    return "$ " + std::to_string(balance);
}

// The stored balance as the labels show it.
inline std::string balanceLabel() {
    return coinLabel(keys::TotalEarning.get());
}

}  // namespace fo
