/*
 * Carries the player's account through start-up, login and the follow-up exchanges with the game
 * server. Update waits for the configuration, loads the save once and starts the login; a
 * successful login stores the ids and then starts the user query and the snapshot as routines of
 * their own. An exchange that gets no usable hearing starts again from the beginning after a
 * delay, so each retry sends the values current at that time. A 401 to a login sets the stored uid
 * back to 0, which turns the next login into a registration.
 */
#include "online/ProfileController.h"

#include <limits>
#include <string>
#include <utility>

#include "ads/EventController.h"
#include "config/BSKGameConfig.h"
#include "data/DBController.h"
#include "data/DataBooking.h"
#include "data/DataClock.h"
#include "data/DataDress.h"
#include "data/DataPlayer.h"
#include "data/DataStartup.h"
#include "foundation/MiniGameMode.h"
#include "online/BookingController.h"
#include "online/ServerApi.h"
#include "online/SessionToken.h"
#include "online/TimeManager.h"
#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProcessState.h"

namespace swish {

Ref<ProfileController> ProfileController::instance;

namespace {
ProcessStateRegistrar g_reset([] { ProfileController::instance.reset(); });

// The mini games in ascending code order, with the names the server uses.
const std::pair<MiniGameMode, const char*> kMiniGames[] = {
    {MiniGameMode::DROP, "drop"},         {MiniGameMode::PINBALL, "pinball"}, {MiniGameMode::ROULETTE, "roulette"},
    {MiniGameMode::SCRATCH, "scratch"}, {MiniGameMode::DUNK, "dunk"},
};

// Read when a URL is built, so a retry after a change of account carries the new uid.
std::string UidText() { return std::to_string(DataPlayer::getInstance().Uid()); }

// The object is marked to outlive scene changes before the component is added, so whatever the
// component does on being added happens on an object already kept.
template <class T>
void Persistent(const char* name) {
    GameObject* go = GameObject::Create(name);
    DontDestroyOnLoad(go);
    go->AddComponent<T>();
}

// A server that is down or overloaded, or an answer cut short, says nothing
// about the account: why, to be tried again like a lost connection; "" when
// the answer was heard.
std::string Unheard(const WebResult& r, const nlohmann::json& j) {
    // The status is judged before the body: a 503 counts as unheard even when its body is valid
    // JSON, while a 404 goes on to the test of the body.
    if (ServerApi::ServerUnavailable(r)) return ServerApi::ErrorText(r);
    if (j.is_discarded()) return "unreadable answer";
    return "";
}
}  // namespace

void ProfileController::Awake() {
    // A second controller removes its own object and leaves the first one in charge.
    if (instance && instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    // The 12 hours of DoSnapshotIfNeed count from here until a first snapshot is started.
    snapshotTime = DataClock::LocalNow();
    DontDestroyOnLoad(gameObject());
}

void ProfileController::OnDestroy() {
    // A duplicate destroyed in Awake may come through here too; without the test it would clear
    // the reference to the controller that stays.
    if (instance.get() == this) instance.reset();
}

void ProfileController::Update() {
    if (!inited && BSKGameConfig::IsLoaded()) InitAfterConfigLoaded();
}

void ProfileController::InitAfterConfigLoaded() {
    if (inited) return;
    // Set before the steps that can fail; otherwise Update would try a save that does not open or
    // load again every frame.
    inited = true;
    if (!DBController::IsOpen()) {
        // The save could not be opened; the game is already quitting.
        Log::Error("ProfileController.InitAfterConfigLoaded no save: " + DBController::OpenError());
        return;
    }
    // A save that does not load stops the game (LoadSave says why).
    recordsLoaded_ = DataStartup::LoadSave();
    if (recordsLoaded_) Login();
}

// These starters do not wait for the exchange: its outcome shows in the flags and in DataPlayer.
void ProfileController::Login() { StartRoutine(LoginRun()); }
void ProfileController::QueryUser() { StartRoutine(QueryUserRun()); }
void ProfileController::Snapshot() { StartRoutine(SnapshotRun()); }
void ProfileController::LoginAfter(float s) { StartRoutine(RunAfter(s, &ProfileController::Login)); }
void ProfileController::QueryUserAfter(float s) { StartRoutine(RunAfter(s, &ProfileController::QueryUser)); }

void ProfileController::SnapshotAfter(float s) {
    // Two snapshots that fail while one retry is waiting share that retry, which reads the profile
    // afresh when it runs.
    if (!snapshotRetry_.Done()) return;
    snapshotRetry_ = StartRoutine(RunAfter(s, &ProfileController::SnapshotRetry));
}

void ProfileController::SnapshotRetry() {
    // Cleared first because this runs inside the routine the handle names. With the old handle in
    // place, SnapshotAfter could take it for a retry still waiting and add no further one.
    snapshotRetry_ = {};
    Snapshot();
}

Routine ProfileController::RunAfter(float delaySeconds, void (ProfileController::*start)()) {
    if (delaySeconds > 0) co_await WaitRealtime(delaySeconds);
    (this->*start)();
}

void ProfileController::DoSnapshotIfNeed() {
    // snapshotTime is set when a snapshot starts, not when it succeeds: after one begun at 08:00
    // the next is due from 20:00, and a lost one is left to the retry chain.
    if (DataClock::LocalNow() - snapshotTime >= TimeSpan::FromHours(SNAPSHOT_EVERY_HOURS)) Snapshot();
}

void ProfileController::DoSnapshot() { Snapshot(); }

// Ends in one of four ways: an unheard answer is retried after LOGIN_RETRY_SECONDS, a 401 for a
// known uid goes to AccountUnknown, a refused or malformed answer ends the attempt without a
// retry, and a good one stores the account and starts the follow-up requests.
Routine ProfileController::LoginRun() {
    const std::string url = ServerApi::Url(
        "/login", {{"uid", UidText()},
                   {"ver", Device::appVersion()},
                   {"did", Device::deviceUniqueIdentifier()},
                   {"model", Device::deviceModel()},
                   {"width", std::to_string(Device::screenWidth())},
                   {"height", std::to_string(Device::screenHeight())}});
    Log::Info("ProfileController.Login : " + url);
    // Uid and epoch are taken before the wait, since both can change while the request is out;
    // AccountUnknown compares them with the current ones.
    const int64_t sentUid = DataPlayer::getInstance().Uid();
    const int epoch = accountEpoch_;
    const bool registering = sentUid <= 0;
    WebResult r;
    // Not a ?: around co_await: GCC 12 mishandles the temporaries there.
    if (registering) r = co_await ServerApi::Register(url, gameObject());
    else r = co_await ServerApi::Get(url, gameObject());
    if (r.transportError) {
        Log::Warning("ProfileController.Login Web Error: " + r.error);
        LoginAfter(LOGIN_RETRY_SECONDS);
        co_return;
    }
    Log::Info("ProfileController.Login Received: " + ServerApi::ForLog(r.body));
    // A registration has no account to give up, so a 401 to it is read like other answers.
    if (r.status == 401 && !registering) {
        AccountUnknown(sentUid, epoch);
        co_return;
    }
    const nlohmann::json j = ServerApi::Parse(r.body);
    if (const std::string why = Unheard(r, j); !why.empty()) {
        Log::Warning("ProfileController.Login Web Error: " + why);
        LoginAfter(LOGIN_RETRY_SECONDS);
        co_return;
    }
    const std::optional<int64_t> ret = ServerApi::Int(j, "ret");
    if (!j.is_object() || !j.contains("ret")) {
        EventController::loginFail("login");
        co_return;
    }
    // An empty optional also differs from 0, so a ret that is not a whole number, such as the
    // string "0", counts as a refusal.
    if (ret != 0) {
        // The lookup on a const object needs the key to exist, which the check above has made sure
        // of.
        Log::Warning("ProfileController.Login refused: ret " + ServerApi::ForLog(j["ret"].dump()));
        co_return;
    }
    // An account is named by a positive id; without one there is none.
    const std::optional<int64_t> uid = ServerApi::Int(j, "uid");
    // 2147483647 is the largest uid accepted; a larger one ends the login before anything is
    // stored.
    if (!uid || *uid <= 0 || *uid > std::numeric_limits<int32_t>::max()) {
        Log::Error("ProfileController.Login Error: no uid");
        EventController::loginFail("login");
        co_return;
    }
    DataPlayer& player = DataPlayer::getInstance();
    // Stored before the follow-up requests start, because ServerApi::Headers reads the token as
    // each request is made. A token that is malformed or cannot be stored is logged and the login
    // goes on.
    if (const auto token = ServerApi::Text(j, "token")) {
        if (!SessionToken::IsValid(*token)) Log::Error("ProfileController.Login Error: bad token");
        else if (!SessionToken::Store(*token)) Log::Error("ProfileController.Login token kept for this run only");
    }
    const std::optional<int64_t> did = ServerApi::Int(j, "did");
    // Unlike the uid, a missing or out-of-range device id does not fail the login: the one already
    // held stays.
    const int64_t deviceId =
        (did && *did > 0 && *did <= std::numeric_limits<int32_t>::max()) ? *did : player.DeviceId();
    // Both ids must be saved before loggedIn is set; when the uid fails, the device id is not
    // tried.
    if (!player.Uid(*uid) || !player.DeviceId(deviceId)) {
        Log::Error("ProfileController.Login Error: the account could not be saved");
        co_return;
    }
    loggedIn = true;
    // The members from here on are optional: one that is absent leaves the player's earlier value
    // alone.
    if (auto v = ServerApi::Text(j, "lver")) player.lastestVersion = *v;
    if (auto v = ServerApi::Int(j, "fu")) player.isForceUpdate = *v > 0;
    if (auto v = ServerApi::Int(j, "showrank")) player.isShowRank = *v > 0;
    if (auto v = ServerApi::Int(j, "promrate")) player.isPromRate = *v > 0;
    // Accepts an array or a text with commas. Elements that are not strings are taken as their
    // JSON text, so [1,"a"] gives "1" and "a".
    if (j.contains("openfuncs")) {
        const nlohmann::json& f = j["openfuncs"];
        std::vector<std::string> funcs;
        if (f.is_array()) {
            for (const auto& e : f) funcs.push_back(e.is_string() ? e.get<std::string>() : e.dump());
        } else {
            const std::string text = f.is_string() ? f.get<std::string>() : f.dump();
            size_t start = 0;
            // The test is <= so that a final comma still yields its empty last name: "a,b," has
            // size 4, start goes 0, 2, 4, and the names are "a", "b" and "".
            while (start <= text.size()) {
                const size_t comma = text.find(',', start);
                const size_t end = comma == std::string::npos ? text.size() : comma;
                funcs.push_back(text.substr(start, end - start));
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
        }
        player.SetOpenFuncs(funcs);
    }
    // Both requests put the stored uid in their URL, so they must come after it was saved above.
    QueryUser();
    Snapshot();
    if (registering) DataBooking::getInstance().MoveUnsentTo(*uid, deviceId);
    else DataBooking::getInstance().UpdateUidAndDeviceId(*uid, deviceId);
}

void ProfileController::AccountUnknown(int64_t uid, int epoch) {
    DataPlayer& player = DataPlayer::getInstance();
    // Answers to requests of an account already given up say nothing new.
    if (uid <= 0 || player.Uid() != uid || epoch != accountEpoch_) return;
    // Raised before the new login, so that late answers are ignored. Say two requests leave for
    // uid 57 at epoch 0 and both get 401: the first moves to epoch 1 and registers. Should the
    // server hand out 57 again, the second still carries epoch 0 and is dropped.
    ++accountEpoch_;
    Log::Warning("ProfileController.Login the server does not know account " + std::to_string(uid) +
                 ": registering this device anew; its unsent records go to the new account");
    loggedIn = false;
    // Uid 0 holds the uploads until the new account is there, and a restart
    // meanwhile registers too.
    if (!player.Uid(0)) {
        Log::Error("ProfileController.Login Error: the account could not be saved");
        return;
    }
    // The uid is now 0, so this login registers.
    Login();
}

// Copies the server's mini game records into DataPlayer. An unheard answer is retried after
// QUERY_USER_RETRY_SECONDS; one without a "user" object is reported and not retried.
Routine ProfileController::QueryUserRun() {
    const std::string url = ServerApi::Url("/queryuser", {{"uid", UidText()}});
    Log::Info("ProfileController.QueryUser : " + url);
    const WebResult r = co_await ServerApi::Get(url, gameObject());
    if (r.transportError) {
        Log::Warning("ProfileController.QueryUser Web Error: " + r.error);
        QueryUserAfter(QUERY_USER_RETRY_SECONDS);
        co_return;
    }
    Log::Info("ProfileController.QueryUser Received: " + ServerApi::ForLog(r.body));
    const nlohmann::json j = ServerApi::Parse(r.body);
    if (const std::string why = Unheard(r, j); !why.empty()) {
        Log::Warning("ProfileController.QueryUser Web Error: " + why);
        QueryUserAfter(QUERY_USER_RETRY_SECONDS);
        co_return;
    }
    if (!j.is_object() || !j.contains("user") || !j["user"].is_object()) {
        Log::Error("ProfileController.QueryUser loginFail");
        EventController::loginFail("queryuser");
        co_return;
    }
    const nlohmann::json& user = j["user"];
    DataPlayer& player = DataPlayer::getInstance();
    // The names complete the member keys, for example "mini_time_drop", "mini_win_drop" and
    // "mini_fail_days_drop".
    for (const auto& [mode, name] : kMiniGames) {
        const int code = static_cast<int>(mode);
        const std::string n = name;
        // Set first, so that a missing or unreadable time leaves the maximum rather than an older
        // value; the win flag and fail days below keep what they had when absent.
        player.setMiniGamePlayTime(code, DataPlayer::MaxDateTime());
        if (auto t = ServerApi::Text(user, ("mini_time_" + n).c_str()))
            if (auto when = DateTime::ParseExact(*t)) player.setMiniGamePlayTime(code, *when);
        if (auto w = ServerApi::Int(user, ("mini_win_" + n).c_str())) player.setMiniGameWin(code, *w > 0);
        if (auto d = ServerApi::Int(user, ("mini_fail_days_" + n).c_str()))
            player.setMiniGameFailDays(code, static_cast<int32_t>(*d));
    }
    userInited = true;
}

Routine ProfileController::SnapshotRun() {
    // Stamped before the request goes out, so DoSnapshotIfNeed does not start another while this
    // one is under way.
    snapshotTime = DataClock::LocalNow();
    DataPlayer& player = DataPlayer::getInstance();
    const std::string url = ServerApi::Url("/snapshot", {{"uid", UidText()}});
    const WebFields form = {{"gem", std::to_string(player.NumGem())},
                            {"coin", std::to_string(player.NumCoin())},
                            {"uname", player.Uname()},
                            {"avatar", std::to_string(player.Avatar())},
                            {"dress", DataDress::getInstance().ToJsonStr()}};
    Log::Info("ProfileController.Snapshot : " + url);
    const WebResult r = co_await ServerApi::Post(url, form, gameObject());
    if (r.transportError) {
        Log::Warning("ProfileController.Snapshot Web Error: " + r.error);
        SnapshotAfter(SNAPSHOT_RETRY_SECONDS);
        co_return;
    }
    Log::Info("ProfileController.Snapshot Received: " + ServerApi::ForLog(r.body));
    // This one reached the server: a retry still waiting has nothing to add.
    if (!snapshotRetry_.Done()) StopRoutine(snapshotRetry_);
    snapshotRetry_ = {};
}

void ProfileController::CreateProcessObjects() {
    Persistent<DBController>("DBController");
    Persistent<TimeManager>("TimeManager");
    Persistent<ProfileController>("ProfileController");
    Persistent<BookingController>("BookingController");
}

}  // namespace swish
