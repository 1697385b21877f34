/*
 * Checks seeded random draws and noise, the opening of web links, and a wall clock that can be
 * shifted. These services are reached without an object, so what one test sets outlives it: the
 * link tests finish by installing an opener that only logs, and the clock test by a reset. The
 * launcher test also swaps PATH and puts it back.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "platform/core/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Notices.h"
#include "platform/core/Random.h"

namespace fo {
namespace {

// The same seed must replay the same 50 draws. Integer ranges leave out the upper bound, so
// range(0, 3) gives 0, 1 or 2, yet the empty range (5, 5) still returns 5.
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
    // The scheme is matched in either case and needs something after it. A space inside the
    // address is enough to refuse it.
    for (auto c :
         {Case{"https://example.com/privacy", true}, Case{"HTTP://example.com", true},
          Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
          Case{"https://a.com/ x", false}, Case{"--help", false}, Case{"https://", false}, Case{"", false}})
        EXPECT_EQ(Application::openUrl(c.url), c.opens) << c.url;
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_TRUE(Log::contains("not a web address"));
    Application::setLinkOpener([](const std::string& u) { Log::line("open link: " + u); });
}

// The browser is started through a launcher found on PATH; a missing launcher, or one that fails,
// is told to the player with the address, and every launcher is waited for.
TEST(Application, LinksThatCannotOpenAreToldWithTheirAddress) {
    namespace fs = std::filesystem;
    const fs::path bin = fs::temp_directory_path() / ("fieldops-launcher-" + std::to_string(::getpid()));
    fs::create_directories(bin);
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\nexit 3\n";
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    // Polls for up to 400 x 5 ms = 2 s, because the launcher's result comes from another process.
    // Notices that do not match are dropped along the way.
    auto waitFor = [](const std::string& text) {
        for (int i = 0; i < 400; ++i) {
            for (const auto& n : Notices::take())
                if (n.find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    };
    Application::setLinkOpener(nullptr);
    Notices::take();
    setenv("PATH", (bin / "none").c_str(), 1);
    Application::openUrl("https://example.org/a");
    EXPECT_TRUE(
        waitFor("This page opens in a web browser, and none is set up on this machine. Its address: "
                "https://example.org/a"));
    setenv("PATH", bin.c_str(), 1);
    Application::openUrl("https://example.org/b");
    EXPECT_TRUE(waitFor("the browser could not open https://example.org/b"));
    setenv("PATH", path.c_str(), 1);
    int status = 0;
    // With WNOHANG, waitpid gives -1 only when no child is left; a running launcher would give 0
    // and an unreaped one its process id.
    EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1) << "a launcher was left unreaped";
    Application::setLinkOpener([](const std::string& u) { Log::line("open link: " + u); });
    fs::remove_all(bin);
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
    // The 5 s of tolerance covers the time passing between the two now() calls.
    EXPECT_NEAR(static_cast<double>(WallClock::now() - before), 25 * 3600.0, 5);
    WallClock::reset();
}

}  // namespace
}  // namespace fo
