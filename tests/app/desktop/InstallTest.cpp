// `make install` as a packager runs it (DESTDIR, PREFIX): the program and its window module, the
// menu entry, the icons, the AppStream metadata and the man page, each where desktops look, each
// accepted by the desktop's own validators; `make uninstall` takes them all away again.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/desktop/DisplayRun.h"

namespace fo::test {
namespace {

namespace fs = std::filesystem;

// One staged install goes through its whole life here: the script fills a directory named after
// the process id, `files` gathers the paths that must exist, and the same list must be gone after
// the script runs again with -u. The installed program is launched in between, so the order of the
// steps matters. A failed install or uninstall ends the test, while other mismatches are reported
// and the run goes on.
TEST(Install, LaysOutADesktopProgramUnderDestdirAndTakesItAway) {
    const fs::path dest = fs::temp_directory_path() / ("fieldops-install-" + std::to_string(::getpid()));
    // Process ids come round again, and a run stopped by an ASSERT never reaches the removal at
    // the end, so an older tree is cleared first.
    fs::remove_all(dest);
    const std::string build = fs::path(FIELDOPS_BINARY).parent_path().string();
    const std::string script =
        std::string(FIELDOPS_SOURCE_DIR) + "/tools/install.sh -b " + build + " -p /usr";
    Result in = shell("DESTDIR=" + dest.string() + " " + script);
    ASSERT_EQ(in.status, 0) << in.output;

    const fs::path usr = dest / "usr";
    const std::string id = "org.fieldops.FieldOps";
    std::vector<fs::path> files = {usr / "bin/fieldops", usr / "lib/fieldops/fieldops-window.so",
                                   usr / "share/applications" / (id + ".desktop"),
                                   usr / "share/metainfo" / (id + ".metainfo.xml"),
                                   usr / "share/man/man6/fieldops.6"};
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string px = std::to_string(size);
        const fs::path icon = usr / "share/icons/hicolor" / (px + "x" + px) / "apps" / (id + ".png");
        files.push_back(icon);
        int w = 0, h = 0, channels = 0;
        // stbi_info reads the image's header without decoding its pixels. For a missing file the
        // zeros above stay, so the size checks fail too.
        EXPECT_TRUE(stbi_info(icon.c_str(), &w, &h, &channels)) << icon;
        EXPECT_EQ(w, size) << icon;
        EXPECT_EQ(h, size) << icon;
        EXPECT_EQ(channels, 4) << icon << " has no transparency";
    }
    for (const fs::path& f : files) EXPECT_TRUE(fs::is_regular_file(f)) << f << " is not installed";
    EXPECT_NE(fs::status(usr / "bin/fieldops").permissions() & fs::perms::owner_exec, fs::perms::none);

    if (onPath("desktop-file-validate")) {
        Result v =
            shell("desktop-file-validate " + (usr / "share/applications" / (id + ".desktop")).string());
        EXPECT_EQ(v.status, 0) << v.output;
        // The validator can print warnings and still exit with 0, so its output must be empty as
        // well.
        EXPECT_EQ(v.output, "") << v.output;
    }
    if (onPath("appstreamcli")) {
        Result v = shell("appstreamcli validate --no-net " +
                         (usr / "share/metainfo" / (id + ".metainfo.xml")).string());
        EXPECT_EQ(v.status, 0) << v.output;
    }
    if (onPath("man")) {
        // -l formats this very file instead of searching the manual path.
        Result m = shell("MANWIDTH=80 man -l " + (usr / "share/man/man6/fieldops.6").string());
        EXPECT_EQ(m.status, 0) << m.output;
        EXPECT_NE(m.output.find("--render-scale"), std::string::npos) << m.output;
    }

    // The installed program runs and reaches its window module: the line about the missing
    // display comes from the module.
    Result version = shell((usr / "bin/fieldops").string() + " --version");
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(version.output.rfind("fieldops ", 0), 0u) << version.output;
    // The variables are unset for this one command, so the outcome is the same on a machine with a
    // desktop session.
    Result shot = shell("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + displayChildEnv() +
                        (usr / "bin/fieldops").string() + " --screenshot " + (dest / "x.png").string());
    EXPECT_EQ(shot.output,
              "fieldops: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); nothing to draw on\n");

    Result out = shell("DESTDIR=" + dest.string() + " " + script + " -u");
    ASSERT_EQ(out.status, 0) << out.output;
    for (const fs::path& f : files) EXPECT_FALSE(fs::exists(f)) << f << " is left after uninstalling";
    EXPECT_FALSE(fs::exists(usr / "lib/fieldops"));
    fs::remove_all(dest);
}

}  // namespace
}  // namespace fo::test
