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
        // Broken data never finishes loading: say so instead of loading for
        // ever (the process then quits with an error code).
        if (BSKGameConfig::HasDataError()) {
            if (text) text->SetText(std::string(BSKGameConfig::DATA_ERROR_TITLE) + "\n" + BSKGameConfig::DataError());
            co_return;
        }
        if (BSKGameConfig::IsLoaded()) {
            LogLine() << "StartScreen.Poll load " << levelName;
            SceneManager::LoadAsync(levelName);
            co_return;
        }
    }
}

}  // namespace swish
