/*
 * Draws the overlays with Dear ImGui, each function called afresh for every frame that should show
 * it. The help and the notices are ImGui windows that can change the caller's state, through the
 * open flag and the list of notices. The FPS line and the captions are painted straight onto the
 * foreground list, so they lie over the windows and take no input. Sizes follow from the window's
 * dimensions and the scale passed in.
 */
#include "app/desktop/Overlays.h"

#include <algorithm>
#include <cstdio>

#include "app/desktop/InputMap.h"
#include "state/PlayerOptions.h"

namespace fo::desktop {
namespace {

constexpr float kHelpPixels = 20;     // the help's type at 1280x720 and normal text size
constexpr float kCaptionPixels = 24;  // the captions' type likewise

// ImGui draws at its global scale; a window's own factor brings it to `pixels`.
float fontFactor(float pixels) {
    const ImGuiIO& io = ImGui::GetIO();
    const float base = ImGui::GetFont()->FontSize * io.FontGlobalScale;
    // With a 16 pixel font at global scale 1.5 the base is 24, so asking for 30 pixels gives 1.25.
    // Without a usable base the factor stays 1.
    return base > 0 ? pixels / base : 1.f;
}

}  // namespace

float interfaceScale(float width, float height) {
    // The tighter side decides, so the layout fits both ways: 2560x1080 gives min(2, 1.5) = 1.5.
    // Below 0.4 it stops shrinking, to keep text legible.
    return std::max(0.4f, std::min(width / 1280.f, height / 720.f));
}

float textSizeScale() {
    static const float steps[] = {1.f, 1.25f, 1.5f};
    // The option's value is used directly as the index, so it must stay within 0 to 2, and a
    // further choice needs its own step here.
    return steps[options::value(options::Id::TextSize)];
}

void drawHelp(bool& open, float width, float height, float scale) {
    const float margin = std::max(8.f, 20.f * scale);
    ImGui::SetNextWindowPos({margin, margin}, ImGuiCond_Always);
    ImGui::SetNextWindowSize({std::max(120.f, width - 2 * margin), std::max(80.f, height - 2 * margin)},
                             ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.88f);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize;
    // Passing open adds a close button that clears the flag. End must follow even when Begin
    // returns false, unlike EndTable, which belongs only to a table that was begun.
    if (ImGui::Begin("Controls (F1 closes)", &open, flags)) {
        ImGui::SetWindowFontScale(fontFactor(kHelpPixels * scale));
        // The controls take what they need, up to half the width; the meanings wrap in the rest.
        if (ImGui::BeginTable("bindings", 2, ImGuiTableFlags_RowBg | ImGuiTableFlags_SizingStretchProp)) {
            ImGui::TableSetupColumn("control", ImGuiTableColumnFlags_WidthStretch, 0.42f);
            ImGui::TableSetupColumn("action", ImGuiTableColumnFlags_WidthStretch, 0.58f);
            for (const Binding& b : currentBindings()) {
                ImGui::TableNextRow();
                ImGui::TableNextColumn();
                // The text goes through "%s" because a percent sign in a binding would otherwise
                // be read as a format.
                ImGui::TextWrapped("%s", b.control.c_str());
                ImGui::TableNextColumn();
                ImGui::TextWrapped("%s", b.action.c_str());
            }
            ImGui::EndTable();
        }
    }
    ImGui::End();
}

void drawNotices(std::vector<std::string>& notices, float width) {
    if (notices.empty()) return;
    // A panel of the game's own look: the dark panel and the orange button of its screens.
    ImGui::SetNextWindowPos({width * 0.5f, 24}, ImGuiCond_Always, {0.5f, 0});
    const ImGuiWindowFlags flags = ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoCollapse |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoScrollbar;
    const ImVec4 panel{0.06f, 0.08f, 0.06f, 0.94f}, button{0.85f, 0.6f, 0.15f, 1}, lit{0.95f, 0.7f, 0.25f, 1};
    ImGui::PushStyleColor(ImGuiCol_WindowBg, panel);
    ImGui::PushStyleColor(ImGuiCol_Border, button);
    ImGui::PushStyleColor(ImGuiCol_Button, button);
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, lit);
    ImGui::PushStyleColor(ImGuiCol_ButtonActive, lit);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {24, 18});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 6);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 2);
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {28, 8});
    if (ImGui::Begin("Notice", nullptr, flags)) {
        // The window sizes itself to its contents, so the text needs a wrap position of its own:
        // 720 in a window 1280 wide, 640 in one 800 wide.
        ImGui::PushTextWrapPos(std::min(720.f, width * 0.8f));
        for (const std::string& n : notices) ImGui::TextUnformatted(n.c_str());
        ImGui::PopTextWrapPos();
        ImGui::Spacing();
        // One press dismisses all the notices together, after the loop has finished reading them.
        if (ImGui::Button("OK")) notices.clear();
    }
    ImGui::End();
    // These counts must match the four style variables and five colours pushed above, or the style
    // leaks into other windows.
    ImGui::PopStyleVar(4);
    ImGui::PopStyleColor(5);
}

void drawFps(double frameSeconds, ImFont* font, float width, float height, float scale) {
    if (frameSeconds <= 0 || !font) return;
    char line[64];
    // A frame of 0.02 seconds reads "50 fps  20.0 ms"; the check above keeps zero out of the
    // division.
    std::snprintf(line, sizeof line, "%.0f fps  %.1f ms", 1.0 / frameSeconds, frameSeconds * 1000.0);
    ImDrawList& list = *ImGui::GetForegroundDrawList();
    const float pixels = 18 * scale;
    const ImVec2 size = font->CalcTextSizeA(pixels, 1e6f, 0, line);
    const ImVec2 at{width - size.x - 16 * scale, height - size.y - 10 * scale};
    list.AddRectFilled({at.x - 6, at.y - 2}, {at.x + size.x + 6, at.y + size.y + 2}, IM_COL32(0, 0, 0, 160),
                       4);
    list.AddText(font, pixels, at, IM_COL32(180, 255, 160, 255), line);
}

void drawCaptions(const std::vector<std::string>& lines, ImFont* font, float width, float height,
                  float scale) {
    if (lines.empty() || !font) return;
    ImDrawList& list = *ImGui::GetForegroundDrawList();
    const float pixels = kCaptionPixels * scale, gap = pixels * 0.25f, wrap = width * 0.6f;
    std::vector<ImVec2> sizes;
    float boxW = 0, boxH = 0;
    for (const std::string& l : lines) {
        // Measured with the same size and wrap width that AddText gets below; if they differed,
        // wrapped lines would overlap or leave the box.
        sizes.push_back(font->CalcTextSizeA(pixels, wrap, wrap, l.c_str()));
        boxW = std::max(boxW, sizes.back().x);
        boxH += sizes.back().y + gap;
    }
    // Above the bottom row of on-screen controls, in the middle.
    float y = height * 0.74f - boxH;
    const float pad = pixels * 0.4f;
    list.AddRectFilled({width * 0.5f - boxW * 0.5f - pad, y - pad},
                       {width * 0.5f + boxW * 0.5f + pad, y + boxH}, IM_COL32(0, 0, 0, 190), pad);
    for (size_t i = 0; i < lines.size(); ++i) {
        list.AddText(font, pixels, {width * 0.5f - sizes[i].x * 0.5f, y}, IM_COL32(255, 255, 255, 255),
                     lines[i].c_str(), nullptr, wrap);
        y += sizes[i].y + gap;
    }
}

}  // namespace fo::desktop
