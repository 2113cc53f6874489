/*
 * Builds the process-wide holder object with its audio players and configuration catalogue, and
 * hands the same object back on later calls to Init.
 */
#include "menus/Global.h"

#include "config/BSKGameConfig.h"
#include "menus/BSKBmgController.h"
#include "menus/BSKSoundController.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProcessState.h"
#include "platform/engine/audio/AudioSource.h"

namespace swish {

Ref<Global> Global::instance;

namespace {
ProcessStateRegistrar resetInstance([] { Global::instance.reset(); });
}

GameObject* Global::Init() {
    if (instance) return instance->gameObject();
    GameObject* holder = GameObject::Create("Global");
    DontDestroyOnLoad(holder);
    // Set before the players and the catalogue are added, so a call to Init made during their
    // setup returns this holder instead of building a second one.
    instance = holder->AddComponent<Global>();
    // Each player has an audio source of its own, so that muting effects
    // never mutes the music.
    GameObject* music = GameObject::Create("Music", holder);
    music->AddComponent<AudioSource>();
    music->AddComponent<BSKBmgController>();
    GameObject* sound = GameObject::Create("Sound", holder);
    sound->AddComponent<AudioSource>();
    sound->AddComponent<BSKSoundController>();
    holder->AddComponent<BSKGameConfig>();
    return holder;
}

void Global::Start() { Log::Info("Start"); }

void Global::DoSomeThings() { Log::Info("DoSomeThings"); }

}  // namespace swish
