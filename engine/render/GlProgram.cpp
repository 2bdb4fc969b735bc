/*
 * Builds a GL program from a vertex and a fragment source. Link compiles both stages through
 * Compile and joins them; failures go to the log and the id is still returned, so callers need no
 * error path.
 */
#include "engine/render/GlProgram.h"

#include <epoxy/gl.h>

#include "engine/core/Log.h"

unsigned GlProgram::Compile(unsigned type, std::string_view source, std::string_view what) {
    const unsigned s = glCreateShader(type);
    const char* text = source.data();
    // The length is passed because a string_view need not end in a zero byte.
    const GLint length = GLint(source.size());
    glShaderSource(s, 1, &text, &length);
    glCompileShader(s);
    int ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        // Longer messages are cut to fit, with the ending zero included.
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error("[Render] {} shader does not compile: {}", what, log);
    }
    return s;
}

unsigned GlProgram::Link(std::string_view vertexSource, std::string_view fragmentSource,
                         std::string_view what) {
    const unsigned vs = Compile(GL_VERTEX_SHADER, vertexSource, what);
    const unsigned fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, what);
    const unsigned program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // A stage that failed to compile makes this fail too, so one bad shader logs twice.
    glLinkProgram(program);
    // The program keeps what it needs of linked stages.
    glDeleteShader(vs);
    glDeleteShader(fs);
    int ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        Log::Error("[Render] {} shader program does not link: {}", what, log);
    }
    return program;
}
