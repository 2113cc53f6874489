#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

// The uploader of the money ledger and the play attempts. Its polling and
// the requests come with the online uploads; until then no scene makes one,
// so instance stays empty and a finished play is only stored locally.
class BookingController : public Component {
public:
    static Ref<BookingController> instance;

    void Awake() override;
    void OnDestroy() override;

    // Starts the upload of the next stored attempt; false when one is in
    // flight or there is nothing to send. Sends nothing yet.
    bool TryReportLevel();
};

}  // namespace swish
