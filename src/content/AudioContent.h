#pragma once

namespace swish {

class SoundController;
class BSKSoundController;
class BSKBmgController;

// Fills the audio players' clip sets from the generated sounds ("Sounds/...").
class AudioContent {
public:
    static void Fill(SoundController& s);
    static void Fill(BSKSoundController& s);
    static void Fill(BSKBmgController& m);
};

}  // namespace swish
