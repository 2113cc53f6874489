#pragma once

namespace swish {

class Engine;
struct AppOptions;

// The executable's start-up, in one place and in order: what each
// subsystem adds to the command line, then what it puts in place before
// the first scene. Nothing here waits on static initialisation.
class AppStartup {
public:
    // Options, commands, summary keys and bench figures; once per process,
    // before the command line is read.
    static void RegisterAll();
    // Everything a run needs before its first scene, on this engine (bench
    // figures of real scenes call it on an engine of their own).
    static void Start(Engine& engine, const AppOptions& options);
    // The scenes and templates alone (--check-data looks at every template).
    static void StartContent(Engine& engine, const AppOptions& options);
};

}  // namespace swish
