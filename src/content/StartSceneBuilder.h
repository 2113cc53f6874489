#pragma once
#include <string>

namespace swish {

// The start path every run goes through: the first scene built in a
// process is replaced by a start scene that creates the process-wide
// objects once and, when the catalogue has loaded, loads the scene that was
// asked for.
class StartSceneBuilder {
public:
    static constexpr const char* kSceneName = "Start";
    // Builds the start scene instead when the process-wide objects do not
    // exist yet (true: the caller builds nothing else).
    static bool BuildIfFirst(const std::string& requestedScene);
    // The start scene loading `next`.
    static void Build(const std::string& next);
    // The process-wide objects (idempotent).
    static void CreateProcessObjects();
    static void Register(const std::string& defaultNext);
};

}  // namespace swish
