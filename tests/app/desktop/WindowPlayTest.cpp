// The game played in its window the way players play it: real input events through the window's
// own event handling. A new player with mouse and keyboard goes from the consent screen through a
// won level, a story mission, survival and the pause panel to quitting; a keyboard-only and a
// pad-only player each go from the consent screen through the menus by the focus ring and win
// level 1; a player with the mouse, the keyboard or the pad alone changes every setting; and one
// run takes its clicks from the X server.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "app/Game.h"
#include "app/desktop/Desktop.h"
#include "app/desktop/DisplayRun.h"
#include "menus/LevelSelectionScript.h"
#include "mission/GameControllerMap.h"
#include "mission/ObjectivesHandler.h"
#include "platform/ads/AdService.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/LookControl.h"
#include "platform/physics/Physics.h"
#include "platform/render/Render.h"
#include "platform/store/SaveStore.h"
#include "platform/ui/ScreenPress.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiLayout.h"
#include "player/FPSPlayer.h"
#include "state/Bindings.h"
#include "state/Keys.h"
#include "state/LevelManegs.h"
#include "state/PlayerOptions.h"

namespace fo::test {
namespace {

namespace fs = std::filesystem;

constexpr float kRadToDeg = 57.2957795f;

// Input as a player's hands make it: SDL events pushed into the window's queue, some of them a
// few frames later (a button is held for a frame or two before it comes up).
class Hands {
public:
    void frame() {
        if (later_.empty()) return;
        for (SDL_Event& e : later_.front()) SDL_PushEvent(&e);
        later_.pop_front();
    }
    void push(SDL_Event e, int frames = 0) {
        if (frames == 0) {
            SDL_PushEvent(&e);
            return;
        }
        if (later_.size() < static_cast<size_t>(frames)) later_.resize(static_cast<size_t>(frames));
        later_[static_cast<size_t>(frames - 1)].push_back(e);
    }
    bool idle() const { return later_.empty(); }

    void click(float x, float y) {
        const int px = static_cast<int>(x), py = static_cast<int>(y);
        push(motion(px, py, 0, 0));
        push(mouseButton(SDL_BUTTON_LEFT, true, px, py));
        push(mouseButton(SDL_BUTTON_LEFT, false, px, py), 2);
    }
    void key(SDL_Scancode sc, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.type = e.type;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = sc;
        e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
        push(e);
    }
    void tapKey(SDL_Scancode sc) {
        key(sc, true);
        SDL_Event up{};
        up.type = up.key.type = SDL_KEYUP;
        up.key.keysym.scancode = sc;
        up.key.keysym.sym = SDL_GetKeyFromScancode(sc);
        push(up, 2);
    }
    void padButton(SDL_GameControllerButton b, bool down, int frames = 0) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = static_cast<Uint8>(b);
        e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        push(e, frames);
    }
    void tapPad(SDL_GameControllerButton b) {
        padButton(b, true);
        padButton(b, false, 2);
    }
    void padAxis(SDL_GameControllerAxis a, float value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = static_cast<Uint8>(a);
        e.caxis.value = static_cast<Sint16>(std::clamp(value, -1.f, 1.f) * 32767);
        push(e);
    }
    static SDL_Event motion(int x, int y, int dx, int dy) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.xrel = dx;
        e.motion.yrel = dy;
        return e;
    }
    static SDL_Event mouseButton(Uint8 button, bool down, int x, int y) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        return e;
    }

private:
    std::deque<std::vector<SDL_Event>> later_;
};

bool live(const Engine& engine, const char* name) {
    const SceneObject* o = engine.find(name);
    return o && o->isLive();
}

// One thing the player does, over as many frames as it takes.
struct Step {
    std::string what;
    std::function<bool()> done;  // called each frame until it says the step is over
    double limit = 40;           // seconds of game time the step may take
};

// The player at the window: runs the steps one after the other, each frame before the window
// reads its events, and says where it got stuck.
class Player {
public:
    Hands hands;
    std::vector<Step> steps;
    size_t at = 0;
    std::string stuck;
    int frames = 0;
    bool endsByQuitting = false;  // the last step waits for the game to close its window

    void drive(desktop::FrameDriver& d) {
        engine_ = d.engine;
        width_ = static_cast<float>(d.width);
        height_ = static_cast<float>(d.height);
        focused_ = d.focused;
        hands.frame();
        ++frames;
        if (at >= steps.size() || !stuck.empty()) {
            d.stop = hands.idle();
            return;
        }
        // Nothing drawn yet, a press still coming up, a video playing over the game, or the screen
        // still settling after the last step (a player's next move takes a moment too).
        if (d.width <= 0 || !hands.idle() || AdService::get().isShowing()) return;
        if (settle_ > 0) {
            --settle_;
            return;
        }
        const double now = engine_->clock().unscaledTime;
        if (!started_) {
            started_ = true;
            since_ = now;
            why_.clear();
        }
        if (steps[at].done()) {
            ++at;
            started_ = false;
            settle_ = 6;
        } else if (now - since_ > steps[at].limit) {
            stuck = steps[at].what + why_;
            d.stop = true;
        }
    }
    void add(std::string what, std::function<bool()> done, double limit = 40) {
        steps.push_back({std::move(what), std::move(done), limit});
    }

    Engine& engine() const { return *engine_; }
    bool scene(const char* name) const { return engine_->activeScene().name() == name; }
    bool captured() const { return SDL_GetRelativeMouseMode(); }
    // Where the button shows, or why it cannot be pressed (kept for the report).
    std::optional<PressPoint> at_(const char* button) {
        PressPoint p = findPressPoint(*engine_, button, width_, height_);
        if (!p.found) {
            why_ = std::string(": ") + button + " " + p.why;
            return std::nullopt;
        }
        return p;
    }
    bool canPress(const char* button) { return at_(button).has_value(); }
    // Clicks the button where the window shows it, once it has come to rest there; false until then.
    bool click(const char* button) {
        if (captured()) return false;
        std::optional<PressPoint> p = at_(button);
        const bool still = p && lastPoint_ && lastButton_ == button &&
                           std::fabs(lastPoint_->x - p->x) < 0.5f && std::fabs(lastPoint_->y - p->y) < 0.5f;
        lastButton_ = button;
        lastPoint_ = p;
        if (!still) return false;
        hands.click(p->x, p->y);
        lastPoint_.reset();
        return true;
    }
    // Clicks a point of the view that no widget catches, which takes the mouse for looking.
    bool clickTheView() {
        UiLayout layout;
        layout.build(*engine_, width_, height_);
        for (float fy : {0.6f, 0.4f, 0.7f})
            for (float fx : {0.5f, 0.3f, 0.7f})
                if (!layout.hit(width_ * fx, height_ * fy).target) {
                    hands.click(width_ * fx, height_ * fy);
                    return true;
                }
        why_ = ": no open view to click";
        return false;
    }
    void note(std::string why) { why_ = std::move(why); }
    // The button the focus ring shows on, empty when it shows on none.
    const std::string& focused() const { return focused_; }
    float width() const { return width_; }
    float height() const { return height_; }

private:
    Engine* engine_ = nullptr;
    float width_ = 0, height_ = 0;
    bool started_ = false;
    int settle_ = 0;
    double since_ = 0;
    std::string why_;
    std::string focused_;
    std::string lastButton_;
    std::optional<PressPoint> lastPoint_;
};

enum class Device { Mouse, Keyboard, Pad };

// Fights with one device: the autopilot decides where to look, walk and shoot, and the player's
// hands do it with that device alone, through the window's events.
class Fighter {
public:
    Fighter(Player& p, Device device) : p_(p), device_(device) {}
    ~Fighter() { Autopilot::hands = {}; }

    // Each frame of the fight, before the window reads its events.
    void step() {
        Engine& engine = p_.engine();
        if (!Autopilot::instance) {
            Autopilot::hands.drive = [this](const Autopilot::Controls& c) { drive(c); };
            Autopilot::hands.tap = [this](const char* action) { tap(action); };
            Autopilot::hands.press = [this](const std::string& button) { return press(button); };
            Autopilot::start(engine);
        }
        if (device_ == Device::Mouse && !p_.captured() && engine.clock().timeScale > 0.5f) p_.clickTheView();
    }
    void stop() {
        Autopilot::stop(p_.engine());
        Autopilot::hands = {};
        drive(Autopilot::Controls{});
    }

private:
    void drive(const Autopilot::Controls& c) {
        const LookControl* look = p_.engine().findObjectOfType<LookControl>();
        const Autopilot* bot = Autopilot::instance.get();
        if (device_ == Device::Mouse) {
            // The look axes in mouse pixels (0.1 a pixel; screen down looks down).
            restX_ += c.lookX * 10;
            restY_ -= c.lookY * 10;
            const int dx = static_cast<int>(restX_), dy = static_cast<int>(restY_);
            restX_ -= static_cast<float>(dx);
            restY_ -= static_cast<float>(dy);
            if ((dx || dy) && p_.captured()) p_.hands.push(Hands::motion(0, 0, dx, dy));
        } else if (look && bot) {
            // The turn the autopilot asks for is a share of its aim error; a held key or stick
            // turns at its own speed, so it is held toward the error and let go in time.
            const float share = std::max(bot->aimGain, 0.05f), sens = look->sensitivity;
            const float yawRate = std::remainder(look->yaw - lastYaw_, 360.f),
                        pitchRate = look->pitch - lastPitch_;
            lastYaw_ = look->yaw;
            lastPitch_ = look->pitch;
            auto direction = [](float error, float rate) {
                if (std::fabs(error) <= std::fabs(rate) * 8 + 0.5f) return 0;
                return error > 0 ? 1 : -1;
            };
            setTurn(direction(c.lookX * sens / share, yawRate),
                    direction(-c.lookY * sens / share, pitchRate));
        }
        setFire(c.fire);
        setMove(c.moveX, c.moveY, c.sprint);
    }
    void tap(const char* action) {
        const std::string a = action;
        if (device_ == Device::Pad) {
            if (a == "Reload") return p_.hands.tapPad(SDL_CONTROLLER_BUTTON_X);
            if (a == "Use") return p_.hands.tapPad(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
            if (a == "Select Next Weapon") return p_.hands.tapPad(SDL_CONTROLLER_BUTTON_DPAD_UP);
        } else {
            if (a == "Reload") return p_.hands.tapKey(SDL_SCANCODE_R);
            if (a == "Use") return p_.hands.tapKey(SDL_SCANCODE_F);
            if (a == "Select Next Weapon") return p_.hands.tapKey(SDL_SCANCODE_TAB);
        }
        ADD_FAILURE() << "no key or pad button for " << a;
    }
    bool press(const std::string& button) {
        const bool pad = device_ == Device::Pad;
        if (button == "HealthBtn") {
            pad ? p_.hands.tapPad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) : p_.hands.tapKey(SDL_SCANCODE_H);
            return true;
        }
        if (button == "AgressiveDog" || button == "TrackerDog") {
            pad ? p_.hands.tapPad(SDL_CONTROLLER_BUTTON_DPAD_DOWN) : p_.hands.tapKey(SDL_SCANCODE_J);
            return true;
        }
        ADD_FAILURE() << "no key or pad button for the on-screen " << button;
        return false;
    }
    void setTurn(int x, int y) {
        if (x == turnX_ && y == turnY_) return;
        if (device_ == Device::Keyboard) {
            auto arrow = [&](SDL_Scancode minus, SDL_Scancode plus, int was, int want) {
                if (was == want) return;
                if (was) p_.hands.key(was > 0 ? plus : minus, false);
                if (want) p_.hands.key(want > 0 ? plus : minus, true);
            };
            arrow(SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT, turnX_, x);
            arrow(SDL_SCANCODE_UP, SDL_SCANCODE_DOWN, turnY_, y);  // a positive pitch looks down
        } else {
            p_.hands.padAxis(SDL_CONTROLLER_AXIS_RIGHTX, static_cast<float>(x));
            p_.hands.padAxis(SDL_CONTROLLER_AXIS_RIGHTY, static_cast<float>(y));  // pushed down looks down
        }
        turnX_ = x;
        turnY_ = y;
    }
    void setFire(bool on) {
        if (on == fire_) return;
        if (device_ == Device::Mouse && !p_.captured()) return;
        fire_ = on;
        if (device_ == Device::Mouse)
            p_.hands.push(Hands::mouseButton(SDL_BUTTON_LEFT, on, 0, 0));
        else if (device_ == Device::Keyboard)
            p_.hands.key(SDL_SCANCODE_LCTRL, on);
        else
            p_.hands.padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, on ? 1.f : 0.f);
    }
    void setMove(float x, float y, bool sprint) {
        if (device_ == Device::Pad) {
            if (x != padX_) p_.hands.padAxis(SDL_CONTROLLER_AXIS_LEFTX, padX_ = x);
            if (y != padY_) p_.hands.padAxis(SDL_CONTROLLER_AXIS_LEFTY, -(padY_ = y));
            if (sprint != sprint_) p_.hands.padButton(SDL_CONTROLLER_BUTTON_LEFTSTICK, sprint_ = sprint);
            return;
        }
        auto key = [&](SDL_Scancode sc, bool want, bool& held) {
            if (want != held) p_.hands.key(sc, held = want);
        };
        key(SDL_SCANCODE_W, y > 0.3f, w_);
        key(SDL_SCANCODE_S, y < -0.3f, s_);
        key(SDL_SCANCODE_D, x > 0.3f, d_);
        key(SDL_SCANCODE_A, x < -0.3f, a_);
        key(SDL_SCANCODE_LSHIFT, sprint, sprint_);
    }

    Player& p_;
    Device device_;
    bool fire_ = false, sprint_ = false, w_ = false, a_ = false, s_ = false, d_ = false;
    int turnX_ = 0, turnY_ = 0;
    float padX_ = 0, padY_ = 0, restX_ = 0, restY_ = 0, lastYaw_ = 0, lastPitch_ = 0;
};

// Plays the level under way until its success panel shows.
void winTheLevel(Player& p, Device device, double limit = 150) {
    auto fighter = std::make_shared<Fighter>(p, device);
    p.add(
        "winning the level",
        [&p, fighter] {
            if (live(p.engine(), "Sucesspanel")) {
                fighter->stop();
                return true;
            }
            fighter->step();
            std::ostringstream why;
            why << ": kills "
                << (GameControllerMap::instance ? GameControllerMap::instance->kill_enemies : -1)
                << ", health " << (FPSPlayer::instance ? FPSPlayer::instance->hitPoints : -1) << ", mouse "
                << (p.captured() ? "taken" : "free");
            p.note(why.str());
            return false;
        },
        limit);
}

void clickStep(Player& p, const char* button, double limit = 40) {
    p.add(
        std::string("clicking ") + button, [&p, button] { return p.click(button); }, limit);
}
void waitFor(Player& p, std::string what, std::function<bool()> done, double limit = 40) {
    p.add("waiting for " + what, std::move(done), limit);
}

// A new player's way into the lobby: the consent screen and today's reward.
void intoTheLobby(Player& p) {
    clickStep(p, "AcceptButton");
    waitFor(p, "the lobby", [&p] { return p.scene("LobbyScene"); });
    clickStep(p, "ClaimBtn");
    waitFor(p, "the main panel", [&p] { return p.canPress("StoryButton"); });
}

// Back to the lobby from a mission through the pause panel, opened and closed with P.
void pauseWithPAndLeave(Player& p) {
    waitFor(
        p, "the pause button", [&p] { return p.canPress("pausedbt"); }, 60);
    p.add("pausing with P", [&p] {
        p.hands.tapKey(SDL_SCANCODE_P);
        return true;
    });
    waitFor(p, "the pause panel",
            [&p] { return live(p.engine(), "Pausedpanel") && p.engine().clock().timeScale == 0; });
    waitFor(p, "its resume button", [&p] { return p.canPress("Resume"); });
    p.add("closing it with P", [&p] {
        p.hands.tapKey(SDL_SCANCODE_P);
        return true;
    });
    waitFor(p, "play again",
            [&p] { return !live(p.engine(), "Pausedpanel") && p.engine().clock().timeScale > 0; });
    p.add("pausing again", [&p] {
        p.hands.tapKey(SDL_SCANCODE_P);
        return true;
    });
    clickStep(p, "Home");
    waitFor(p, "the lobby", [&p] { return p.scene("LobbyScene") && p.canPress("StoryButton"); });
}

// Runs the window with the player's steps and reports where it got stuck.
void play(Player& p, const std::function<void(desktop::DesktopOptions&)>& setUp = {}) {
    desktop::DesktopOptions o;
    o.width = 1280;
    o.height = 720;
    o.savePath = ":memory:";
    o.fixedStep = true;
    o.frames = 60 * 60 * 10;
    o.driver = [&p](desktop::FrameDriver& d) { p.drive(d); };
    if (setUp) setUp(o);
    std::ostringstream out, err;
    EXPECT_EQ(desktop::runDesktop(o, out, err), desktop::DesktopStatus::Done) << err.str();
    EXPECT_EQ(p.stuck, "") << "stuck " << p.stuck;
    if (p.endsByQuitting) {
        EXPECT_EQ(p.at + 1, p.steps.size()) << "the game quit before the player was done, or not at all";
        EXPECT_LT(p.frames, o.frames) << "the game did not quit";
    } else {
        EXPECT_EQ(p.at, p.steps.size()) << "the window closed before the player was done";
    }
}

// The runs below are started by WindowPlay under a virtual display, one process each.
constexpr const char* kPlayRun = "FIELDOPS_WINDOW_PLAY";

#define PLAY_RUN() \
    if (!std::getenv(kPlayRun)) GTEST_SKIP() << "runs in the window that WindowPlay starts"

TEST(WindowPlayRun, ANewPlayerWithMouseAndKeyboard) {
    PLAY_RUN();
    Player p;
    intoTheLobby(p);
    // A click on the open view of a menu leaves the pointer free for the menu's buttons.
    clickStep(p, "MoreModesButton");
    waitFor(p, "the title screen", [&p] { return p.scene("Main Menu") && p.canPress("Lobby"); });
    clickStep(p, "Play");
    waitFor(p, "the soldier shop", [&p] { return p.canPress("PlayCharacter"); });
    p.add("clicking the soldier shop's open view", [&p] { return p.clickTheView(); });
    auto calm = std::make_shared<int>(0);
    p.add(
        "keeping the pointer in the menu",
        [&p, calm] {
            if (p.captured()) p.note(": the click took the mouse in a menu");
            return !p.captured() && ++*calm > 10;
        },
        3);
    clickStep(p, "Back");
    clickStep(p, "Lobby");
    waitFor(p, "the lobby again", [&p] { return p.scene("LobbyScene") && p.canPress("PlayButton"); });

    // A normal level 1 from the map panel.
    clickStep(p, "PlayButton");
    clickStep(p, "Map0");
    clickStep(p, "Level0");
    waitFor(p, "the level", [&p] { return p.scene("DesertOutpost") && p.canPress("pausedbt"); });
    // The mouse taken for looking turns the view; Escape lets it go; the pause button pauses.
    auto yaw = std::make_shared<float>(0);
    p.add("taking the mouse", [&p] { return p.captured() || (p.clickTheView() && false); });
    p.add("moving the mouse", [&p, yaw] {
        *yaw = p.engine().findObjectOfType<LookControl>()->yaw;
        p.hands.push(Hands::motion(0, 0, 120, 0));
        return true;
    });
    waitFor(p, "the view to turn", [&p, yaw] {
        return std::fabs(std::remainder(p.engine().findObjectOfType<LookControl>()->yaw - *yaw, 360.f)) > 5;
    });
    p.add("letting the mouse go", [&p] {
        p.hands.tapKey(SDL_SCANCODE_ESCAPE);
        return true;
    });
    clickStep(p, "pausedbt");
    waitFor(p, "the pause panel",
            [&p] { return live(p.engine(), "Pausedpanel") && p.engine().clock().timeScale == 0; });
    clickStep(p, "Resume");
    waitFor(p, "play again", [&p] { return p.engine().clock().timeScale > 0; });
    // Manual fire: every shot is the player's own.
    clickStep(p, "AutoOn");
    waitFor(p, "auto-fire off", [&p] {
        p.note(": AutoShootingValue " + std::to_string(keys::AutoShootingValue.get()) + ", AutoOn " +
               (live(p.engine(), "AutoOn") ? "shown" : "hidden") + ", scale " +
               std::to_string(p.engine().clock().timeScale));
        return keys::AutoShootingValue.get() == 0;
    });
    winTheLevel(p, Device::Mouse);
    clickStep(p, "Home");
    waitFor(p, "the lobby", [&p] { return p.scene("LobbyScene") && p.canPress("StoryButton"); });

    // Story mission 1 from the story panel: it opens at mission 1; a drag and the wheel scroll it.
    clickStep(p, "StoryButton");
    waitFor(p, "the story panel", [&p] { return p.canPress("Mission0"); });
    auto scroller = [&p] { return p.engine().find("MissionScroller")->getComponent<ScrollRect>(); };
    p.add("dragging the list", [&p] {
        PressPoint at = findPressPoint(p.engine(), "Mission0", p.width(), p.height());
        const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
        p.hands.push(Hands::motion(x, y, 0, 0));
        p.hands.push(Hands::mouseButton(SDL_BUTTON_LEFT, true, x, y));
        for (int i = 1; i <= 4; ++i) p.hands.push(Hands::motion(x - 80 * i, y, -80, 0), i);
        p.hands.push(Hands::mouseButton(SDL_BUTTON_LEFT, false, x - 320, y), 5);
        return true;
    });
    waitFor(p, "the list to move", [scroller] { return scroller()->horizontalNormalizedPosition() > 0.1f; });
    p.add("wheeling it back", [&p] {
        // Over the middle of the list.
        p.hands.push(
            Hands::motion(static_cast<int>(p.width() / 2), static_cast<int>(p.height() / 2 - 60), 0, 0));
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = 10;
        p.hands.push(e, 1);
        return true;
    });
    waitFor(p, "the list back at the start",
            [scroller] { return scroller()->horizontalNormalizedPosition() == 0; });
    clickStep(p, "Mission0");
    clickStep(p, "CampaignPlay");
    waitFor(p, "story mission 1", [&p] {
        return p.scene("DesertOutpost") && LevelSelectionScript::StoryMode &&
               !LevelSelectionScript::SurvivalMode && LevelManegs::Levelindex == 0 &&
               ObjectivesHandler::instance && ObjectivesHandler::instance->isActiveAndEnabled();
    });
    pauseWithPAndLeave(p);

    // Survival.
    clickStep(p, "StoryButton");
    clickStep(p, "SurvivalPlay");
    waitFor(p, "survival", [&p] {
        return p.scene("DesertOutpost") && LevelSelectionScript::SurvivalMode && LevelManegs::Levelindex == 8;
    });
    pauseWithPAndLeave(p);

    // And quit.
    clickStep(p, "QuitButton");
    clickStep(p, "Yes");
    waitFor(p, "the game to end", [] { return false; });
    p.endsByQuitting = true;
    play(p);
}

// How the focus is moved: Tab alone, the arrow keys, the d-pad, the pad's left stick.
enum class Steer { Tab, Arrows, Dpad, Stick };

// Moves the focus ring onto the button by one key or pad move at a time, the way toward it
// chosen as a player would: by where the button shows from the one the ring is on.
bool steerToward(Player& p, const char* button, Steer steer) {
    if (p.focused() == button) return true;
    if (steer == Steer::Tab) {
        p.hands.tapKey(SDL_SCANCODE_TAB);
        return false;
    }
    std::vector<PressableButton> shown = pressableButtons(p.engine(), p.width(), p.height());
    for (PressableButton& s : settableSliders(p.engine(), p.width(), p.height())) shown.push_back(s);
    const PressableButton *from = nullptr, *to = nullptr;
    for (const PressableButton& b : shown) {
        if (b.widget()->object().name == p.focused()) from = &b;
        if (b.button && b.button->object().name == button) to = &b;
    }
    p.note(std::string(": the ring is on \"") + p.focused() + "\"" +
           (to ? "" : ", the button cannot be pressed"));
    int dx = 0, dy = 1;  // with no ring yet, any move shows it
    if (from && to) {
        const float x = (to->rect.x + to->rect.width / 2) - (from->rect.x + from->rect.width / 2),
                    y = (to->rect.y + to->rect.height / 2) - (from->rect.y + from->rect.height / 2);
        // Left and Right move a focused slider: a player leaves it up or down.
        dx = std::fabs(x) > std::fabs(y) && !from->slider ? (x > 0 ? 1 : -1) : 0;
        dy = dx ? 0 : (y > 0 ? 1 : -1);
    }
    if (steer == Steer::Arrows) {
        p.hands.tapKey(dx > 0   ? SDL_SCANCODE_RIGHT
                       : dx < 0 ? SDL_SCANCODE_LEFT
                       : dy > 0 ? SDL_SCANCODE_DOWN
                                : SDL_SCANCODE_UP);
    } else if (steer == Steer::Dpad) {
        p.hands.tapPad(dx > 0   ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT
                       : dx < 0 ? SDL_CONTROLLER_BUTTON_DPAD_LEFT
                       : dy > 0 ? SDL_CONTROLLER_BUTTON_DPAD_DOWN
                                : SDL_CONTROLLER_BUTTON_DPAD_UP);
    } else {
        // Pushed over for a moment, then back to rest (down on the stick is positive).
        p.hands.padAxis(dx ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_LEFTY,
                        static_cast<float>(dx ? dx : dy));
        SDL_Event rest{};
        rest.type = SDL_CONTROLLERAXISMOTION;
        rest.caxis.axis = static_cast<Uint8>(dx ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_LEFTY);
        p.hands.push(rest, 2);
    }
    return false;
}

// Focuses the button with the device alone and presses it with Enter, Space or the pad's A.
void focusAndPress(Player& p, const char* button, Steer steer, SDL_Scancode pressKey = SDL_SCANCODE_RETURN) {
    p.add(std::string("focusing ") + button, [&p, button, steer] { return steerToward(p, button, steer); });
    p.add(std::string("pressing ") + button, [&p, steer, pressKey] {
        steer == Steer::Dpad || steer == Steer::Stick ? p.hands.tapPad(SDL_CONTROLLER_BUTTON_A)
                                                      : p.hands.tapKey(pressKey);
        return true;
    });
}

// A new player with one device alone, from the consent screen through the calendar and the
// lobby's map panel into level 1; its on-screen controls by their keys or pad buttons, the fight,
// the success panel's Next.
void winLevelOneWith(Device device) {
    Player p;
    const bool pad = device == Device::Pad;
    // The consent and the day's reward are the panels' go-on buttons, where the ring shows first.
    focusAndPress(p, "AcceptButton", pad ? Steer::Dpad : Steer::Tab);
    waitFor(p, "the lobby", [&p] { return p.scene("LobbyScene"); });
    waitFor(p, "the calendar", [&p] { return p.canPress("ClaimBtn"); });
    focusAndPress(p, "ClaimBtn", pad ? Steer::Stick : Steer::Arrows, SDL_SCANCODE_SPACE);
    waitFor(p, "the main panel", [&p] { return p.canPress("PlayButton"); });
    // The map panel's buttons are nobody's default: only the focus reaches them.
    focusAndPress(p, "PlayButton", pad ? Steer::Dpad : Steer::Arrows);
    waitFor(p, "the map panel", [&p] { return p.canPress("Map0"); });
    focusAndPress(p, "Map0", pad ? Steer::Stick : Steer::Tab, SDL_SCANCODE_SPACE);
    waitFor(p, "the level panel", [&p] { return p.canPress("Level0"); });
    focusAndPress(p, "Level0", pad ? Steer::Dpad : Steer::Arrows);
    auto tap = [&p, pad](SDL_Scancode key, SDL_GameControllerButton button) {
        return [&p, pad, key, button] {
            pad ? p.hands.tapPad(button) : p.hands.tapKey(key);
            return true;
        };
    };
    auto scale = [&p] { return p.engine().clock().timeScale; };
    waitFor(p, "the level", [&p] { return p.scene("DesertOutpost") && p.canPress("pausedbt"); });
    // The pause button and the resume.
    p.add("pausing", tap(SDL_SCANCODE_P, SDL_CONTROLLER_BUTTON_START));
    waitFor(p, "the pause panel", [&p, scale] { return live(p.engine(), "Pausedpanel") && scale() == 0; });
    waitFor(p, "its resume button", [&p] { return p.canPress("Resume"); });
    p.add("resuming", tap(SDL_SCANCODE_ESCAPE, SDL_CONTROLLER_BUTTON_B));
    waitFor(p, "play again", [&p, scale] { return !live(p.engine(), "Pausedpanel") && scale() > 0; });
    // The weapon screen and back.
    p.add("opening the weapon screen", tap(SDL_SCANCODE_I, SDL_CONTROLLER_BUTTON_Y));
    waitFor(p, "the weapon screen", [scale] { return scale() == 0; });
    waitFor(p, "its back button", [&p] { return p.canPress("Back"); });
    p.add("closing it", tap(SDL_SCANCODE_ESCAPE, SDL_CONTROLLER_BUTTON_B));
    waitFor(p, "play again", [scale] { return scale() > 0; });
    // First aid, and manual fire.
    auto kits = std::make_shared<int>(0);
    p.add("first aid", [&p, kits, tap] {
        *kits = keys::FirstAidKit.get();
        return tap(SDL_SCANCODE_H, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)();
    });
    waitFor(p, "a kit used", [kits] { return keys::FirstAidKit.get() == *kits - 1; });
    p.add("auto-fire off", tap(SDL_SCANCODE_U, SDL_CONTROLLER_BUTTON_BACK));
    waitFor(p, "manual fire", [] { return keys::AutoShootingValue.get() == 0; });
    winTheLevel(p, device);
    waitFor(p, "the next button", [&p] { return p.canPress("Next"); });
    p.add("next", tap(SDL_SCANCODE_RETURN, SDL_CONTROLLER_BUTTON_A));
    waitFor(p, "level 2", [] { return LevelManegs::Levelindex == 1; });
    play(p);
}

TEST(WindowPlayRun, AKeyboardOnlyPlayerWinsLevelOne) {
    PLAY_RUN();
    winLevelOneWith(Device::Keyboard);
}

TEST(WindowPlayRun, APadOnlyPlayerWinsLevelOne) {
    PLAY_RUN();
    winLevelOneWith(Device::Pad);
}

// Every setting by one device alone: each page of the settings opened, each option's ">" pressed
// (its "<" for a number at the top of its range) until the option has moved, the page closed by
// Back, Escape or B; on the controls page a control bound to another input of the device.
void changeEverySettingWith(Device device) {
    Player p;
    const bool pad = device == Device::Pad, mouse = device == Device::Mouse;
    const Steer steer = pad ? Steer::Dpad : Steer::Tab;
    auto press = [&p, mouse, steer](const char* button) {
        mouse ? clickStep(p, button) : focusAndPress(p, button, steer);
    };
    auto back = [&p, device] {
        if (device == Device::Mouse) return clickStep(p, "OptionsBack");
        p.add("closing the page", [&p, device] {
            device == Device::Pad ? p.hands.tapPad(SDL_CONTROLLER_BUTTON_B)
                                  : p.hands.tapKey(SDL_SCANCODE_ESCAPE);
            return true;
        });
    };
    press("AcceptButton");
    waitFor(p, "the calendar", [&p] { return p.canPress("ClaimBtn"); });
    press("ClaimBtn");
    waitFor(p, "the main panel", [&p] { return p.canPress("SettingsButton"); });
    press("SettingsButton");
    const std::pair<const char*, options::Group> pages[] = {{"LookButton", options::Group::Look},
                                                            {"DisplayButton", options::Group::Display},
                                                            {"AccessButton", options::Group::Access}};
    for (const auto& [opener, group] : pages) {
        waitFor(p, std::string("the page's opener ") + opener, [&p, opener] { return p.canPress(opener); });
        press(opener);
        for (const options::Option* o : options::inGroup(group)) {
            auto was = std::make_shared<int>(0);
            p.add(std::string("reading ") + o->label, [o, was] {
                *was = options::value(o->id);
                return true;
            });
            // A fresh save: the option stands at its default.
            const bool atTop = o->names.empty() && o->key.def == o->max;
            static std::deque<std::string> names;  // the steps keep pointers to them
            names.push_back(std::string(atTop ? "Previous_" : "Next_") + std::string(o->key.name));
            press(names.back().c_str());
            waitFor(p, std::string(o->label) + " changed",
                    [o, was] { return options::value(o->id) != *was; });
        }
        back();
    }
    // A control bound anew: on the keyboard's page Reload onto T (the mouse player clicks the row),
    // on the pad's Reload onto Y, and Move onto the right stick.
    waitFor(p, "the controls opener", [&p] { return p.canPress("ControlsButton"); });
    press("ControlsButton");
    if (pad) {
        waitFor(p, "the pad page's switch", [&p] { return p.canPress("ShowPadControls"); });
        press("ShowPadControls");
        press("Bind_x");
        p.add("pressing Y", [&p] {
            p.hands.tapPad(SDL_CONTROLLER_BUTTON_Y);
            return true;
        });
        waitFor(p, "Reload on Y", [] { return bindings::boundTo(bindings::Device::Pad, "x") == "y"; });
        press("Bind_MoveStick");
        p.add("pushing the right stick", [&p] {
            p.hands.padAxis(SDL_CONTROLLER_AXIS_RIGHTX, 1);
            SDL_Event rest{};
            rest.type = SDL_CONTROLLERAXISMOTION;
            rest.caxis.axis = SDL_CONTROLLER_AXIS_RIGHTX;
            p.hands.push(rest, 2);
            return true;
        });
        waitFor(p, "Move on the right stick",
                [] { return bindings::boundTo(bindings::Device::Pad, "Left stick") == "Right stick"; });
    } else {
        press("Bind_R");
        p.add("pressing T", [&p] {
            p.hands.tapKey(SDL_SCANCODE_T);
            return true;
        });
        waitFor(p, "Reload on T", [] { return bindings::boundTo(bindings::Device::Keys, "R") == "T"; });
    }
    back();
    waitFor(p, "the settings again", [&p] { return p.canPress("ControlsButton"); });
    play(p);
}

TEST(WindowPlayRun, EverySettingWithTheMouse) {
    PLAY_RUN();
    changeEverySettingWith(Device::Mouse);
}

TEST(WindowPlayRun, EverySettingWithTheKeyboard) {
    PLAY_RUN();
    changeEverySettingWith(Device::Keyboard);
}

TEST(WindowPlayRun, EverySettingWithThePad) {
    PLAY_RUN();
    changeEverySettingWith(Device::Pad);
}

// Starts one of the runs above in a copy of this program under its own virtual display.
Result playInWindow(const char* run) {
    return underDisplay(std::string(kPlayRun) + "=1 /proc/" + std::to_string(::getpid()) +
                            "/exe --gtest_filter=WindowPlayRun." + run,
                        600);
}

class WindowPlay : public ::testing::Test {
protected:
    void SetUp() override {
        if (!onPath("xvfb-run") || !onPath("Xvfb"))
            GTEST_SKIP() << "xvfb-run or Xvfb is not installed (tools/install-deps.sh installs them); "
                            "the window is not played";
    }
    static void expectPassed(const Result& r, const char* run) {
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_NE(r.output.find(std::string("[       OK ] WindowPlayRun.") + run), std::string::npos)
            << r.output;
    }
};

TEST_F(WindowPlay, ANewPlayerPlaysTheGameWithMouseAndKeyboard) {
    expectPassed(playInWindow("ANewPlayerWithMouseAndKeyboard"), "ANewPlayerWithMouseAndKeyboard");
}

TEST_F(WindowPlay, AKeyboardOnlyPlayerWinsLevelOne) {
    expectPassed(playInWindow("AKeyboardOnlyPlayerWinsLevelOne"), "AKeyboardOnlyPlayerWinsLevelOne");
}

TEST_F(WindowPlay, APadOnlyPlayerWinsLevelOne) {
    expectPassed(playInWindow("APadOnlyPlayerWinsLevelOne"), "APadOnlyPlayerWinsLevelOne");
}

class WindowSettings : public WindowPlay, public ::testing::WithParamInterface<const char*> {};

TEST_P(WindowSettings, EverySettingIsReachedByOneDeviceAlone) {
    const std::string run = std::string("EverySettingWith") + GetParam();
    expectPassed(playInWindow(run.c_str()), run.c_str());
}

INSTANTIATE_TEST_SUITE_P(Devices, WindowSettings, ::testing::Values("TheMouse", "TheKeyboard", "ThePad"),
                         [](const auto& info) { return std::string(info.param); });

// The X server's own pointer, moved and clicked by xdotool, accepts the privacy policy where the
// window shows its accept button; the answer is saved.
TEST_F(WindowPlay, AClickFromTheXServerAcceptsThePrivacyPolicy) {
    if (!onPath("xdotool")) GTEST_SKIP() << "xdotool is not installed (tools/install-deps.sh installs it)";
    PressPoint accept;
    {
        app::Game game{app::GameOptions{}};
        game.engine().loadScene(0);
        for (int i = 0; i < 10; ++i) game.engine().step(1.0 / 60);
        accept = findPressPoint(game.engine(), "AcceptButton", 1280, 720);
        ASSERT_TRUE(accept.found) << accept.why;
    }
    const fs::path dir = fs::temp_directory_path() / ("fieldops-xclick-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path save = dir / "save.db";
    const std::string click = "xdotool mousemove --window \"$w\" " +
                              std::to_string(static_cast<int>(accept.x)) + " " +
                              std::to_string(static_cast<int>(accept.y)) + " click 1";
    // On a busy machine the window may take a while to answer: the click is tried again until the
    // answer is saved (the lobby's load saves it), then the game is asked to close.
    const std::string accepted =
        "[ \"$(sqlite3 " + save.string() +
        " \"SELECT value FROM kv WHERE key = '\\''privacy'\\''\" 2>/dev/null)\" = 1 ]";
    Result r =
        underDisplay("sh -c '" + std::string(FIELDOPS_BINARY) + " --save " + save.string() +
                         " --frames 20000 --screenshot " + (dir / "shot.png").string() +
                         " & game=$!; w=$(xdotool search --sync --name \"^fieldops$\" | head -n 1); sleep 1; "
                         "for try in 1 2 3 4 5 6 7 8 9 10; do " +
                         click + "; sleep 2; if " + accepted +
                         "; then break; fi; done; kill -TERM $game; wait $game; true'",
                     180);
    {
        SaveStore store(save.string());
        EXPECT_EQ(store.getInt("privacy", 0), 1) << "the click did not reach the accept button\n" << r.output;
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace fo::test
