/*
 * Starts and feeds the record of the game being played. open chooses the file, makes room in the
 * ring and starts the writer; after that frameStart comes before a frame's events and the other
 * calls add to that frame. While the writer is not open, frameStart, actions and rewound return at
 * once, so a failed open leaves the game playable. width_ and height_ hold the last size the
 * record knows, and a new size is noted only when it differs.
 */
#include "app/desktop/WindowRecord.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>

#include "app/Game.h"
#include "app/desktop/Desktop.h"
#include "content/BuildList.h"
#include "platform/core/Log.h"
#include "state/PlayerOptions.h"

namespace fo::desktop {

namespace fs = std::filesystem;

float onRecordGrid(float v) {
    // For example, 10.3 becomes 41.2, rounds to 41 and comes back as 10.25.
    return std::round(v * 4) / 4;
}

std::string WindowRecord::folderFor(const std::string& savePath) {
    // A game kept in memory keeps nothing, its record neither.
    const std::string save = savePath.empty() ? SaveStore::defaultPath() : savePath;
    if (save == ":memory:") return "";
    return (fs::path(save).parent_path() / "records").string();
}

void WindowRecord::trimRing(const std::string& folder, int keep) {
    std::error_code ec;
    std::vector<fs::path> games;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec) && entry.path().extension() == ".forec" &&
            entry.path().filename().string().starts_with("game-"))
            games.push_back(entry.path());
    // Named by the time they started, so the oldest sort first.
    std::sort(games.begin(), games.end());
    // Adding `keep` on the left avoids an unsigned subtraction that would wrap when there are
    // fewer files than that. With 12 files and a `keep` of 9 the first three go; with 5, none.
    for (size_t i = 0; i + static_cast<size_t>(keep) < games.size(); ++i) fs::remove(games[i], ec);
}

void WindowRecord::open(const DesktopOptions& options, app::Game& game, const std::string& savePath,
                        float width, float height, std::ostream& err) {
    std::string path = options.record;
    // A path given in the options skips the player's setting and the ring, so no older record is
    // removed for it.
    if (path.empty()) {
        if (!options.keepRecords || !options::on(options::Id::RecordGames)) return;
        const std::string folder = folderFor(savePath);
        if (folder.empty()) return;
        std::error_code ec;
        fs::create_directories(folder, ec);
        // One fewer than the ring holds, leaving room for the file about to be made.
        trimRing(folder, kRingSize - 1);
        char stamp[32];
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        // Year first and zero-padded, so that sorting by name in trimRing is sorting by time.
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        path = folder + "/game-" + stamp + ".forec";
    }
    const std::string scene = options.scene.empty() ? content::buildList().front().name : options.scene;
    const app::RecordStart start = app::startOfGame(game.store(), options.seed, scene, true, width, height);
    width_ = static_cast<int>(width);
    height_ = static_cast<int>(height);
    std::string why;
    if (!writer_.open(path, start, why)) {
        err << "fieldops: " << why << "; playing without a record" << std::endl;
        return;
    }
    // Lines logged before this point count as already seen.
    logSeen_ = Log::lines().size();
    armCrashReport();
}

void WindowRecord::rewound(const app::RecordRead& record, size_t frames, std::ostream& err) {
    if (!on()) return;
    // A copy, because the same writer is reopened on this path just below.
    const std::string path = writer_.path();
    std::string why;
    if (!writer_.openFrom(path, record.start, record.frames, frames, why)) {
        err << "fieldops: " << why << "; playing on without a record" << std::endl;
        return;
    }
    // The size the copied frames end at: a window since resized is told in the next frame.
    width_ = static_cast<int>(record.start.width);
    height_ = static_cast<int>(record.start.height);
    // The last size event among the kept frames wins. The bound guards against a `frames` larger
    // than the record.
    for (size_t i = 0; i < std::min(frames, record.frames.size()); ++i)
        for (const app::RecordEvent& e : record.frames[i].events)
            if (e.kind == Kind::Size) {
                width_ = static_cast<int>(e.x);
                height_ = static_cast<int>(e.y);
            }
}

void WindowRecord::frameStart(int width, int height) {
    if (!on()) return;
    watchFaults();
    writer_.tickWallClock();
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    note({.kind = Kind::Size, .x = static_cast<float>(width), .y = static_cast<float>(height)});
}

void WindowRecord::actions(const std::vector<InputAction>& actions) {
    if (!on()) return;
    forEachAction(
        actions, [&](const std::string& name) { writer_.press(name); },
        [&](const std::string& name) { writer_.release(name); },
        [&](const std::string& name, float value) { writer_.axis(name, value); });
}

}  // namespace fo::desktop
