/*
 * Uploads locally stored booking rows and level attempts to the server, one row of each kind at a
 * time. Update counts down a separate cooldown for each kind and then tries to send; the routine
 * that sends a row marks it with the server's id, deletes uploaded rows and sets the next
 * cooldown. Having nothing to send, or failing, doubles the delay up to a cap, while success
 * returns it to a short one. QuitAfterUploads holds the exit back until the rows are gone or a
 * deadline passes.
 */
#include "online/BookingController.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>

#include "data/DataBooking.h"
#include "data/DataLevelsTry.h"
#include "data/DataPlayer.h"
#include "online/ProfileController.h"
#include "online/ServerApi.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProcessState.h"
#include "platform/engine/Time.h"

namespace swish {

Ref<BookingController> BookingController::instance;

namespace {
ProcessStateRegistrar resetInstance([] { BookingController::instance.reset(); });

std::string Str(int64_t v) { return std::to_string(v); }

// Next back-off step, for example 1000 ms to 2000 ms, limited by MAX_DELAY_MS.
int32_t Doubled(int32_t delayMs) { return std::min(delayMs * 2, BookingController::MAX_DELAY_MS); }

// Read before a request is sent and handed back with a 401, so the profile controller can tell
// which account state the answer belongs to. It is 0 without a profile controller.
int AccountEpoch() {
    const ProfileController* p = ProfileController::instance.get();
    return p ? p->accountEpoch() : 0;
}

// The server does not know the account the row went for: the profile
// controller makes a new one, and the row goes again under it.
void AccountUnknown(int64_t uid, int epoch) {
    if (ProfileController* p = ProfileController::instance.get()) p->AccountUnknown(uid, epoch);
}

// The row's id on the server, when the answer names a usable one: a
// missing, non-numeric, zero or negative id marks nothing.
std::optional<int64_t> IdInServer(const std::string& body) {
    const std::optional<int64_t> id = ServerApi::Int(ServerApi::Parse(body), "id_in_server");
    if (id && *id > 0) return id;
    return std::nullopt;
}
}  // namespace

// The first copy lives on across scenes. A later copy destroys its own object, and its OnDestroy
// leaves instance alone because instance does not point to it.
void BookingController::Awake() {
    if (instance && instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
}

// The first booking try comes after about 500 ms and the first level try after about 1000 ms. The
// Delay fields are the base for doubling, so an empty first try waits 2000 ms, the next 4000 ms,
// as far as the cap allows.
void BookingController::Start() {
    _syncCdMsLevels = 1000;
    _syncCdMsDelayLevels = 1000;
    _syncCdMsBookings = 500;
    _syncCdMsDelayBookings = 1000;
}

void BookingController::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void BookingController::Update() {
    // While draining, both cooldowns are dropped on each update, so the next row goes as soon as
    // the previous answer is handled, even after a failure.
    if (draining_) _syncCdMsLevels = _syncCdMsBookings = 0;
    const int32_t dt = static_cast<int32_t>(Time::deltaTime() * 1000.0f);
    if (_syncCdMsLevels > 0) _syncCdMsLevels -= dt;
    if (_syncCdMsLevels <= 0) TryReportLevel();
    if (_syncCdMsBookings > 0) _syncCdMsBookings -= dt;
    if (_syncCdMsBookings <= 0) TryReportBooking();
}

// True only when an upload was started. No account yet and no waiting row are treated alike: both
// lengthen the delay. A call during a running upload changes nothing, since that routine sets the
// next delay itself.
bool BookingController::TryReportLevel() {
    if (_syncingLevels) return false;
    if (DataPlayer::getInstance().Uid() > 0) {
        if (std::optional<DataLevelTry> row = DataLevelsTry::getInstance().QueryOneForUpload()) {
            // Set before the routine starts, because the routine clears it at its end; the other
            // order could leave it set for good if the routine finished at once.
            _syncingLevels = true;
            StartRoutine(ReportLevel(*row));
            return true;
        }
    }
    _syncCdMsDelayLevels = Doubled(_syncCdMsDelayLevels);
    _syncCdMsLevels = _syncCdMsDelayLevels;
    return false;
}

// Same rules as TryReportLevel, with its own flag and delays, so a slow level upload does not hold
// up bookings.
bool BookingController::TryReportBooking() {
    if (_syncingBookings) return false;
    if (DataPlayer::getInstance().Uid() > 0) {
        if (std::optional<DataBookingItem> row = DataBooking::getInstance().QueryOneForUpload()) {
            _syncingBookings = true;
            StartRoutine(ReportBooking(*row));
            return true;
        }
    }
    _syncCdMsDelayBookings = Doubled(_syncCdMsDelayBookings);
    _syncCdMsBookings = _syncCdMsDelayBookings;
    return false;
}

// A row in flight counts as work even if the account has gone meanwhile. Without an account,
// stored rows do not count, because they could not be sent and would only delay the quit.
bool BookingController::HasWaitingWork() const {
    if (_syncingBookings || _syncingLevels) return true;
    if (DataPlayer::getInstance().Uid() <= 0) return false;
    return DataBooking::getInstance().QueryOneForUpload().has_value() ||
           DataLevelsTry::getInstance().QueryOneForUpload().has_value();
}

// Quits at once when the player is not logged in or nothing waits. Otherwise the quit is requested
// after the uploads, at the latest about maxSeconds from now.
void BookingController::QuitAfterUploads(int exitCode, double maxSeconds) {
    const bool online = ProfileController::instance && ProfileController::instance->isLoggedIn();
    if (!online || !HasWaitingWork()) {
        if (Engine::Exists()) Engine::Get().RequestQuit(exitCode);
        return;
    }
    StartRoutine(QuitWhenDrained(exitCode, SteadySeconds() + maxSeconds));
}

// The machine's clock even headless: a headless run's frames pass far
// faster than the network answers, so simulated time would end the wait
// long before an answer could come.
double BookingController::SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

Routine BookingController::QuitWhenDrained(int exitCode, double deadline) {
    draining_ = true;
    // A row whose uploads keep failing cannot block the exit, as the deadline ends the wait too.
    co_await WaitUntil([this, deadline] { return !HasWaitingWork() || SteadySeconds() >= deadline; });
    if (HasWaitingWork()) Log::Warning("BookingController.QuitAfterUploads rows left for the next run");
    if (Engine::Exists()) Engine::Get().RequestQuit(exitCode);
}

// The row is taken by value, since the caller's copy is gone by the time the answer arrives. The
// uid comes from the row itself, not from the current player.
Routine BookingController::ReportBooking(DataBookingItem it) {
    const std::string url = ServerApi::Url("/report_booking", {{"uid", Str(it.uid)},
                                                               {"did", Str(it.deviceId)},
                                                               {"id", Str(it.id)},
                                                               {"event", Str(static_cast<int>(it.eventType))},
                                                               {"type", Str(static_cast<int>(it.moneyType))},
                                                               {"delta", Str(it.delta)},
                                                               {"result", Str(it.result)},
                                                               {"note", it.note},
                                                               {"time", it.time.ToString()},
                                                               {"timelocal", it.timeLocal.ToString()},
                                                               {"sum", it.checksum},
                                                               {"ver", it.version}});
    Log::Info("ReportBookingIfHave: " + url);
    Log::Info("BookingController.ReportBookingIfHave " + Str(it.id));
    const int epoch = AccountEpoch();
    const WebResult r = co_await ServerApi::Get(url, gameObject());
    if (r.status == 401) AccountUnknown(it.uid, epoch);
    // Starts from the failure case: a transport error, an answer without a usable id or a failed
    // local update all keep this doubled delay. With a delay of 1000 ms the next try waits 2000
    // ms.
    int32_t next = Doubled(_syncCdMsDelayBookings);
    if (r.transportError) {
        Log::Warning("BookingController.ReportBookingIfHave Web Error: " + r.error);
    } else {
        Log::Info("BookingController.ReportBookingIfHave Received: " + ServerApi::ForLog(r.body));
        if (const std::optional<int64_t> serverId = IdInServer(r.body)) {
            DataBooking& ledger = DataBooking::getInstance();
            // Unmarked, the row goes again; the server answers it with the same id.
            if (ledger.UpdateServerId(it.id, *serverId)) {
                // Runs only after the row has been marked with its server id, so a row the server
                // has not confirmed stays in the ledger.
                ledger.DeleteUploaded();
                next = BOOKING_SUCCESS_DELAY_MS;
            }
        } else {
            Log::Error("BookingController.ReportBookingIfHave Error: no id_in_server");
        }
    }
    // Setting both values makes a success also reset the back-off, so a later failure doubles from
    // the short delay. The flag is cleared last, which lets Update send again.
    _syncCdMsDelayBookings = _syncCdMsBookings = next;
    _syncingBookings = false;
}

Routine BookingController::ReportLevel(DataLevelTry it) {
    // Kept across the wait, because the player's uid may change before the answer comes and a 401
    // must name the account that was sent.
    const int64_t sentUid = DataPlayer::getInstance().Uid();
    const std::string url = ServerApi::Url("/report_level", {{"uid", Str(sentUid)},
                                                             {"level", Str(it.level)},
                                                             {"pass", Str(it.pass)},
                                                             {"score", Str(it.score)},
                                                             {"boosters", it.boosters},
                                                             {"inter_ad", Str(it.interAd)},
                                                             {"shoot", Str(it.shoot)},
                                                             {"goal", Str(it.goal)},
                                                             {"remain", Str(it.remain)},
                                                             {"revive_num", Str(it.reviveNum)},
                                                             {"revive_ad", Str(it.reviveAd)},
                                                             {"revive_gem", Str(it.reviveGem)},
                                                             {"revive_cant", Str(it.reviveCant)},
                                                             {"starttimelocal", it.startTimeLocal.ToString()},
                                                             {"endtimelocal", it.endTimeLocal.ToString()},
                                                             {"starttime", it.startTime.ToString()},
                                                             {"endtime", it.endTime.ToString()},
                                                             {"ver", it.ver}});
    Log::Info("ReportLevelIfHave: " + url);
    Log::Info("BookingController.ReportLevelIfHave " + Str(it.id));
    const int epoch = AccountEpoch();
    const WebResult r = co_await ServerApi::Get(url, gameObject());
    if (r.status == 401) AccountUnknown(sentUid, epoch);
    int32_t next = Doubled(_syncCdMsDelayLevels);
    if (r.transportError) {
        Log::Warning("BookingController.ReportLevelIfHave Web Error: " + r.error);
    } else {
        Log::Info("BookingController.ReportLevelIfHave Received: " + ServerApi::ForLog(r.body));
        if (const std::optional<int64_t> serverId = IdInServer(r.body)) {
            DataLevelsTry& tries = DataLevelsTry::getInstance();
            // If the id cannot be stored, the row stays unmarked and the doubled delay stands.
            if (tries.UpdateServerId(it.id, *serverId)) {
                tries.DeleteUploaded();
                next = LEVEL_SUCCESS_DELAY_MS;
            }
        } else {
            Log::Error("BookingController.ReportLevelIfHave Error: no id_in_server");
        }
    }
    _syncCdMsDelayLevels = _syncCdMsLevels = next;
    _syncingLevels = false;
}

}  // namespace swish
