#pragma once
#include "platform/engine/SaveLockGate.h"

namespace swish {

// pre.js asks the browser's Web Locks for the save before the game starts
// (navigator.locks, ifAvailable) and holds it as long as the tab lives; a
// tab that did not get it is refused its save, as a second desktop game is.
class WebLockGate : public SaveLockGate {
public:
    bool SaveAvailable() override;
};

}  // namespace swish
