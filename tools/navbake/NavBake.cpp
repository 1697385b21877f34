// fieldops_navbake OUT.cpp: cuts the navigation meshes of every level the game builds (the normal
// levels of each map, the story missions and survival) and writes them as a source file the game
// links, so that a level's first load takes its meshes ready-made instead of building them.
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/Game.h"
#include "content/LobbyScene.h"
#include "menus/LevelSelectionScript.h"
#include "platform/core/Log.h"
#include "platform/nav/NavWorld.h"
#include "state/LevelManegs.h"

namespace {

using Meshes = std::map<std::pair<uint64_t, int>, std::vector<unsigned char>>;

// Together these make 72 normal levels, 15 story missions and one survival run, 88 loads in all.
// The survival value is an index, not a count.
constexpr int kMaps = 3, kLevelsPerMap = 24, kStoryMissions = 15, kSurvivalMission = 8;
constexpr int kFramesAfterLoad = 3;

// Loads a gameplay scene in a mode, plays its first frames and keeps the meshes it cuts.
void take(fo::Engine& engine, Meshes& out, int scene, int level, bool story, bool survival) {
    // The mode and level are statics, set before the switch so that they are in place while the
    // scene loads.
    fo::LevelManegs::Levelindex = level;
    fo::LevelSelectionScript::StoryMode = story;
    fo::LevelSelectionScript::SurvivalMode = survival;
    // A scene that fails to load adds no meshes and does not stop the run.
    if (!engine.switchSceneNow(scene)) return;
    fo::NavWorld& world = fo::NavWorld::get();
    for (int f = 0; f < kFramesAfterLoad; ++f) {
        engine.step(1.0 / 60);
        for (int k = 0; k < fo::NavWorld::kKinds; ++k) {
            const fo::NavMesh* m = world.mesh(k);
            // Meshes are keyed by world signature and kind, so levels with the same signature
            // share one entry and the first one cut is kept. The signature is read again each
            // frame, so a world that changes after loading gets its own entry.
            if (!m || out.count({world.signature(), k})) continue;
            // The bytes are copied out, so they outlast the mesh and the game that made it.
            out[{world.signature(), k}].assign(m->tileData(), m->tileData() + m->dataBytes());
        }
    }
}

// Writes to a temporary file beside the target and renames it at the end, so the target path never
// holds a half-written source. Returns false if opening, closing or renaming fails.
bool write(const std::string& path, const Meshes& meshes) {
    const std::string temp = path + ".part";
    FILE* f = std::fopen(temp.c_str(), "w");
    if (!f) return false;
    std::fprintf(f,
                 "// Written by fieldops_navbake when the game is built: the navigation meshes of its "
                 "levels.\n#include \"platform/nav/NavWorld.h\"\n\nnamespace {\n\n");
    int i = 0;
    for (const auto& [key, data] : meshes) {
        std::fprintf(f, "const unsigned char kMesh%d[] = {", i++);
        // Byte 0 follows a line break, and every 32nd byte after it starts a new line: 32, 64 and
        // so on.
        for (size_t b = 0; b < data.size(); ++b)
            std::fprintf(f, "%s%u", b ? (b % 32 ? "," : ",\n") : "\n", data[b]);
        std::fprintf(f, "};\n");
    }
    std::fprintf(f, "\nconst fo::NavWorld::BakedMesh kMeshes[] = {\n");
    // Numbering restarts and the map is walked in the same sorted order, so row i names the array
    // kMesh i written above.
    i = 0;
    for (const auto& [key, data] : meshes)
        std::fprintf(f, "    {0x%llxull, %d, kMesh%d, sizeof kMesh%d},\n",
                     static_cast<unsigned long long>(key.first), key.second, i, i),
            ++i;
    // The generated constant is there for its initialiser, which registers the meshes during
    // static initialisation of the program that links the file.
    std::fprintf(
        f,
        "};\n\n[[maybe_unused]] const bool kAdded = (fo::NavWorld::addBaked(kMeshes, sizeof kMeshes / "
        "sizeof kMeshes[0]), true);\n\n}  // namespace\n");
    const bool ok = std::fclose(f) == 0;
    return ok && std::rename(temp.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fieldops_navbake OUT.cpp\n");
        return 2;
    }
    Meshes meshes;
    {
        // The game lives only in this block and is gone before the file is written; the meshes are
        // declared outside to survive it.
        fo::app::Game game(fo::app::GameOptions{});
        fo::Engine& engine = game.engine();
        // Map 1, level 6 loads scene 3 with index 30.
        for (int map = 0; map < kMaps; ++map)
            for (int level = 0; level < kLevelsPerMap; ++level)
                take(engine, meshes, 2 + map, map * kLevelsPerMap + level, false, false);
        for (int mission = 0; mission < kStoryMissions; ++mission)
            take(engine, meshes, fo::content::kStoryScene, mission, true, false);
        // Survival runs in the story scene with both mode flags on.
        take(engine, meshes, fo::content::kStoryScene, kSurvivalMission, true, true);
        fo::LevelManegs::Levelindex = 0;
    }
    // An empty result counts as failure, since the table written from it would be an array with no
    // elements.
    if (meshes.empty() || !write(argv[1], meshes)) {
        std::fprintf(stderr, "fieldops_navbake: could not write %s\n", argv[1]);
        return 1;
    }
    std::printf("fieldops_navbake: %zu meshes\n", meshes.size());
    return 0;
}
