#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

class GameObject;
class Text;

// A newer version of the game is out. Forced, it has no close button and
// is left only through the store.
class PanelUpdate : public Component {
public:
    Ref<Text> text;
    Ref<GameObject> buttonClose;

    // Opens the panel at start-up when the server reports a newer version
    // than this build, forced when the server says so. True when opened.
    static bool ShowIfNeeded(GameObject* panel, const std::string& currentVersion);
    // a newer than b, by dotted numeric parts ("1.10" > "1.9").
    static bool IsNewer(const std::string& a, const std::string& b);

    void OnEnable() override;
    void GoToUpdate();
    void Close();
    void SetForced();
    bool isForced() const;
};

}  // namespace swish
