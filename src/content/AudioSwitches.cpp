/*
 * Builds the music and sound buttons in one loop, differing only in name, icon, offset and the
 * setting they drive. Each press reads the current setting, sends the opposite volume to the
 * manager and repaints the button from the setting.
 */
#include "content/AudioSwitches.h"

#include "config/BSKGameConfig.h"
#include "content/UIKit.h"
#include "content/UIPalette.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "scenes/BSKUIManager.h"

namespace swish {

void AudioSwitches::Make(GameObject* parent, Vector2 pos, Ref<BSKUIManager> manager) {
    struct Switch {
        const char* name;
        const char* icon;
        float dx;
        bool music;
    };
    for (Switch s : {Switch{"musicButton", "Sprites/ui/icon_music", -110, true},
                     Switch{"soundButton", "Sprites/ui/icon_sound", 110, false}}) {
        // With centres 220 apart and buttons 150 wide, a gap of 70 is left around pos.x.
        Image* bg = UIKit::Panel(s.name, parent, {150, 150}, palette::kGrey, {pos.x + s.dx, pos.y});
        Ref<Image> look = bg;
        bool music = s.music;
        // Reads the setting afresh instead of keeping its own state. It runs only at creation and
        // after this button's press, so a change made elsewhere does not recolour it.
        auto paint = [look, music] {
            bool on = music ? BSKGameConfig::IsBMGOn() : BSKGameConfig::IsAudioOn();
            if (Image* i = look.get()) i->color = on ? palette::kBlue : palette::kGrey;
        };
        auto* b = bg->gameObject()->AddComponent<Button>();
        b->onClick.AddListener([manager, music, paint] {
            BSKUIManager* m = manager.get();
            // Without a manager the setting cannot change, so the colour stays too.
            if (!m) return;
            bool on = music ? BSKGameConfig::IsBMGOn() : BSKGameConfig::IsAudioOn();
            if (music) m->MusicSetting(on ? 0.0f : 1.0f);
            else m->EffectSetting(on ? 0.0f : 1.0f);
            paint();
        });
        UIKit::Icon("icon", bg->gameObject(), s.icon, 96, {});
        paint();
    }
}

}  // namespace swish
