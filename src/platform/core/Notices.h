#pragma once
// What the player must be told, beyond the log: a save that cannot be used, a link that cannot be
// opened. The front end takes them: headless runs print them on standard error, the window shows
// them on screen until dismissed. Safe to post from any thread.
#include <string>
#include <vector>

namespace fo {

class Notices {
public:
    static void post(std::string text);
    // The notices posted since the last take, oldest first.
    static std::vector<std::string> take();
};

}  // namespace fo
