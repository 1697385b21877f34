#include "platform/core/Notices.h"

#include <mutex>
#include <utility>

namespace fo {
namespace {

constexpr size_t kMaxWaiting = 32;  // nobody taking them (a test, a tool): keep the newest

struct Waiting {
    std::mutex lock;
    std::vector<std::string> texts;
};

Waiting& waiting() {
    static Waiting* w = new Waiting;  // never destroyed: a helper thread may post during exit
    return *w;
}

}  // namespace

void Notices::post(std::string text) {
    Waiting& w = waiting();
    std::lock_guard guard(w.lock);
    if (w.texts.size() >= kMaxWaiting) w.texts.erase(w.texts.begin());
    w.texts.push_back(std::move(text));
}

std::vector<std::string> Notices::take() {
    Waiting& w = waiting();
    std::lock_guard guard(w.lock);
    return std::exchange(w.texts, {});
}

}  // namespace fo
