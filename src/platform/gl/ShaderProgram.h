#pragma once
#include <string>
#include <unordered_map>

namespace swish {

// A linked vertex + fragment program. Sources carry no #version line: it is
// prepended here (GLSL 3.30 core now; "300 es" for the browser build), so
// the same text serves both.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // False with error() holding the compiler's log.
    bool Build(const std::string& vertex, const std::string& fragment);
    const std::string& error() const { return error_; }
    unsigned id() const { return program_; }
    void Use() const;
    int Uniform(const char* name);

    static const char* VersionHeader();

private:
    unsigned program_ = 0;
    std::string error_;
    std::unordered_map<std::string, int> uniforms_;
};

}  // namespace swish
