/*
 * Builds the text piece by piece; separate() puts in the commas, guided by a member count for each
 * open container.
 */
#include "app/Json.h"

#include "platform/core/Value.h"

namespace fo::app {

void JsonWriter::key(std::string_view k) {
    separate();
    out_ += jsonEscape(std::string(k));
    out_ += ": ";
    afterKey_ = true;
}

void JsonWriter::raw(std::string_view json) {
    separate();
    out_ += json;
}

void JsonWriter::separate() {
    // A value right after its key is not a new member: no comma, no count.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (counts_.empty()) return;
    bool first = counts_.back()++ == 0;
    if (!first) out_ += ',';
    if (pretty_)
        newline();
    else if (!first)
        out_ += ' ';
}

void JsonWriter::open(char c) {
    separate();
    out_ += c;
    counts_.push_back(0);
}

// Needs an open container. The count is popped first, so the bracket lines up with its parent's
// members.
void JsonWriter::close(char c) {
    bool empty = counts_.back() == 0;
    counts_.pop_back();
    if (!empty && pretty_) newline();
    out_ += c;
}

void JsonWriter::newline() {
    out_ += '\n';
    out_.append(2 * counts_.size(), ' ');
}

}  // namespace fo::app
