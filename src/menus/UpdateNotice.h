#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

class GameObject;

// Opens the update panel once per scene when the server's login answer
// names a newer version than this build (forced when the server says so).
// The login comes in the background: it waits for it.
class UpdateNotice : public Component {
public:
    Ref<GameObject> panel;

    void Start() override;

private:
    Routine WaitForLogin();
};

}  // namespace swish
