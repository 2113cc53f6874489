/*
 * Compiles and links GL shader pairs and remembers where their uniforms are. Build puts
 * VersionHeader in front of each source through Compile, and must succeed before Use or Uniform is
 * of any use. A failure ends up as text in error_, prefixed with the stage that failed.
 */
#include "platform/gl/ShaderProgram.h"

#include "platform/gl/Gl.h"

#include <vector>

namespace swish {

namespace {
unsigned Compile(GLenum kind, const std::string& body, std::string& error) {
    std::string src = std::string(ShaderProgram::VersionHeader()) + body;
    unsigned s = glCreateShader(kind);
    const char* p = src.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    int ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        int len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // One byte over the reported length keeps the text zero-terminated even when GL reports no
        // log.
        std::vector<char> log(static_cast<size_t>(len) + 1);
        glGetShaderInfoLog(s, len, nullptr, log.data());
        error = std::string(kind == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + log.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

// GLSL 3.30 on the desktop, GLSL ES 3.00 (WebGL2) in the browser; the
// shaders themselves are written once, in the subset both share.
const char* ShaderProgram::VersionHeader() {
#ifdef __EMSCRIPTEN__
    // #version has to come first in the source; ES gives fragment shaders no default float
    // precision, so it is set here.
    return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
    return "#version 330 core\nprecision highp float;\n";
#endif
}

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

bool ShaderProgram::Build(const std::string& vertex, const std::string& fragment) {
    unsigned vs = Compile(GL_VERTEX_SHADER, vertex, error_);
    if (!vs) return false;
    unsigned fs = Compile(GL_FRAGMENT_SHADER, fragment, error_);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // An attached shader is only marked by this and goes when the program is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    int ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {0};
        glGetProgramInfoLog(program_, sizeof log - 1, nullptr, log);
        error_ = std::string("link: ") + log;
        glDeleteProgram(program_);
        program_ = 0;
        return false;
    }
    return true;
}

void ShaderProgram::Use() const { glUseProgram(program_); }

int ShaderProgram::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    int loc = glGetUniformLocation(program_, name);
    // A name the program does not have yields -1, which is remembered too; glUniform calls ignore
    // that location.
    uniforms_.emplace(name, loc);
    return loc;
}

}  // namespace swish
