/*
 * Serves reads and writes from a map in memory and records what changed for a later flush. Setters
 * go through put, which skips unchanged values and marks the others dirty; deletions leave a dirty
 * key or the wipe flag behind. Then tick, an explicit flush or the destructor gets these written.
 * The find method keeps pointers to map entries, so code that erases entries must clear them
 * first. One process-wide pointer names the current store, with an in-memory store to fall back
 * on.
 */
#include "platform/store/SaveStore.h"

#include <pwd.h>
#include <unistd.h>

#include <atomic>
#include <bit>
#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/store/SaveStoreInternal.h"

namespace fo {
namespace {

template <class T>
bool holdsSame(const Value& v, T x) {
    if constexpr (std::is_same_v<T, float>) {
        const float* f = std::get_if<float>(&v);
        // Comparing bits makes a NaN equal to itself, so saving it again stays clean, while 0 and
        // -0 count as different and are written.
        return f && std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(x);
    } else if constexpr (std::is_same_v<T, std::string_view>) {
        const std::string* s = std::get_if<std::string>(&v);
        return s && *s == x;
    } else {
        const int32_t* i = std::get_if<int32_t>(&v);
        return i && *i == x;
    }
}

template <class T>
void assignValue(Value& v, T x) {
    v = toValue(x);
}
// Reuses the text's buffer when the key already holds a text.
void assignValue(Value& v, std::string_view x) {
    if (auto* s = std::get_if<std::string>(&v))
        s->assign(x);
    else
        v = toValue(x);
}

std::atomic<SaveStore*> currentStore{nullptr};

}  // namespace

// ---- memory ------------------------------------------------------------------------------

template <class T>
const T* SaveStore::Impl::find(std::string_view key) const {
    // The address only picks the slot; the text comparison below decides. A key of 5 letters at
    // address 0x1008 gives 0x201 ^ 5 = 0x204, so slot 4 of 8.
    const auto slot = (reinterpret_cast<uintptr_t>(key.data()) >> 3 ^ key.size()) % recent.size();
    // A value of another type comes back as null here, which the getters turn into their default.
    if (const ValueMap::value_type* e = recent[slot]; e && e->first == key) return std::get_if<T>(&e->second);
    const auto it = values.find(key);
    if (it == values.end()) return nullptr;
    recent[slot] = &*it;
    return std::get_if<T>(&it->second);
}

template <class T>
void SaveStore::Impl::put(std::string_view key, T x) {
    const auto it = values.find(key);
    if (it == values.end())
        values.emplace(std::string(key), toValue(x));
    else if (holdsSame(it->second, x))
        return;
    else
        assignValue(it->second, x);
    markDirty(key);
}

void SaveStore::Impl::erase(std::string_view key) {
    const auto it = values.find(key);
    if (it == values.end()) return;
    // All slots go, because the same key read from texts at different addresses can sit in
    // several. This must come before the erase frees the entry.
    recent.fill(nullptr);
    values.erase(it);
    // The key is now dirty but has no value, which writeBatch reads as a row to remove.
    markDirty(key);
}

void SaveStore::Impl::eraseAll() {
    ++changes_;
    clearValues();
    // The wipe covers all earlier changes. Keys set after this become dirty again and are written
    // once the table is empty.
    dirtyKeys.clear();
    wipe = true;
    if (!pendingSince) pendingSince = lastTick;
}

void SaveStore::Impl::markDirty(std::string_view key) {
    ++changes_;
    // Looking first avoids building a string for a key that is already dirty.
    if (dirtyKeys.find(key) == dirtyKeys.end()) dirtyKeys.emplace(key);
    // Only the oldest change sets the time, so steady writing cannot put off the flush. Before the
    // first tick this stays empty, and flushDue fills it in.
    if (!pendingSince) pendingSince = lastTick;
}

void SaveStore::Impl::markAllDirty() {
    // Makes memory the whole truth: the next batch empties the table and writes each held value,
    // so rows unknown to memory do not survive.
    wipe = true;
    for (const auto& entry : values) dirtyKeys.insert(entry.first);
}

// ---- the public face ---------------------------------------------------------------------

SaveStore::SaveStore(const std::string& path) : impl_(std::make_unique<Impl>()) {
    path_ = impl_->start(path);
    ++changes_;
}

SaveStore::~SaveStore() {
    flush();
    SaveStore* self = this;
    // Clears the pointer only if it still names this store, so destroying another store leaves the
    // current one in place.
    currentStore.compare_exchange_strong(self, nullptr);
}

int32_t SaveStore::getInt(std::string_view key, int32_t def) const {
    const int32_t* v = impl_->find<int32_t>(key);
    return v ? *v : def;
}

float SaveStore::getFloat(std::string_view key, float def) const {
    const float* v = impl_->find<float>(key);
    return v ? *v : def;
}

std::string SaveStore::getText(std::string_view key, std::string_view def) const {
    const std::string* v = impl_->find<std::string>(key);
    return v ? *v : std::string(def);
}

bool SaveStore::hasKey(std::string_view key) const {
    return impl_->values.contains(key);
}

std::optional<SaveStore::Type> SaveStore::typeOf(std::string_view key) const {
    const auto it = impl_->values.find(key);
    if (it == impl_->values.end()) return std::nullopt;
    return static_cast<Type>(it->second.index());
}

std::vector<std::string> SaveStore::keys() const {
    std::vector<std::string> out;
    out.reserve(impl_->values.size());
    for (const auto& entry : impl_->values) out.push_back(entry.first);
    return out;
}

void SaveStore::setInt(std::string_view key, int32_t value) {
    impl_->put(key, value);
}
void SaveStore::setFloat(std::string_view key, float value) {
    impl_->put(key, value);
}
void SaveStore::setText(std::string_view key, std::string_view value) {
    impl_->put(key, value);
}
void SaveStore::deleteKey(std::string_view key) {
    impl_->erase(key);
}
void SaveStore::deleteAll() {
    impl_->eraseAll();
}

void SaveStore::flush() {
    impl_->flush(path_);
}
bool SaveStore::dirty() const {
    return impl_->isDirty();
}
size_t SaveStore::size() const {
    return impl_->values.size();
}

void SaveStore::tick(double unscaledTime) {
    // flushDue also notes the time for later writes, so it has to run on frames with nothing to
    // save.
    if (impl_->flushDue(unscaledTime)) flush();
}

SaveStore& SaveStore::current() {
    if (SaveStore* store = currentStore.load()) return *store;
    // Never destroyed, so it outlives every static that might still read it at exit.
    static SaveStore* fallback = new SaveStore(kMemory);
    return *fallback;
}

void SaveStore::setCurrent(SaveStore* store) {
    currentStore.store(store);
}

std::string SaveStore::defaultPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The XDG rules: a relative path is not a base directory and is ignored.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/fieldops/save.db";
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        // Without a usable HOME, the user's entry in the password database names the folder.
        const passwd* pw = getpwuid(getuid());
        home = pw ? pw->pw_dir : nullptr;
    }
    if (home && *home) return std::string(home) + "/.local/share/fieldops/save.db";
    Log::line("SaveStore: neither XDG_DATA_HOME nor HOME is set; saves are kept in memory only");
    return kMemory;
}

}  // namespace fo
