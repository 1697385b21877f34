/*
 * Turns two shader sources into one linked program, with texture settings and a ready fragment
 * source beside it. linkProgram compiles the vertex shader, then the fragment shader, and stops at
 * the first failure, having deleted what it made; the caller owns the program it gets back.
 */
#include "app/desktop/GlProgram.h"

#include <GL/gl.h>
#include <GL/glext.h>

namespace fo::desktop {
namespace {

unsigned compile(GLenum kind, const char* source, std::string& error) {
    unsigned s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    int ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Zeroed, so the text is a valid empty string even if the driver writes nothing; a log
        // longer than 1023 characters is cut.
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("shader: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

const char* const kShadeFragment = R"(#version 330 core
in vec4 shade;
out vec4 fragColor;
void main() {
    fragColor = shade;
}
)";

void textureFilters(unsigned target, int smaller, int larger, int wrap) {
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, smaller);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, larger);
    glTexParameteri(target, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, wrap);
}

unsigned linkProgram(const char* vertex, const char* fragment, std::string& error) {
    unsigned v = compile(GL_VERTEX_SHADER, vertex, error);
    if (!v) return 0;
    unsigned f = compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!f) {
        glDeleteShader(v);
        return 0;
    }
    unsigned p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // While attached, the shaders are only marked for deletion and go with the program, so no
    // later path has to free them.
    glDeleteShader(v);
    glDeleteShader(f);
    int ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("shader program: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

}  // namespace fo::desktop
