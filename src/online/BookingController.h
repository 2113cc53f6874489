#pragma once
#include <cstdint>

#include "data/DataBookingItem.h"
#include "data/DataLevelTry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

// Sends the money ledger and the play attempts to the game server, one row
// at a time in ascending id, each log on its own back-off counted in game
// time: after a success the ledger waits 3 s and the attempts 1 s; a check
// that finds nothing to send, or a failed upload, doubles the wait up to
// 30 s. A row is marked with the server's id only once the server named a
// positive one, so nothing is lost; the server takes a resent row once.
// Nothing is sent before the player has a server id.
class BookingController : public Component {
public:
    static Ref<BookingController> instance;

    static constexpr int32_t MAX_DELAY_MS = 30000;
    static constexpr int32_t BOOKING_SUCCESS_DELAY_MS = 3000;
    static constexpr int32_t LEVEL_SUCCESS_DELAY_MS = 1000;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    // Starts the upload of the oldest waiting attempt: false when one is in
    // flight or there is nothing to send (the back-off then doubles). The
    // game controller calls it right after it stored a finished play.
    bool TryReportLevel();
    // The same for the ledger.
    bool TryReportBooking();

    // Ends the run (engine quit with exitCode) once every waiting row is on
    // the server, checking both logs every frame meanwhile, or after
    // maxSeconds of the machine's own clock (also headless); at once when
    // the player has not logged in during this run, since then nothing can go.
    void QuitAfterUploads(int exitCode, double maxSeconds = 10);
    // An upload in flight, or a row the server has not yet named.
    bool HasWaitingWork() const;

    int32_t levelDelayMs() const { return _syncCdMsDelayLevels; }
    int32_t bookingDelayMs() const { return _syncCdMsDelayBookings; }
    int32_t levelCountdownMs() const { return _syncCdMsLevels; }
    int32_t bookingCountdownMs() const { return _syncCdMsBookings; }
    bool syncingLevels() const { return _syncingLevels; }
    bool syncingBookings() const { return _syncingBookings; }

private:
    Routine ReportBooking(DataBookingItem item);
    Routine ReportLevel(DataLevelTry item);
    Routine QuitWhenDrained(int exitCode, double deadline);
    static double SteadySeconds();

    int32_t _syncCdMsLevels = 1000;
    int32_t _syncCdMsDelayLevels = 1000;
    int32_t _syncCdMsBookings = 500;
    int32_t _syncCdMsDelayBookings = 1000;
    bool _syncingLevels = false;
    bool _syncingBookings = false;
    bool draining_ = false;
};

}  // namespace swish
