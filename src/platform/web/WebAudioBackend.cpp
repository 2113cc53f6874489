/*
 * Forwards voice operations to the page's audio script. StartVoice hands out a number for each
 * voice, and the other calls pass it back to name that voice.
 */
#include "platform/web/WebAudioBackend.h"

#include <emscripten.h>

namespace swish {

int WebAudioBackend::StartVoice(const AudioClip& clip, float volume, float pitch, bool loop) {
    // Nothing starts without a path; the 0 returned cannot be mistaken for the first voice, which
    // gets 1.
    if (clip.path.empty()) return 0;
    const int id = ++next_;
    EM_ASM({ Module.swishAudio.start($0, UTF8ToString($1), $2, $3, !!$4); }, id, clip.path.c_str(),
           volume * masterVolume(), pitch, loop ? 1 : 0);
    return id;
}

void WebAudioBackend::Stop(int voice) { EM_ASM({ Module.swishAudio.stop($0); }, voice); }
void WebAudioBackend::Pause(int voice) { EM_ASM({ Module.swishAudio.pause($0); }, voice); }
void WebAudioBackend::Resume(int voice) { EM_ASM({ Module.swishAudio.resume($0); }, voice); }

void WebAudioBackend::SetVolume(int voice, float volume) {
    // The script receives the product: 0.5 under a master volume of 0.8 is sent as 0.4.
    EM_ASM({ Module.swishAudio.volume($0, $1); }, voice, volume * masterVolume());
}

void WebAudioBackend::SetPitch(int voice, float pitch) { EM_ASM({ Module.swishAudio.pitch($0, $1); }, voice, pitch); }

bool WebAudioBackend::IsVoicePlaying(int voice) const {
    return EM_ASM_INT({ return Module.swishAudio.playing($0) ? 1 : 0; }, voice) != 0;
}

}  // namespace swish
