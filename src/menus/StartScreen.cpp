#include "menus/StartScreen.h"

#include "config/BSKGameConfig.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/ui/Text.h"

namespace swish {

void StartScreen::Start() { StartRoutine(Poll()); }

Routine StartScreen::Poll() {
    if (text) text->SetText("Loading ...");
    while (true) {
        co_await WaitRealtime(kPollSeconds);
        if (BSKGameConfig::IsLoaded()) {
            LogLine() << "StartScreen.Poll load " << levelName;
            SceneManager::LoadAsync(levelName);
            co_return;
        }
    }
}

}  // namespace swish
