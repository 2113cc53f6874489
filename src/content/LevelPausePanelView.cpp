/*
 * Builds the hidden pause panel: a layer with a box that holds the title, the continue and
 * end-stage buttons and the music and sound switches. The two buttons run the actions passed in,
 * while the switches work through a manager on the canvas, which has to be found or added before
 * they are made.
 */
#include "content/LevelPausePanelView.h"

#include <string>

#include "content/AudioSwitches.h"
#include "content/UIKit.h"
#include "content/UIPalette.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "scenes/BSKUIManager.h"

namespace swish {

namespace {

using namespace palette;

GameObject* ButtonObject(GameObject* parent, const UIKit::ButtonDef& def) { return UIKit::MakeButton(parent, def)->gameObject(); }

}  // namespace

LevelPausePanelView::Made LevelPausePanelView::Build(GameObject* canvas, const Actions& a) {
    Made out;
    GameObject* layer = UIKit::HiddenLayer("LevelPausePanel", canvas, true);
    out.root = layer;
    // The sound switches act through the scene's button handlers.
    BSKUIManager* mgr = canvas->GetComponent<BSKUIManager>();
    // Reusing a manager that already sits on the canvas keeps a second one from being added beside
    // it.
    if (!mgr) mgr = canvas->AddComponent<BSKUIManager>();
    Ref<BSKUIManager> mgrRef = mgr;
    GameObject* b = UIKit::PopBox(layer, {800, 820});
    UIKit::PanelTitle(b, "title", "PAUSED", 300, Color::white(), 84);
    out.continueButton = ButtonObject(b, {.name = "continueButton",
                                    .pos = {0, 120},
                                    .size = {520, 130},
                                    .caption = "CONTINUE",
                                    .color = kGreen,
                                    .onClick = a.pauseContinue,
                                    .icon = "Sprites/ui/icon_play"});
    // Continue covers y 55 to 185 and this button -115 to 15, so 40 units part the two and the
    // switches, centred at -240, stay clear below.
    out.quitButton = ButtonObject(b, {.name = "quitButton",
                                .pos = {0, -50},
                                .size = {520, 130},
                                .caption = "END STAGE",
                                .color = kRed,
                                .onClick = a.pauseQuit,
                                .icon = "Sprites/ui/icon_close"});
    // Music and sound switches: grey while off.
    AudioSwitches::Make(b, {0, -240}, mgrRef);
    return out;
}

}  // namespace swish
