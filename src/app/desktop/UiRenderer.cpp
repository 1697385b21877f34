/*
 * Turns a frame of Dear ImGui draw data into OpenGL calls. init builds two programs over one
 * shared vertex layout, adds the control disc to the font atlas and installs the painter for
 * weapon models; it has to succeed before draw is called. draw joins the vertices and indices of
 * all lists, uploads them once, then walks the commands in order, cutting those that use the font
 * texture into plain and textured runs and switching program between runs. User callbacks run in
 * their place in that order, and the renderer's state is put back after them.
 */
#include "app/desktop/UiRenderer.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "app/desktop/GlProgram.h"
#include "app/desktop/ModelStand.h"
#include "app/desktop/UiDraw.h"
#include "app/desktop/UiStyle.h"

namespace fo::desktop {
namespace {

// Both programs use this vertex shader, so the fixed attribute locations let one vertex array
// serve the two of them.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
uniform mat4 projection;
out vec2 at;
out vec4 shade;
void main() {
    at = uv;
    shade = color;
    gl_Position = projection * vec4(position, 0.0, 1.0);
}
)";

const char* kTextureFragment = R"(#version 330 core
in vec2 at;
in vec4 shade;
uniform sampler2D picture;
out vec4 fragColor;
void main() {
    fragColor = shade * texture(picture, at);
}
)";

// Compared without tolerance: white must be the very value written into the vertices. With all
// three corners on one texel, the whole triangle reads that texel.
bool atWhite(const ImDrawVert& v, ImVec2 white) {
    return v.uv.x == white.x && v.uv.y == white.y;
}

// Grows the buffer to at least double when the data no longer fits: with 1000 bytes held, 1200
// asks for 2000 and 5000 for 5000. glBufferData drops the old contents, which is fine because the
// data is written afresh from the start. For the index buffer the vertex array must be bound,
// since that binding is part of it.
void upload(GLenum target, unsigned buffer, size_t& capacity, const void* data, size_t bytes) {
    glBindBuffer(target, buffer);
    if (bytes > capacity) {
        capacity = std::max(bytes, capacity * 2);
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    if (bytes > 0) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace

// Neighbouring triangles of the same kind are merged and their order is kept, as blending depends
// on it. Two plain triangles and a glyph's one give {0, 6, true} and {6, 3, false}. Indices left
// over after the last whole triangle are dropped.
void splitRuns(const ImDrawVert* vertices, const ImDrawIdx* indices, unsigned count, ImVec2 white,
               std::vector<UiRun>& out) {
    out.clear();
    for (unsigned i = 0; i + 3 <= count; i += 3) {
        bool plain = atWhite(vertices[indices[i]], white) && atWhite(vertices[indices[i + 1]], white) &&
                     atWhite(vertices[indices[i + 2]], white);
        if (!out.empty() && out.back().plain == plain)
            out.back().count += 3;
        else
            out.push_back({i, 3, plain});
    }
}

UiRenderer::UiRenderer() = default;

UiRenderer::~UiRenderer() {
    // The global painter holds a pointer to this object, so it has to be cleared before the object
    // goes.
    if (stand_) standPainter = nullptr;
    // The context that made these objects must still be current here. Zero marks one that was
    // never made, as after an init that stopped early.
    if (plainProgram_) glDeleteProgram(plainProgram_);
    if (textureProgram_) glDeleteProgram(textureProgram_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ebo_) glDeleteBuffers(1, &ebo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

// Stops at the first failure with the reason in error; what was made by then is left for the
// destructor.
bool UiRenderer::init(std::string& error) {
    plainProgram_ = linkProgram(kVertex, kShadeFragment, error);
    if (!plainProgram_) return false;
    textureProgram_ = linkProgram(kVertex, kTextureFragment, error);
    if (!textureProgram_) return false;
    plainProjection_ = glGetUniformLocation(plainProgram_, "projection");
    textureProjection_ = glGetUniformLocation(textureProgram_, "projection");
    textureSampler_ = glGetUniformLocation(textureProgram_, "picture");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Bound while the vertex array is, so the array remembers it as its index buffer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    constexpr auto stride = static_cast<GLsizei>(sizeof(ImDrawVert));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
    glEnableVertexAttribArray(2);
    // Normalised, so a colour byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
    glBindVertexArray(0);
    // This writes into the atlas's pixels in memory, so the font texture has to be made from them
    // afterwards for the disc to show.
    addControlDisc(*ImGui::GetIO().Fonts);
    stand_ = std::make_unique<ModelStand>();
    if (!stand_->init(error)) return false;
    standPainter = [this](const StandRequest& r) {
        // Side on when the screen opens, then a twelfth of a circle a second at sixty frames.
        const int frame = ImGui::GetFrameCount();
        // A gap of a frame or more restarts the turn: last drawn in frame 100, frame 101 carries
        // on and 102 starts over.
        if (frame > standFrame_ + 1) standShown_ = 0;
        // Counted once a frame, so several stands drawn in the same frame share one angle and
        // don't speed up the turn.
        if (frame != standFrame_) ++standShown_;
        standFrame_ = frame;
        // The remainder wraps after 720 frames, so the angle runs from 0 to 359.5 in steps of a
        // half.
        stand_->draw(r, framebufferHeight_, framebufferScale_, static_cast<float>(standShown_ % 720) * 0.5f);
    };
    return true;
}

void UiRenderer::draw(const ImDrawData& data, ImTextureID fontTexture, ImVec2 white) {
    const float width = data.DisplaySize.x * data.FramebufferScale.x,
                height = data.DisplaySize.y * data.FramebufferScale.y;
    // A window without area, such as a minimised one, has nothing to draw, and the projection
    // below would divide by zero.
    if (width <= 0 || height <= 0) return;
    // Kept for the stand painter, which is not given the draw data; set before the commands run so
    // that it sees this frame's size.
    framebufferHeight_ = height;
    framebufferScale_ = data.FramebufferScale.x;
    // Set again after a callback, which draws with its own.
    auto setState = [&] {
        glEnable(GL_BLEND);
        glBlendEquation(GL_FUNC_ADD);
        // Alpha has its own factors so that the target's alpha builds up as coverage instead of
        // being multiplied by itself.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_STENCIL_TEST);
        glEnable(GL_SCISSOR_TEST);
        glViewport(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
    };
    setState();

    // Display space to clip space, y down.
    const float l = data.DisplayPos.x, r = data.DisplayPos.x + data.DisplaySize.x, t = data.DisplayPos.y,
                b = data.DisplayPos.y + data.DisplaySize.y;
    // Stored column by column. For a display 1920 wide starting at 0, x = 0 gives -1 and x = 1920
    // gives 1; the top edge gives y = 1 and the bottom -1.
    const float projection[16] = {
        2 / (r - l), 0, 0, 0, 0, 2 / (t - b), 0, 0, 0, 0, -1, 0, (r + l) / (l - r), (t + b) / (b - t), 0, 1};
    glUseProgram(plainProgram_);
    glUniformMatrix4fv(plainProjection_, 1, GL_FALSE, projection);
    glUseProgram(textureProgram_);
    glUniformMatrix4fv(textureProjection_, 1, GL_FALSE, projection);
    glUniform1i(textureSampler_, 0);
    glActiveTexture(GL_TEXTURE0);
    // Matches the glUseProgram call above; use() relies on it to skip switches to the program
    // already active.
    unsigned program = textureProgram_;
    auto use = [&](unsigned p) {
        if (p != program) glUseProgram(program = p);
    };

    // All lists in one upload into buffers that only ever grow: a software driver would otherwise
    // allocate and clear fresh pages for every list of every frame.
    vertices_.clear();
    indices_.clear();
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        vertices_.insert(vertices_.end(), list.VtxBuffer.begin(), list.VtxBuffer.end());
        indices_.insert(indices_.end(), list.IdxBuffer.begin(), list.IdxBuffer.end());
    }
    glBindVertexArray(vao_);
    upload(GL_ARRAY_BUFFER, vbo_, vertexCapacity_, vertices_.data(), vertices_.size() * sizeof(ImDrawVert));
    upload(GL_ELEMENT_ARRAY_BUFFER, ebo_, indexCapacity_, indices_.data(),
           indices_.size() * sizeof(ImDrawIdx));
    const ImVec2 clipAt = data.DisplayPos, clipScale = data.FramebufferScale;
    size_t listVertices = 0, listIndices = 0;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            if (cmd.UserCallback) {
                // ResetRenderState is a marker value and not a function, so it must not be called.
                if (cmd.UserCallback != ImDrawCallback_ResetRenderState) {
                    cmd.UserCallback(&list, &cmd);
                    setState();
                    // The callback may have changed the program behind use()'s back, so the
                    // remembered one is made current again.
                    glUseProgram(program);
                    glActiveTexture(GL_TEXTURE0);
                    glBindVertexArray(vao_);
                    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
                    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
                }
                continue;
            }
            const float x0 = (cmd.ClipRect.x - clipAt.x) * clipScale.x,
                        y0 = (cmd.ClipRect.y - clipAt.y) * clipScale.y,
                        x1 = (cmd.ClipRect.z - clipAt.x) * clipScale.x,
                        y1 = (cmd.ClipRect.w - clipAt.y) * clipScale.y;
            // Skips empty clips, as glScissor rejects a negative width or height.
            if (x1 <= x0 || y1 <= y0 || cmd.ElemCount == 0) continue;
            // Scissor boxes count from the bottom: in a height of 1080, a clip from y = 100 to 300
            // starts at 780 and is 200 high.
            glScissor(static_cast<GLint>(x0), static_cast<GLint>(height - y1), static_cast<GLsizei>(x1 - x0),
                      static_cast<GLsizei>(y1 - y0));
            const ImDrawVert* vertices = list.VtxBuffer.Data + cmd.VtxOffset;
            const ImDrawIdx* indices = list.IdxBuffer.Data + cmd.IdxOffset;
            // Places in the joined buffers. After a list of 400 vertices and 600 indices, a
            // command with IdxOffset 30 and VtxOffset 0 starts at index 630, and base vertex 400
            // is added to its index values, which count from its own list.
            const size_t firstIndex = listIndices + cmd.IdxOffset;
            const auto baseVertex = static_cast<GLint>(listVertices + cmd.VtxOffset);
            // The white texel means something in the font atlas alone; a command with another
            // texture is sampled as a single run.
            if (cmd.TextureId == fontTexture)
                splitRuns(vertices, indices, cmd.ElemCount, white, runs_);
            else
                runs_.assign(1, UiRun{0, cmd.ElemCount, false});
            glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<std::intptr_t>(cmd.TextureId)));
            for (const UiRun& run : runs_) {
                use(run.plain ? plainProgram_ : textureProgram_);
                glDrawElementsBaseVertex(
                    GL_TRIANGLES, static_cast<GLsizei>(run.count),
                    sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                    reinterpret_cast<void*>((firstIndex + run.first) * sizeof(ImDrawIdx)), baseVertex);
            }
        }
        // Moved on after the list's last command, skipped ones included, to stay in step with the
        // upload.
        listVertices += static_cast<size_t>(list.VtxBuffer.Size);
        listIndices += static_cast<size_t>(list.IdxBuffer.Size);
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
    // Left on, the scissor would confine a later glClear to the last command's clip.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}

}  // namespace fo::desktop
