#pragma once
#include <string>

namespace swish {

class MiniGameAvailability;
class ModeLocks;
struct ModeEntryRefs;

// Starts the single score modes and the mini games from the home, each
// behind its lock; a mode whose scene is not in the game shows the
// coming-soon card instead. Without a home (no locks, no card) a lock only
// stops the start and a missing scene is only logged.
class ModeLauncher {
public:
    ModeLauncher(ModeLocks* locks, ModeEntryRefs* card) : locks_(locks), card_(card) {}

    void StartSingleMode(int mode);
    void StartMiniGame(int mode, const MiniGameAvailability& check);
    // The lucky shot has its own entry: no lock, no availability check.
    void touchLuckyshot();
    void touchTestBtn();

    void LoadOrComingSoon(const std::string& scene, const std::string& what);
    void ShowComingSoon(const std::string& what);
    void CloseComingSoon();

private:
    bool Locked(int mode);

    ModeLocks* locks_;
    ModeEntryRefs* card_;
};

}  // namespace swish
