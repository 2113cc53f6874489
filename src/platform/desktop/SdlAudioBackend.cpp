/*
 * Plays voices on the channels of SDL_mixer. The device is opened either directly or on a worker
 * thread; state_ carries the outcome across, and Poll joins the worker and sets up the channel
 * table. StartVoice takes a decoded or resampled chunk from the cache, plays it on a free channel
 * and writes a new voice id into the table. The other calls look the channel up by that id, so a
 * voice whose channel has gone to a later one is no longer found.
 */
#include "platform/desktop/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/engine/Log.h"

namespace swish {

namespace {
constexpr int kChannels = 32;

// ALSA prints its own complaints (no sound card, unknown PCM) straight to
// stderr, a screenful on a machine without sound. They go to the log file;
// Open's one warning says what matters.
void AlsaToLog(const char* file, int line, const char* function, int err, const char* fmt, ...) {
    char text[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    LogLine() << "ALSA " << (function ? function : "") << ": " << text;
}

void RouteAlsaMessages() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    static bool done = false;
    if (done) return;
    done = true;
    // The library SDL loads itself; kept loaded, so the handler stays set.
    void* lib = dlopen("libasound.so.2", RTLD_LAZY | RTLD_GLOBAL);
    if (!lib) return;
    if (auto set = reinterpret_cast<SetHandler>(dlsym(lib, "snd_lib_error_set_handler"))) set(&AlsaToLog);
}
}  // namespace

SdlAudioBackend::~SdlAudioBackend() {
    WaitForOpener();  // a device found meanwhile is closed below
    Poll();
    if (!open_) return;
    // Playback stops first, since the channels read from the chunks that are freed next.
    Mix_HaltChannel(-1);
    // Resampled chunks were quick-loaded: freeing them leaves pitched_ to us.
    for (auto& [k, c] : chunks_) Mix_FreeChunk(c);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioBackend::OpenDevice(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("SdlAudioBackend.Open ") + SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = std::string("SdlAudioBackend.Open ") + Mix_GetError();
        // Undoes the SDL_InitSubSystem above, so that a failed opening leaves no audio subsystem
        // reference behind.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    return true;
}

bool SdlAudioBackend::Open() {
    // A second call opens nothing: it reports the current state, which is false while a worker is
    // still opening the device.
    if (state_ != State::Closed) return Poll() == State::Open;
    RouteAlsaMessages();
    bool ok = OpenDevice(error_);
    state_ = ok ? State::Open : State::Failed;
    return Poll() == State::Open;
}

void SdlAudioBackend::OpenInBackground() {
    if (state_ != State::Closed) return;
    RouteAlsaMessages();  // before the worker: ALSA may talk as soon as it starts
    state_ = State::Opening;
    opener_ = std::thread([this] {
        bool ok = OpenDevice(openerError_);
        SDL_TLSCleanup();  // SDL frees what it kept for this thread only on its own threads
        // The release store pairs with the acquire load in Poll: a thread that sees the final
        // state also sees the openerError_ written before it.
        state_.store(ok ? State::Open : State::Failed, std::memory_order_release);
    });
}

SdlAudioBackend::State SdlAudioBackend::Poll() {
    State s = state_.load(std::memory_order_acquire);
    // Returning here keeps a per-frame caller from blocking in the join below until the device is
    // found.
    if (s == State::Opening) return s;
    if (opener_.joinable()) {
        opener_.join();
        if (s == State::Failed) error_ = openerError_;
    }
    // Done once only, since filling the table again would forget which voices own the channels.
    if (s == State::Open && !open_) {
        owner_.assign(kChannels, 0);
        open_ = true;
    }
    return s;
}

bool SdlAudioBackend::ready() { return open_ || Poll() == State::Open; }

Mix_Chunk* SdlAudioBackend::Chunk(const std::string& path, float pitch) {
    // Pitch is rounded to fiftieths, with 50 as normal speed: 1.1 and 1.101 both give 55 and share
    // a chunk. The clamp limits the steps to 13 through 200.
    int step = static_cast<int>(std::lround(std::clamp(pitch, 0.25f, 4.0f) * 50));
    auto key = std::make_pair(path, step);
    auto it = chunks_.find(key);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* base = nullptr;
    // The chunk at normal speed is the source for the other pitches and is cached too, so a file
    // that has loaded is not read again.
    auto bit = chunks_.find(std::make_pair(path, 50));
    if (bit != chunks_.end()) {
        base = bit->second;
    } else {
        base = Mix_LoadWAV(path.c_str());
        if (!base) {
            LogLine(Log::Level::Warning) << "SdlAudioBackend.Load cannot read " << path << ": " << Mix_GetError();
            return nullptr;
        }
        chunks_[std::make_pair(path, 50)] = base;
    }
    if (step == 50) return base;
    // Resample: the device format is 16-bit stereo; read frames at 'pitch' speed.
    float p = step / 50.0f;
    const int16_t* src = reinterpret_cast<const int16_t*>(base->abuf);
    // A frame is 4 bytes, two channels of 16 bits. At pitch 2, 1000 frames become 500; at 0.5 they
    // become 2000.
    size_t frames = base->alen / 4;
    size_t outFrames = static_cast<size_t>(frames / p);
    std::vector<unsigned char> mem(outFrames * 4);
    int16_t* dst = reinterpret_cast<int16_t*>(mem.data());
    for (size_t i = 0; i < outFrames; ++i) {
        // Each output frame blends two neighbours: at pitch 1.5, output frame 1 lies at 1.5 and
        // takes half each of source frames 1 and 2. The last source frame has no successor and is
        // blended with itself.
        double pos = i * p;
        size_t i0 = static_cast<size_t>(pos);
        double f = pos - i0;
        size_t i1 = i0 + 1 < frames ? i0 + 1 : i0;
        for (int ch = 0; ch < 2; ++ch)
            dst[i * 2 + ch] = static_cast<int16_t>(src[i0 * 2 + ch] * (1 - f) + src[i1 * 2 + ch] * f);
    }
    // Mix_QuickLoad_RAW does not copy the samples, so they must live as long as the chunk. Moving
    // a vector keeps its buffer in place, also when pitched_ grows.
    pitched_.push_back(std::move(mem));
    Mix_Chunk* c = Mix_QuickLoad_RAW(pitched_.back().data(), static_cast<Uint32>(pitched_.back().size()));
    if (c) chunks_[key] = c;
    return c;
}

int SdlAudioBackend::StartVoice(const AudioClip& clip, float volume, float pitch, bool loop) {
    if (!ready() || clip.path.empty()) return 0;  // no device yet: the sound is dropped
    Mix_Chunk* c = Chunk(clip.path, pitch);
    if (!c) return 0;
    int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) return 0;  // every channel busy: the sound is dropped
    // Ids start at 1, which leaves 0 free to mean that no voice was started.
    int voice = ++next_;
    owner_[ch] = voice;
    volumes_[voice] = volume;
    // The product is clamped before scaling: volume 0.5 under a master of 0.5 gives 0.25, which is
    // 32 of the mixer's 128.
    Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(volume * masterVolume(), 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    return voice;
}

int SdlAudioBackend::ChannelOf(int voice) const {
    // Channels without an owner hold 0, so voice 0 would otherwise match one of them.
    if (voice <= 0) return -1;
    for (int ch = 0; ch < static_cast<int>(owner_.size()); ++ch)
        if (owner_[ch] == voice) return ch;
    return -1;
}

void SdlAudioBackend::Stop(int voice) {
    int ch = ChannelOf(voice);
    if (ch >= 0) {
        Mix_HaltChannel(ch);
        owner_[ch] = 0;
    }
    volumes_.erase(voice);
}

void SdlAudioBackend::Pause(int voice) {
    if (int ch = ChannelOf(voice); ch >= 0) Mix_Pause(ch);
}

void SdlAudioBackend::Resume(int voice) {
    if (int ch = ChannelOf(voice); ch >= 0) Mix_Resume(ch);
}

void SdlAudioBackend::SetVolume(int voice, float volume) {
    volumes_[voice] = volume;
    if (int ch = ChannelOf(voice); ch >= 0)
        Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(volume * masterVolume(), 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

// Does nothing, because the pitch is already part of the samples the voice is playing.
void SdlAudioBackend::SetPitch(int voice, float pitch) {}

bool SdlAudioBackend::IsVoicePlaying(int voice) const {
    int ch = ChannelOf(voice);
    // A paused voice still counts as playing.
    return ch >= 0 && (Mix_Playing(ch) || Mix_Paused(ch));
}

int SdlAudioBackend::channelsInUse() const { return open_ ? Mix_Playing(-1) : 0; }

}  // namespace swish
