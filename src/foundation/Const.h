#pragma once
#include <string>
#include <vector>

namespace swish {

// Global constants, the single-mode list and the preference-key names.
class Const {
public:
    static constexpr const char* SCENE_HOME = "GameLevel";
    static constexpr const char* SCENE_LEVEL = "GameLevel";
    static constexpr const char* TAG_MACHINE = "machine";
    static constexpr const char* TAG_BASKET = "basket";
    static constexpr const char* TAG_RING = "ring";
    static constexpr const char* TAG_NET = "net";
    static constexpr int LAYER_MASK_BALL = 8;  // the balls' layer number
    static constexpr int ITEM_ID_BOOSTER_BALL = 1;
    static constexpr int ITEM_ID_BOOSTER_TIME = 2;

    // Preference keys; a "prefix" key is followed by a decimal id (Key()).
    static constexpr const char* PREF_BOOSTER_CHECK = "booster_check_";  // + item id, int 0
    static constexpr const char* PREF_SOUND_VOL = "sound_vol";            // float 1
    static constexpr const char* PREF_MUSIC_VOL = "music_vol";            // float 1
    static constexpr const char* PREF_VOICE_VOL = "voice_vol";
    static constexpr const char* PREF_MAIN_SHOP_TYPE = "main_shop_type";  // int DressType
    static constexpr const char* PREF_LUCKY_NOTI_TIME = "lucky_noti_time";  // date-time text
    static constexpr const char* PREF_LUCKY_NOTI_TIME_DEFAULT = "2000-01-01";
    static constexpr const char* PREF_SINGLE_DISPLAY_STAR_PRE = "single_display_star_";  // + mode code
    static constexpr const char* PREF_UPDATE_HINT_TIME = "update_hint_time";
    static constexpr const char* PREF_POLE_DECOR = "pole_decor";
    static constexpr const char* PREF_POLE_DECAL_IDX = "pole_decal_idx";
    static constexpr const char* PREF_SINGLE_SCROLL_POS = "single_scroll_pos";
    static constexpr const char* PREF_LEVEL_REWARD_CLAIM = "level_reward_claim";
    static constexpr const char* PREF_VS_MODE = "vs_mode";
    static constexpr const char* PREF_VS_LEVEL = "vs_level";
    static constexpr const char* PREF_VS_PAGE = "vs_page_";
    static constexpr const char* PREF_LAST_VERSION = "last_version";
    // Keys the game has always used without a constant of their own.
    static constexpr const char* PREF_LAST_UI = "last_ui";        // 10 level list, 13 mini-game list
    static constexpr const char* PREF_AUDIO = "Audio";            // 1 on, 0 off
    static constexpr const char* PREF_MUSIC = "Music";            // 1 on, 0 off
    static constexpr const char* PREF_BALL_USING = "Ball_Using";  // ball id, 1
    static constexpr const char* PREF_BALL_OWNED = "Ball_";       // + ball id, > 0 owned

    // prefix followed by the decimal id: Key(PREF_BOOSTER_CHECK, 2) is "booster_check_2".
    static std::string Key(const char* prefix, int id) { return prefix + std::to_string(id); }

    // The single score modes as level codes: 9901, then 9902.
    static const std::vector<int>& SingleModes();
    // "Sprites/ui/" followed by the mode code.
    static std::string vsModeIconPath(int mode) { return "Sprites/ui/" + std::to_string(mode); }
};

}  // namespace swish
