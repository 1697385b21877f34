#include "state/Keys.h"

#include <vector>

namespace fo::keys {

const std::vector<KeyRow>& table() {
    static const std::vector<KeyRow> rows = [] {
        std::vector<KeyRow> r;
#define FO_ROW_INT(id, key, def) r.push_back({key, SaveStore::Type::Int});
#define FO_ROW_FLOAT(id, key, def) r.push_back({key, SaveStore::Type::Float});
#define FO_ROW_TEXT(id, key) r.push_back({key, SaveStore::Type::Text});
#define FO_ROW_FAMILY(id, prefix, first, last, def) \
    for (int n = first; n <= last; ++n) r.push_back({id.name(n), SaveStore::Type::Int});
        FO_INT_KEYS(FO_ROW_INT)
        FO_OPTION_KEYS(FO_ROW_INT)
        FO_FLOAT_KEYS(FO_ROW_FLOAT)
        FO_TEXT_KEYS(FO_ROW_TEXT)
        FO_INT_KEY_FAMILIES(FO_ROW_FAMILY)
#undef FO_ROW_INT
#undef FO_ROW_FLOAT
#undef FO_ROW_TEXT
#undef FO_ROW_FAMILY
        return r;
    }();
    return rows;
}

bool typeOf(std::string_view key, SaveStore::Type& out) {
    for (const auto& row : table())
        if (row.name == key) {
            out = row.type;
            return true;
        }
    return false;
}

}  // namespace fo::keys
