// The inputs fuzzing found faulty once, and the seeds it starts from, replayed through the same
// code as the fuzz targets: each must be refused or taken without a fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../../fuzz/FuzzTargets.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> inputsOf(const std::string& target) {
    std::vector<fs::path> out;
    for (const char* kind : {"regressions", "corpus"}) {
        const fs::path dir = fs::path(FIELDOPS_SOURCE_DIR) / "fuzz" / kind / target;
        if (!fs::is_directory(dir)) continue;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.is_regular_file()) out.push_back(e.path());
    }
    return out;
}

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(FuzzRegressions, ScriptInputsParseOrAreRefused) {
    const auto inputs = inputsOf("ScriptFuzz");
    EXPECT_FALSE(inputs.empty());
    for (const fs::path& p : inputs) {
        SCOPED_TRACE(p.string());
        fo::fuzz::parseScriptInput(bytesOf(p));
    }
}

TEST(FuzzRegressions, StoreInputsOpenOrAreSetAside) {
    const auto inputs = inputsOf("StoreFuzz");
    EXPECT_FALSE(inputs.empty());
    const fs::path dir = fo::fuzz::scratchDir("store-regressions");
    for (const fs::path& p : inputs) {
        SCOPED_TRACE(p.string());
        fo::fuzz::openStoreInput(bytesOf(p), dir);
    }
    fs::remove_all(dir);
}

}  // namespace
