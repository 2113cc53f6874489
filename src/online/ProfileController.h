#pragma once
#include <cstdint>

#include "data/DataSession.h"
#include "foundation/DateTime.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

// The profile controller's start-up step: the frame the catalogue reports
// FinishedLoad, once per run, it creates every table and loads the records
// in their fixed order, so that every scene finds them loaded. The login,
// user query and snapshots come with the online requests.
class ProfileController : public Component {
public:
    static Ref<ProfileController> instance;
    // The chapter level the level scene will load; the level records set it.
    static inline int32_t& lastPlayedLevel = DataSession::lastPlayedLevel;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Runs the start-up step once per run.
    void InitAfterConfigLoaded();
    bool isInited() const { return inited; }
    bool isLoggedIn() const { return loggedIn; }
    bool isUserInited() const { return userInited; }
    // True when the step ran and every record loaded.
    bool recordsLoaded() const { return recordsLoaded_; }

    // The process-wide object with the save, the clock and this controller,
    // kept across scene changes (start-up hook of the app).
    static void CreateProcessObjects();

    DateTime snapshotTime;

private:
    bool inited = false;
    bool loggedIn = false;
    bool userInited = false;
    bool recordsLoaded_ = false;
};

}  // namespace swish
