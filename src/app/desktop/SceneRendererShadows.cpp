#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>
#include <string>

#include "app/desktop/GlMath.h"
#include "app/desktop/GlProgram.h"
#include "app/desktop/SceneRenderer.h"

namespace fo::desktop {
namespace {

// The casters' depth from the sun: only where they stand, nothing shaded.
const char* kCasterVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 3) in mat4 model;
uniform mat4 sunMatrix;
void main() {
    gl_Position = sunMatrix * model * vec4(position, 1.0);
}
)";

const char* kCasterFragment = R"(#version 330 core
void main() {
}
)";

}  // namespace

bool SceneRenderer::drawSunShadows(const Vec3& centre, const Vec3& sunDirection) {
    if (shadowFailed_) return false;
    // Where the world is being drawn, to go back to.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (!shadowTarget_) {
        std::string why;
        shadowProgram_ = linkProgram(kCasterVertex, kCasterFragment, why);
        glGenTextures(1, &shadowDepth_);
        glBindTexture(GL_TEXTURE_2D, shadowDepth_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        // Compared as it is read, the four nearest texels blended: a soft edge for one read.
        textureFilters(GL_TEXTURE_2D, GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenFramebuffers(1, &shadowTarget_);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowTarget_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowDepth_, 0);
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        // Without a shadow map the shapes keep the blob shadows.
        shadowFailed_ =
            !shadowProgram_ || glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE;
        if (shadowFailed_) {
            glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
            return false;
        }
    }
    // The map follows the eye in whole texels, so shadow edges stay still as the player moves.
    const Quat turn = Quat::lookRotation(sunDirection);
    const float texel = 2 * kShadowReach / static_cast<float>(kShadowSize);
    const Vec3 right = turn * Vec3::right(), up = turn * Vec3::up();
    const float a = std::floor(centre.dot(right) / texel) * texel,
                b = std::floor(centre.dot(up) / texel) * texel;
    const Vec3 snapped = right * a + up * b + sunDirection * centre.dot(sunDirection);
    shadowCentre_ = centre;
    const float depth = 160;
    const Mat4 sun =
        orthographic(kShadowReach, 0, 2 * depth) * viewMatrix(snapped - sunDirection * depth, turn);
    sunMatrix_ = sun.m;

    glBindFramebuffer(GL_FRAMEBUFFER, shadowTarget_);
    glViewport(0, 0, kShadowSize, kShadowSize);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.f);
    glUseProgram(shadowProgram_);
    glUniformMatrix4fv(glGetUniformLocation(shadowProgram_, "sunMatrix"), 1, GL_FALSE, sunMatrix_.data());
    glBindVertexArray(vao_);
    drawItems(layers_[kCaster]);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    return true;
}

}  // namespace fo::desktop
