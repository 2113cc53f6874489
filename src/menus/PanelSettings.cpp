/*
 * Builds and runs the profile card. Start fills the avatar picker and hides the name editor, while
 * OnEnable and OnDisable bracket the time in which the card hears of avatar choices. A typed name
 * passes through TrimNickname and IsValidNickname into DataPlayer and is then announced through
 * NotificationCenter. Both kinds of change meet in changedProfile, which Close reads to decide on
 * a snapshot.
 */
#include "menus/PanelSettings.h"

#include <regex>

#include "config/BSKGameConfig.h"
#include "data/DataPlayer.h"
#include "foundation/CommonUtil.h"
#include "foundation/GenericDictionary.h"
#include "foundation/NotificationCenter.h"
#include "online/ProfileController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Show.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Text.h"

namespace swish {

// Keeps everything from the first to the last non-blank byte: for "  Al B " a is 2 and b is 5, so
// four bytes remain, "Al B". Inner blanks stay.
std::string PanelSettings::TrimNickname(const std::string& s) {
    const char* ws = " \t\r\n\f\v";
    size_t a = s.find_first_not_of(ws);
    // All blank or empty: substr would throw on npos, and the empty result fails the length test
    // of IsValidNickname.
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(ws);
    return s.substr(a, b - a + 1);
}

bool PanelSettings::IsValidNickname(const std::string& n) {
    // Every allowed character is one byte, so bytes count characters here.
    if (n.size() < 3 || n.size() > kNicknameMax) return false;
    // The outer two classes leave out the space, so a name cannot start or end with one. Being
    // static, the pattern is compiled once, not on every confirm.
    static const std::regex rule("^[a-zA-Z0-9_\\-][a-zA-Z0-9_\\- ]*[a-zA-Z0-9_\\-]$");
    return std::regex_match(n, rule);
}

void PanelSettings::Start() {
    if (avatarsScrollView) {
        CommonUtil::removeAllChildren(avatarsScrollView.get());
        if (avatarItem) {
            for (const auto& [id, cfg] : BSKGameConfig::AvatarsCfg()) {
                (void)cfg;
                if (GameObject* o = avatarItem(avatarsScrollView.get(), id)) {
                    o->transform.localScale = Vector3::one();
                    o->transform.localPosition.z = 0;
                }
            }
        }
    }
    const int avatar = DataPlayer::getInstance().Avatar();
    if (BSKGameConfig::GetAvatarCfg(avatar) && imageProfile) CommonUtil::ChangeAvatarSprite(imageProfile.get(), avatar);
    Show(editNicknameNode.get(), false);
    Show(nicknameInvalid.get(), false);
    Show(nicknameRules.get(), false);
}

void PanelSettings::OnEnable() {
    changedProfile = false;
    NotificationCenter::getInstance().Register(NotificationCenter::AVATAR_USE,
                                               DelegateNoti(this, &PanelSettings::OnAvatarUse));
}

void PanelSettings::OnDisable() {
    NotificationCenter::getInstance().UnRegister(NotificationCenter::AVATAR_USE,
                                                 DelegateNoti(this, &PanelSettings::OnAvatarUse));
}

void PanelSettings::OnAvatarUse(DelegateNoti::Param p) {
    // Set before the payload is looked at, so a notification without an id still leads to a
    // snapshot on Close.
    changedProfile = true;
    if (!p || !p->ContainKeys("id")) return;
    const int id = p->GetValueInt("id");
    if (BSKGameConfig::GetAvatarCfg(id) && imageProfile) CommonUtil::ChangeAvatarSprite(imageProfile.get(), id);
}

void PanelSettings::TouchChangeAvatar() {
    if (avatarsNode) avatarsNode->SetActive(!avatarsNode->activeSelf());
}

void PanelSettings::ChangeAvatar(int) {
    if (inputNickname) inputNickname->SetTextWithoutNotify(DataPlayer::getInstance().Uname());
}

void PanelSettings::TouchChangeNickname() {
    Show(avatarsNode.get(), false);
    Show(nicknameNode.get(), false);
    Show(nicknameRules.get(), true);
    Show(editNicknameNode.get(), true);
}

bool PanelSettings::ConfirmChangeNickname() {
    const std::string name = TrimNickname(inputNickname ? inputNickname->text() : std::string());
    // The order matters: DataPlayer is offered the name only after it has passed the rule. A
    // refusal by either one shows the same message and leaves the editor open for another try.
    if (!IsValidNickname(name) || !DataPlayer::getInstance().Uname(name)) {
        Show(nicknameInvalid.get(), true);
        return false;
    }
    changedProfile = true;
    // Sent after DataPlayer has accepted the name, so listeners that read it back there find the
    // new one.
    NotificationCenter::getInstance().Notify(NotificationCenter::CHANGE_NICKNAME);
    EndEditNickname();
    return true;
}

// Shared by a successful confirm and by cancel, so it stores nothing itself.
void PanelSettings::EndEditNickname() {
    Show(nicknameNode.get(), true);
    Show(nicknameInvalid.get(), false);
    Show(editNicknameNode.get(), false);
    Show(avatarsNode.get(), true);
}

void PanelSettings::Close() {
    // Tested before it is cleared below, so closing again without a new change sends nothing.
    if (changedProfile)
        if (ProfileController* p = ProfileController::instance.get()) p->DoSnapshot();
    changedProfile = false;
    gameObject()->SetActive(false);
}

}  // namespace swish
