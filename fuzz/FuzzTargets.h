#pragma once
// What each fuzz target does with one input, shared with the regression test that replays the
// inputs fuzzing once found faulty.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "app/Script.h"
#include "platform/store/SaveStore.h"

namespace fo::fuzz {

// A scenario script: parsed, or refused with a ScriptError; nothing else may happen.
inline void parseScriptInput(std::string_view text) {
    try {
        app::Script s = app::parseScript("fuzz.fos", text);
        (void)s.commands.size();
    } catch (const app::ScriptError&) {
    }
}

// A save file: the store opens it (or moves it aside, or plays without it), reads, writes and
// saves; the folder is emptied afterwards so moved-aside copies do not pile up.
inline void openStoreInput(std::string_view bytes, const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    const fs::path file = dir / "save.db";
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    {
        SaveStore store(file.string());
        for (const std::string& key : store.keys()) {
            (void)store.getInt(key);
            (void)store.getFloat(key);
            (void)store.getText(key);
        }
        store.setInt("TotalEarning", store.getInt("TotalEarning") + 1);
        store.setText("DayInitialized", "fuzz");
        store.flush();
        store.deleteKey("DayInitialized");
    }
    SaveStore again(file.string());
    (void)again.size();
}

// A folder of this process's own under the temporary folder (memory-backed where there is one).
inline std::filesystem::path scratchDir(const char* what) {
    namespace fs = std::filesystem;
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    return base / ("fieldops-" + std::string(what) + "-" + std::to_string(::getpid()));
}

}  // namespace fo::fuzz
