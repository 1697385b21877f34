// Opening the desktop game's window and drawing its frame: the world, then the interface over it.
#include <GL/gl.h>
#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>
#include <malloc.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

#include "app/Icon.h"
#include "app/desktop/ButtonHints.h"
#include "app/desktop/DesktopApp.h"
#include "app/desktop/Display.h"
#include "app/desktop/HudDraw.h"
#include "app/desktop/NavView.h"
#include "app/desktop/UiDraw.h"
#include "app/desktop/ViewModel.h"
#include "app/desktop/WidgetPlan.h"
#include "platform/render/Render.h"
#include "state/PlayerOptions.h"

namespace fo::desktop {
namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float kFontPixels = 40;

// The game's own icon, the one installed for the desktop's menus.
void setIcon(SDL_Window* window) {
    constexpr int n = 64;
    std::vector<uint32_t> px = app::drawIcon(n);
    SDL_Surface* s =
        SDL_CreateRGBSurfaceFrom(px.data(), n, n, 32, n * 4, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000);
    if (!s) return;
    SDL_SetWindowIcon(window, s);
    SDL_FreeSurface(s);
}

// Software drawing holds a playable frame rate at Medium; a graphics card at the highest level.
int startQualityFor(const char* glRenderer) {
    if (glRenderer)
        for (const char* software : {"llvmpipe", "softpipe", "swrast"})
            if (std::strstr(glRenderer, software)) return 2;
    return QualitySettings::count() - 1;
}

// At or below this time scale play is held (panels hold 0, result panels 0.001).
constexpr double kHeldTimeScale = 0.01;

}  // namespace

bool DesktopApp::openWindow() {
    // The software driver takes and gives back large blocks every frame; kept by the allocator,
    // they are not handed back to the system and faulted in again on the next frame.
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                   WindowSettings::modeFlags(options_.fullscreen);
    const WindowPlacement at = WindowSettings::opening(options_.width, options_.height, options_.sizeGiven);
    window_ = SDL_CreateWindow("fieldops", at.x, at.y, at.width, at.height, flags);
    if (!window_) {
        err_ << "fieldops: cannot open a window: " << SDL_GetError() << std::endl;
        return false;
    }
    setIcon(window_);
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        err_ << "fieldops: no OpenGL 3.3 core context: " << SDL_GetError() << std::endl;
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // Measured runs draw as fast as they can; play keeps to the chosen V-Sync and frame cap.
    bool measured = options_.benchFrames > 0 || !options_.screenshot.empty() || options_.fixedStep;
    windowSettings_.apply(window_);

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    imgui_ = true;
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    if (std::filesystem::exists(kFontFile)) font_ = io.Fonts->AddFontFromFileTTF(kFontFile, kFontPixels);
    if (!font_) font_ = io.Fonts->AddFontDefault();
    io.FontGlobalScale = 18.f / (font_->FontSize > 0 ? font_->FontSize : 18.f);
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(window_, context_);
    ImGui_ImplOpenGL3_Init("#version 330 core");

    renderer_ = std::make_unique<SceneRenderer>();
    std::string why;
    ui_ = std::make_unique<UiRenderer>();
    if (!renderer_->init(why) || !ui_->init(why)) {
        err_ << "fieldops: cannot draw: " << why << std::endl;
        return false;
    }
    const char* driver = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    driverScale_ = SceneRenderer::scaleFor(driver);
    // A player who has chosen no quality starts where the driver keeps a playable frame rate.
    QualitySettings::setStartLevel(startQualityFor(driver));
    if (!measured) {
        mixer_ = std::make_unique<Mixer>();
        bool opened = false;
        {
            QuietStderr quiet;
            opened = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && mixer_->open(why);
            if (!opened && why.empty()) why = SDL_GetError();
        }
        if (!opened) {
            err_ << "fieldops: no sound device (" << why << "); playing without sound" << std::endl;
            mixer_.reset();
        }
    }
    return true;
}

void DesktopApp::drawFrame() {
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    if (width_ > 0 && height_ > 0)
        ViewSettings::aspect = static_cast<float>(width_) / static_cast<float>(height_);
    // --render-scale wins; else the settings' choice; else what the driver can hold.
    const float scale = options_.renderScale > 0     ? options_.renderScale
                        : options::renderScale() > 0 ? options::renderScale()
                                                     : driverScale_;
    // A scale the player chose is drawn as it is; the driver's own shrinks further with the quality.
    const bool chosen = options_.renderScale > 0 || options::renderScale() > 0;
    if (scale != renderScale_ || chosen != renderer_->chosen())
        renderer_->setScale(renderScale_ = scale, chosen);
    Engine& engine = game().engine();
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    layout_.build(engine, w, h);
    const float mx = captured_ ? -1.f : mouseX_, my = captured_ ? -1.f : mouseY_;
    FramePlan plan = planFrame(layout_, pointer_, mx, my, w, h);
    renderer_->draw(engine, width_, height_, plan.world);

    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    ImDrawList* back = ImGui::GetBackgroundDrawList();
    drawNavigationView(engine, *back, w, h);
    const HeldWeapon held = heldWeapon(Camera::main());
    const bool playing = std::min({plan.world.scale[0], plan.world.scale[1], plan.world.scale[2]}) > 0.5f;
    if (playing && scoped(held)) drawScope(*back, w, h);
    // The ammunition readout goes under the widgets, and only while play runs: a panel, the revival
    // offer or the weapon screen (each holds time still) is never covered by it.
    if (playing && engine.clock().timeScale > kHeldTimeScale) drawShooterHud(*back, font_, held, w, h);
    drawWidgets(plan, *back, font_);
    drawButtonHints(plan, *back, font_);
    drawFocus(*back);
    if (captured_ && !plan.reticle) {
        float cx = static_cast<float>(width_) * 0.5f, cy = static_cast<float>(height_) * 0.5f;
        back->AddLine({cx - 8, cy}, {cx + 8, cy}, IM_COL32(240, 240, 230, 200), 2);
        back->AddLine({cx, cy - 8}, {cx, cy + 8}, IM_COL32(240, 240, 230, 200), 2);
    }
    if (help_) drawHelp(help_, w, h, textScale());
    if (options::on(options::Id::FpsOverlay)) drawFps(frameSeconds_, font_, w, h, interfaceScale(w, h));
    if (options::on(options::Id::Captions))
        drawCaptions(captions_.shown(realSeconds()), font_, w, h, textScale());
    drawNotices(notices_, w);
    overlay_.draw(static_cast<float>(width_), static_cast<float>(height_));
    if (viewer_) viewer_->draw(w, h);
    ImGui::Render();
    const ImFontAtlas& fonts = *ImGui::GetIO().Fonts;
    ui_->draw(*ImGui::GetDrawData(), fonts.TexID, fonts.TexUvWhitePixel);
}

}  // namespace fo::desktop
