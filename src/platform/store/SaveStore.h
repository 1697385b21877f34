#pragma once
// The persistent key-value store: typed integers, floats and texts under case-sensitive keys,
// held in memory and written to SQLite in batches.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace fo {

class SaveStore {
public:
    enum class Type { Int = 0, Float = 1, Text = 2 };

    // Opens (or creates) the store at path; ":memory:" keeps nothing on disk. A file that is not
    // a readable store is moved aside with a timestamped name, one log line says where, and the
    // store starts empty.
    explicit SaveStore(const std::string& path = ":memory:");
    ~SaveStore();  // flushes
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    // Reads come from memory. A missing key, or a key stored under another type, reads as def.
    int32_t getInt(std::string_view key, int32_t def = 0) const;
    float getFloat(std::string_view key, float def = 0.f) const;
    std::string getText(std::string_view key, std::string_view def = {}) const;
    bool hasKey(std::string_view key) const;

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

    // Where the store lives: ":memory:" when the file asked for could not be opened at all.
    const std::string& path() const { return path_; }
    size_t size() const;

    // The store the game uses; set by the application at start-up. Until then, or after the
    // store set is destroyed or nullptr is set, an in-memory store.
    static SaveStore& current();
    static void setCurrent(SaveStore* store);

    // The default location: $XDG_DATA_HOME/fieldops/save.db, else ~/.local/share/fieldops/save.db.
    static std::string defaultPath();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string path_;
};

}  // namespace fo
