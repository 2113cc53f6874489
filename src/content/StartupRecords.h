#pragma once
#include "platform/engine/Component.h"

namespace swish {

// Loads the save records in the frame in which it first sees the catalogue
// loaded, once per run, so that a scene loaded by the start screen (one
// frame later at the earliest) finds them loaded.
class StartupRecords : public Component {
public:
    static bool loaded;
    void Update() override;
};

}  // namespace swish
