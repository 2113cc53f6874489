#pragma once
#include <cstdint>

#include "data/DataSession.h"
#include "foundation/DateTime.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

// The player's account on the game server. The frame the catalogue reports
// FinishedLoad, once per run, it creates every table and loads the records
// in their fixed order; then it logs in (retried every 10 s while the server
// cannot be reached), and after a login queries the server's view of the
// player and sends a profile snapshot. Nothing in play waits for it.
class ProfileController : public Component {
public:
    static Ref<ProfileController> instance;
    // The chapter level the level scene will load; the level records set it.
    static inline int32_t& lastPlayedLevel = DataSession::lastPlayedLevel;

    static constexpr float LOGIN_RETRY_SECONDS = 10;
    static constexpr float QUERY_USER_RETRY_SECONDS = 10;
    static constexpr float SNAPSHOT_RETRY_SECONDS = 60;
    static constexpr int64_t SNAPSHOT_EVERY_HOURS = 12;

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

    // The three exchanges, each a timed routine; the After forms wait that
    // many seconds of real time first.
    void Login();
    void QueryUser();
    void Snapshot();
    void LoginAfter(float delaySeconds);
    void QueryUserAfter(float delaySeconds);
    // While a retry is waiting, another is not added: one chain at most.
    void SnapshotAfter(float delaySeconds);
    // The server answered 401 to a request made for account `uid` while
    // accountEpoch() was `epoch`: it does not know that account (a lost
    // token, a reset server, another server). Unless the account changed
    // since that request went out, the save forgets it and a new account is
    // registered for this device, which takes over the records not yet sent.
    void AccountUnknown(int64_t uid, int epoch);
    // Counts the accounts given up in this run; a request keeps the value
    // it went out with.
    int accountEpoch() const { return accountEpoch_; }
    // A snapshot when 12 hours of device time have passed since the last.
    void DoSnapshotIfNeed();
    void DoSnapshot();

    // The process-wide objects of the save, the server clock, this
    // controller and the uploader, one object each, kept across scene
    // changes (start-up hook of the app).
    static void CreateProcessObjects();

    DateTime snapshotTime;

private:
    Routine LoginRun();
    Routine QueryUserRun();
    Routine SnapshotRun();
    Routine RunAfter(float delaySeconds, void (ProfileController::*start)());
    void SnapshotRetry();

    bool inited = false;
    bool loggedIn = false;
    bool userInited = false;
    bool recordsLoaded_ = false;
    int accountEpoch_ = 0;
    RoutineHandle snapshotRetry_;
};

}  // namespace swish
