#pragma once
// Writes indented JSON for dumps: objects and arrays opened and closed in order, values as JSON.
#include <string>
#include <string_view>
#include <vector>

namespace fo::app {

class JsonWriter {
public:
    // Pretty: one member a line, indented; otherwise all on one line.
    explicit JsonWriter(bool pretty = true) : pretty_(pretty) {}
    void beginObject() { open('{'); }
    void endObject() { close('}'); }
    void beginArray() { open('['); }
    void endArray() { close(']'); }
    void key(std::string_view k);
    // A value already in JSON form.
    void raw(std::string_view json);
    const std::string& text() const { return out_; }

private:
    void separate();
    void open(char c);
    void close(char c);
    void newline();

    bool pretty_;

    std::string out_;
    std::vector<int> counts_;  // members written so far in each open container
    bool afterKey_ = false;
};

}  // namespace fo::app
