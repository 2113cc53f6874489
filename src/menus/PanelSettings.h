#pragma once
#include <functional>
#include <string>

#include "foundation/DelegateNoti.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

class Image;
class InputField;
class Text;

// The profile card: the avatar and its picker, the name and its editor.
// Closing it after a change sends the profile to the server.
class PanelSettings : public Component {
public:
    // The rank rows and the server take names of at most this many characters.
    static constexpr size_t kNicknameMax = 16;

    Ref<Image> imageProfile;
    Ref<InputField> inputNickname;
    Ref<Text> nicknameInvalid, nicknameRules;
    Ref<GameObject> nicknameNode, avatarsNode, editNicknameNode, avatarsScrollView;
    // Builds one avatar item under the scroll view for an avatar id.
    std::function<GameObject*(GameObject* parent, int avatarId)> avatarItem;
    bool changedProfile = false;

    // The name with white space trimmed at both ends.
    static std::string TrimNickname(const std::string& s);
    // 3..16 of A-Z a-z 0-9 _ -, single inner spaces, none at either end.
    static bool IsValidNickname(const std::string& trimmed);

    void TouchChangeAvatar();
    void ChangeAvatar(int aId);
    void TouchChangeNickname();
    // True when the name was taken.
    bool ConfirmChangeNickname();
    void EndEditNickname();
    void CancelChangeNickname() { EndEditNickname(); }
    void Close();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAvatarUse(DelegateNoti::Param p);
};

}  // namespace swish
