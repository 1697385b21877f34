// The scene graph of docs/scene-graph.md, walked edge by edge through the screens' own controls:
// every edge leads where the page says, and every scene of the build is reached from the start-up
// scene and has a way out.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/FrontEnd.h"
#include "menus/MenuFixture.h"
#include "platform/store/SaveStore.h"
#include "platform/ui/ScreenPress.h"

namespace fo {
namespace {

// Reads the edge table of a Markdown page into Edge records, which feed both tests. One test
// treats them as a graph and follows it from Startup to compare the scenes it can reach with the
// engine's build list. The other replays each row in a fresh game: it sets the row's saved values,
// switches to the starting scene, presses the listed buttons in order and waits for the named
// destination. A row's line number travels with it so that a failure points back at the page.
struct Edge {
    std::string from;
    std::vector<std::pair<std::string, int>> given;
    std::vector<std::string> controls;
    double wait = 1;
    std::string to;
    int line = 0;
};

// A string of blanks alone comes out empty: the first erase clears it, and the npos of the second
// search plus one wraps to 0, a valid position.
std::string trim(std::string s) {
    const char* ws = " \t";
    s.erase(0, s.find_first_not_of(ws));
    s.erase(s.find_last_not_of(ws) + 1);
    return s;
}

// Blank parts are dropped, so an empty table cell gives an empty list.
std::vector<std::string> split(const std::string& s, char by) {
    std::vector<std::string> out;
    std::stringstream in(s);
    for (std::string part; std::getline(in, part, by);)
        if (!trim(part).empty()) out.push_back(trim(part));
    return out;
}

// The rows of the "Edges" table.
std::vector<Edge> readEdges() {
    std::ifstream page(std::string(FIELDOPS_SOURCE_DIR) + "/docs/scene-graph.md");
    std::vector<Edge> edges;
    bool inTable = false;
    int n = 0;
    for (std::string line; std::getline(page, line);) {
        ++n;
        if (line.rfind("## Edges", 0) == 0) inTable = true;
        if (!inTable || line.rfind("| ", 0) != 0 || line.find("---") != std::string::npos) continue;
        std::vector<std::string> cells;
        // Skipping the leading bar makes the first column cells[0]; otherwise an empty cell would
        // shift the others by one.
        std::stringstream in(line.substr(1));
        for (std::string cell; std::getline(in, cell, '|');) cells.push_back(trim(cell));
        if (cells.size() < 5 || cells[0] == "From") continue;
        Edge e{cells[0], {}, split(cells[2], ','), std::stod(cells[3]), cells[4], n};
        // Each piece must read key=integer: A=1 B=2 gives the pairs (A, 1) and (B, 2). Text that
        // is no number makes stoi throw.
        for (const std::string& g : split(cells[1], ' ')) {
            size_t eq = g.find('=');
            e.given.emplace_back(g.substr(0, eq), std::stoi(g.substr(eq + 1)));
        }
        edges.push_back(std::move(e));
    }
    return edges;
}

class SceneGraphTest : public menutest::GameFixture {
protected:
    // press and arrive count 30 frames to a second, so this step and their factors must change
    // together.
    SceneGraphTest() : GameFixture(1.0 / 30) {}

    bool live(const std::string& name) {
        for (Component* c : engine().findComponentsByClass("Button"))
            if (c->object().name == name) return true;
        return false;
    }

    // Runs frames until the button has been on screen for a moment, as long as a player takes to
    // see it, then clicks it where the window's hit test finds it, once nothing covers it (at most
    // 15 s in all).
    bool press(const std::string& name, std::string& why) {
        int seen = 0;
        for (int i = 0; i < 15 * 30; ++i, frames(1)) {
            // A button that vanishes starts the count again. Six sightings in a row, about 0.2 s,
            // are needed before the first click.
            seen = live(name) ? seen + 1 : 0;
            if (seen < 6) continue;
            PressOutcome out = pressOnScreen(engine(), name);
            why = out.why;
            if (!out.pressed) continue;
            frames(1);
            return true;
        }
        return false;
    }

    bool arrive(const std::string& to, double wait) {
        // The marker that walk puts in the starting scene must be gone too, so an edge from a
        // scene back to itself counts after a real reload. A wait of 1 allows 60 checks, two
        // seconds.
        for (int i = 0; i < static_cast<int>((wait + 1) * 30); ++i, frames(1))
            if (engine().activeScene().name() == to && !engine().find("SceneGraphMarker")) return true;
        return false;
    }

    void walk(const Edge& e) {
        if (e.from != "Startup") {
            ASSERT_TRUE(enterLobby(600)) << "line " << e.line;
        }
        // "developer=1" starts the game as --developer does; every other given is a store key.
        content::developerScenes = false;
        for (const auto& [key, value] : e.given)
            if (key == "developer")
                content::developerScenes = value != 0;
            else
                SaveStore::current().setInt(key, value);
        ASSERT_TRUE(engine().switchSceneNow(engine().buildIndexOf(e.from))) << e.from;
        engine().createObject("SceneGraphMarker");
        for (const std::string& c : e.controls) {
            std::string why;
            ASSERT_TRUE(press(c, why)) << "line " << e.line << ": " << c << " in " << e.from << ": " << why;
        }
        EXPECT_TRUE(arrive(e.to, e.wait)) << "line " << e.line << ": " << e.from << " led to "
                                          << engine().activeScene().name() << ", not " << e.to;
    }
};

TEST_F(SceneGraphTest, EveryBuiltSceneIsReachedFromStartupAndHasAWayOut) {
    std::vector<Edge> edges = readEdges();
    // A page that cannot be opened gives an empty list and no error, so the size is checked before
    // the graph is used.
    ASSERT_GT(edges.size(), 20u);
    std::map<std::string, std::set<std::string>> next;
    for (const Edge& e : edges) next[e.from].insert(e.to);
    std::set<std::string> reached{"Startup"};
    std::vector<std::string> todo{"Startup"};
    while (!todo.empty()) {
        std::string at = todo.back();
        todo.pop_back();
        for (const std::string& to : next[at])
            if (reached.insert(to).second) todo.push_back(to);
    }
    for (const BuildEntry& b : engine().buildList()) {
        EXPECT_TRUE(reached.count(b.name)) << b.name << " is reached by no control";
        EXPECT_TRUE(b.name == "Startup" || next.count(b.name)) << b.name << " has no way out";
    }
}

TEST_F(SceneGraphTest, EveryEdgeLeadsWhereThePageSays) {
    std::vector<Edge> edges = readEdges();
    struct NoDeveloperScenesAfter {
        ~NoDeveloperScenesAfter() { content::developerScenes = false; }
    } reset;
    for (const Edge& e : edges) {
        SCOPED_TRACE("line " + std::to_string(e.line) + ": " + e.from + " -> " + e.to);
        TearDown();
        SetUp();
        walk(e);
    }
}

}  // namespace
}  // namespace fo
