#include <gtest/gtest.h>

#include <set>

#include "platform/core/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace fo {
namespace {

TEST(Random, SeededDrawsRepeatAndStayInRange) {
    Random::seed(7);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) first.push_back(Random::range(0, 3));
    Random::seed(7);
    std::set<int> seen;
    for (int i = 0; i < 50; ++i) {
        int v = Random::range(0, 3);
        EXPECT_EQ(v, first[i]);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));  // the upper bound never comes
    EXPECT_EQ(Random::range(5, 5), 5);
    for (int i = 0; i < 1000; ++i) {
        float f = Random::range(-1.f, 1.f);
        EXPECT_GE(f, -1.f);
        EXPECT_LE(f, 1.f);
    }
    float n = perlinNoise(1.3f, 2.7f);
    EXPECT_GE(n, 0.f);
    EXPECT_LE(n, 1.f);
    EXPECT_EQ(n, perlinNoise(1.3f, 2.7f));
}

TEST(Application, OnlyWebAddressesOpen) {
    std::vector<std::string> opened;
    Application::setLinkOpener([&](const std::string& u) { opened.push_back(u); });
    struct Case {
        const char* url;
        bool opens;
    };
    for (auto c : {Case{"https://example.com/privacy", true}, Case{"HTTP://example.com", true},
                   Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                   Case{"https://a.com/ x", false}, Case{"--help", false}, Case{"https://", false}, Case{"", false}})
        EXPECT_EQ(Application::openUrl(c.url), c.opens) << c.url;
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_TRUE(Log::contains("not a web address"));
    Application::setLinkOpener([](const std::string& u) { Log::line("open link: " + u); });
}

TEST(WallClock, FormatParsesBackAndShiftMovesIt) {
    std::time_t t = 1767225600;  // some moment
    std::time_t back = 0;
    ASSERT_TRUE(WallClock::parse(WallClock::format(t), back));
    EXPECT_EQ(back, t);
    for (const char* bad : {"", "yesterday", "13/40/2026 10:00:00", "12/01/2026 10:00:00 trailing", "1/2/3"})
        EXPECT_FALSE(WallClock::parse(bad, back)) << bad;
    std::time_t before = WallClock::now();
    WallClock::shiftHours(25);
    EXPECT_NEAR(static_cast<double>(WallClock::now() - before), 25 * 3600.0, 5);
    WallClock::reset();
}

}  // namespace
}  // namespace fo
