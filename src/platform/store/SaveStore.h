#pragma once
// The persistent key-value store: typed integers, floats and texts under case-sensitive keys,
// held in memory and written to SQLite in batches.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fo {

class SaveStore {
public:
    enum class Type { Int = 0, Float = 1, Text = 2 };

    // Opens (or creates) the store at path; ":memory:" keeps nothing on disk. What the player must
    // know goes to the log and to Notices: a folder created for it; a file that is not a readable
    // store, moved aside with a timestamped name (the keys that could still be read go on into the
    // fresh store); a file that can be read but not written, loaded and played without saving; a
    // path that cannot hold a store at all, played in memory.
    explicit SaveStore(const std::string& path = ":memory:");
    ~SaveStore();  // flushes
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    // Reads come from memory. A missing key, or a key stored under another type, reads as def.
    int32_t getInt(std::string_view key, int32_t def = 0) const;
    float getFloat(std::string_view key, float def = 0.f) const;
    std::string getText(std::string_view key, std::string_view def = {}) const;
    bool hasKey(std::string_view key) const;
    // The type a key holds; nothing when it is missing.
    std::optional<Type> typeOf(std::string_view key) const;
    // Every key held, in no particular order.
    std::vector<std::string> keys() const;

    // Writes change memory at once and mark the key dirty; writing the current value and type
    // changes nothing.
    void setInt(std::string_view key, int32_t value);
    void setFloat(std::string_view key, float value);
    void setText(std::string_view key, std::string_view value);
    void deleteKey(std::string_view key);
    void deleteAll();

    // Writes every dirty key and deletion in one transaction.
    void flush();
    // Called once a frame with the unscaled time: flushes when the oldest unflushed write is
    // two seconds old.
    void tick(double unscaledTime);
    bool dirty() const;

    // Rises with every change of any store's contents, and with every store opened: a writer that
    // saw it unchanged since its own last write knows that write still holds.
    static uint64_t changes() { return changes_; }

    // Where the store lives: ":memory:" when the file asked for could not be opened at all.
    const std::string& path() const { return path_; }
    size_t size() const;

    // The store the game uses; set by the application at start-up. Until then, or after the
    // store set is destroyed or nullptr is set, an in-memory store.
    static SaveStore& current();
    static void setCurrent(SaveStore* store);

    // The default location: $XDG_DATA_HOME/fieldops/save.db (an absolute XDG_DATA_HOME only), else
    // ~/.local/share/fieldops/save.db.
    static std::string defaultPath();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string path_;
    static inline uint64_t changes_ = 0;
};

}  // namespace fo
