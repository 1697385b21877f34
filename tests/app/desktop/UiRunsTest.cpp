// The interface's triangles are cut into runs drawn without the font picture (they read only its
// white texel) and runs that sample it; a triangle with one textured corner must be sampled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/desktop/UiRenderer.h"

namespace fo::test {
namespace {

using desktop::UiRun;

const ImVec2 kWhite{0.25f, 0.75f};

// 'w' is a vertex at the white texel, 'g' one on a glyph.
std::vector<ImDrawVert> vertices(const std::string& kinds) {
    std::vector<ImDrawVert> v;
    for (char k : kinds) v.push_back({{0, 0}, k == 'w' ? kWhite : ImVec2{0.5f, 0.5f}, 0xffffffff});
    return v;
}

TEST(UiRuns, TrianglesGroupByWhetherTheyReadTheTexture) {
    struct Case {
        const char* kinds;  // one vertex per index, three per triangle
        std::vector<UiRun> runs;
    } cases[] = {
        {"wwwwww", {{0, 6, true}}},
        {"gggggg", {{0, 6, false}}},
        {"wwwggggggwww", {{0, 3, true}, {3, 6, false}, {9, 3, true}}},
        {"wwgwww", {{0, 3, false}, {3, 3, true}}},
        {"gww", {{0, 3, false}}},
        {"", {}},
        {"wwwww", {{0, 3, true}}},  // an unfinished triangle at the end is not drawn
    };
    std::vector<UiRun> out;
    for (const Case& c : cases) {
        std::vector<ImDrawVert> v = vertices(c.kinds);
        std::vector<ImDrawIdx> idx;
        for (size_t i = 0; i < v.size(); ++i) idx.push_back(static_cast<ImDrawIdx>(i));
        desktop::splitRuns(v.data(), idx.data(), static_cast<unsigned>(idx.size()), kWhite, out);
        ASSERT_EQ(out.size(), c.runs.size()) << c.kinds;
        for (size_t i = 0; i < out.size(); ++i) {
            EXPECT_EQ(out[i].first, c.runs[i].first) << c.kinds << " run " << i;
            EXPECT_EQ(out[i].count, c.runs[i].count) << c.kinds << " run " << i;
            EXPECT_EQ(out[i].plain, c.runs[i].plain) << c.kinds << " run " << i;
        }
    }
}

TEST(UiRuns, IndicesDecideWhichVerticesAreRead) {
    // Two glyph corners are listed but only white ones are indexed.
    std::vector<ImDrawVert> v = vertices("ggwwww");
    std::vector<ImDrawIdx> idx = {2, 3, 4, 3, 4, 5, 0, 2, 3};
    std::vector<UiRun> out;
    desktop::splitRuns(v.data(), idx.data(), static_cast<unsigned>(idx.size()), kWhite, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_TRUE(out[0].plain);
    EXPECT_EQ(out[0].count, 6u);
    EXPECT_FALSE(out[1].plain);
    EXPECT_EQ(out[1].first, 6u);
}

}  // namespace
}  // namespace fo::test
