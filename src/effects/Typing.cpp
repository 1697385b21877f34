#include "effects/Typing.h"

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"

namespace fo {

FO_DEFINE(Typing, FO_FIELD(message), FO_FIELD(textComp), FO_FIELD(startdelay), FO_FIELD(typingDelay),
          FO_OP(Typer), FO_OP(clear))

namespace {

// Where a text's prefixes end, counted in 16-bit text units: cut[n] is the byte length of the
// longest prefix of at most n units. A character of two units is shown whole or not at all.
struct Cuts {
    std::vector<size_t> cut{0};
    bool valid = true;
    size_t units() const { return cut.size() - 1; }
};

bool continuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Length of the well-formed UTF-8 sequence starting at s[i], or 0.
size_t sequenceLength(const std::string& s, size_t i) {
    auto at = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = at(i);
    size_t len = c < 0x80                 ? 1
                 : c >= 0xC2 && c <= 0xDF ? 2
                 : c >= 0xE0 && c <= 0xEF ? 3
                 : c >= 0xF0 && c <= 0xF4 ? 4
                                          : 0;
    if (len == 0 || i + len > s.size()) return 0;
    for (size_t k = 1; k < len; ++k)
        if (!continuation(at(i + k))) return 0;
    // No overlong forms, no surrogates, nothing past U+10FFFF.
    const unsigned char d = len > 1 ? at(i + 1) : 0;
    if ((c == 0xE0 && d < 0xA0) || (c == 0xED && d > 0x9F) || (c == 0xF0 && d < 0x90) ||
        (c == 0xF4 && d > 0x8F))
        return 0;
    return len;
}

Cuts cutsOf(const std::string& s) {
    Cuts out;
    for (size_t i = 0; i < s.size();) {
        size_t len = sequenceLength(s, i);
        if (len == 0) {
            out.valid = false;
            len = 1;  // a stray byte counts as one character, as its replacement would
        }
        if (len == 4) out.cut.push_back(i);  // half of a surrogate pair shows nothing more
        i += len;
        out.cut.push_back(i);
    }
    return out;
}

}  // namespace

void Typing::onCreate() {
    textComp = getComponent<Text>();
}

void Typing::Typer(std::string msg, float startTime) {
    message = std::move(msg);
    startdelay = startTime;
    startSequence("TypeIn", TypeIn());
}

void Typing::clear() {
    if (Image* panel = backdrop()) panel->setEnabled(false);
    startSequence("clearText", clearText());
}

Image* Typing::backdrop() {
    SceneObject* parent = object().parentObject();
    Image* panel = parent ? parent->getComponent<Image>() : nullptr;
    if (!panel) Log::line("Typing on \"" + object().name + "\": no panel image on the parent object");
    return panel;
}

Sequence Typing::TypeIn() {
    co_await waitSeconds(startdelay);
    if (AudioSource* sound = getComponent<AudioSource>()) {
        sound->setEnabled(true);
        if (Image* panel = backdrop()) panel->setEnabled(true);
    }
    // The message is read afresh at every step: a later Typer call shows here too.
    std::string typed;
    Cuts cuts;
    for (size_t n = 0;; ++n) {
        if (n == 0 || message != typed) {
            typed = message;
            cuts = cutsOf(typed);
            if (!cuts.valid)
                Log::line("Typing on \"" + object().name +
                          "\": the message is not valid UTF-8; each bad byte is typed as one character");
        }
        if (n > cuts.units()) break;
        require(textComp, "textComp").text = typed.substr(0, cuts.cut[n]);
        co_await waitSeconds(typingDelay);
    }
    if (AudioSource* sound = getComponent<AudioSource>()) sound->setEnabled(false);
    invoke("clear", 4);
}

Sequence Typing::clearText() {
    stopSequence("TypeIn");
    co_await waitSeconds(0);
    Text* label = getComponent<Text>();
    if (!label) throw FaultError("the label is missing");
    label->text.clear();
    stopSequence("clearText");
}

}  // namespace fo
