/*
 * Builds the profile panel: avatar and name at the top, the avatar picker and the name editor
 * sharing the middle, two volume bars and a row of buttons at the bottom. Build hands the nodes to
 * PanelSettings, and the buttons call its methods, so which part shows is decided there. The
 * picker's cells are made on demand through a function stored in the panel. The volume bars are
 * driven by their own components, which need only their slider. The layer is inactive from the
 * start, so the components wake when it is first shown.
 */
#include "content/PanelSettingsView.h"

#include <memory>
#include <string>

#include "content/SharedPanels.h"
#include "content/UIKit.h"
#include "content/UIPalette.h"
#include "data/DataPlayer.h"
#include "menus/AvatarGridItem.h"
#include "menus/NickName.h"
#include "menus/PanelSettings.h"
#include "menus/SettingMusic.h"
#include "menus/SettingSound.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"

namespace swish {

namespace {

using namespace palette;

const Color kWarnRed{1, 0.45f, 0.4f, 1};


Text* Title(GameObject* parent, const std::string& text, float y) {
    return UIKit::Label(parent, {.name = "title", .size = {820, 120}, .pos = {0, y}, .fontSize = 84, .text = text,
                                 .color = kGold, .bold = true});
}

// Builds a slider by hand: the track carries the Slider, and the fill and the handle are children
// that it moves. The caption stands beside the track as a sibling under its own name, so the
// returned slider's object is the track alone.
Slider* VolumeBar(GameObject* parent, const std::string& name, const std::string& caption, float y) {
    UIKit::Label(parent, {.name = name + "Caption", .size = {260, 70}, .pos = {-290, y}, .fontSize = 46,
                          .text = caption, .color = kSoft, .align = TextAnchor::MiddleLeft, .bold = true});
    Image* track = UIKit::Panel(name, parent, {480, 56}, kInset, {150, y});
    auto* s = track->gameObject()->AddComponent<Slider>();
    auto* fill = RectTransform::Create("fill", track->gameObject());
    // Leaves a rim of 6 units of the track visible around the fill.
    fill->Stretch({6, 6}, {-6, -6});
    Image* f = fill->gameObject()->AddComponent<Image>();
    f->sprite = UIKit::kRounded;
    f->type = Image::Type::Sliced;
    f->color = kGreen;
    // Fill and knob take no presses of their own, so a press on either goes to the track, where
    // the Slider is.
    f->raycastTarget = false;
    s->fillRect = fill;
    // A knob to drag, spanning the track's length.
    auto* area = RectTransform::Create("handleArea", track->gameObject());
    // Shortens the knob's path by 30 at each end, which leaves 420 of the track's 480. At an end
    // the 76 wide knob then reaches only 8 past the track.
    area->Stretch({30, 0}, {-30, 0});
    auto* knob = RectTransform::Create("handle", area->gameObject());
    // Anchored at the right end, the full position, until the slider places it. It is 76 high on a
    // 56 high track, so it stands out by 10 above and below.
    knob->Set({1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {76, 76}, {0, 0});
    Image* k = knob->gameObject()->AddComponent<Image>();
    k->sprite = UIKit::kRounded;
    k->type = Image::Type::Sliced;
    k->color = Color::white();
    k->raycastTarget = false;
    s->handleRect = knob;
    return s;
}

// One avatar of the picker: the frame marks the one in use; pressing
// another makes it the player's.
GameObject* AvatarItem(GameObject* parent, int id, int index) {
    // Cells fill from left to right, then downwards. Index 5 gives column 1 and row 1, so x is
    // -270 + 180 = -90 and y is 255 - 170 = 85. The sixteenth, index 15, lands at 270, -255; a
    // fifth row would fall outside the grid.
    const int col = index % 4, row = index / 4;
    Vector2 pos{-270.0f + col * 180.0f, 255.0f - row * 170.0f};
    // The holder draws nothing and takes the press.
    Image* frame = UIKit::Panel("avatar_" + std::to_string(id), parent, {166, 166}, Color{1, 1, 1, 0.001f}, pos);
    GameObject* holder = frame->gameObject();
    // The gold square is 166 wide and the inner panel over it 150, so what shows of it is a frame
    // 8 units thick.
    Image* select = UIKit::Panel("selectImage", holder, {166, 166}, kGold);
    select->raycastTarget = false;
    Image* bg = UIKit::Panel("bg", holder, {150, 150}, kInset);
    bg->raycastTarget = false;
    auto* item = holder->AddComponent<AvatarGridItem>();
    item->selectImage = select;
    item->imageIcon = UIKit::Icon("imageIcon", holder, "Sprites/avatars/1", 126, {});
    // The press handler checks this first, because the cell may be destroyed while the handler
    // still exists.
    Ref<AvatarGridItem> ref(item);
    holder->AddComponent<Button>()->onClick.AddListener([ref] {
        if (AvatarGridItem* a = ref.get()) a->Use();
    });
    // Comes after both images are assigned, so the item has them when it learns its id.
    item->initGrid(id);
    return holder;
}

}  // namespace

PanelSettingsView::Made PanelSettingsView::Build(GameObject* canvas, const Extras& extras) {
    Made out;
    if (!canvas) canvas = SharedPanels::MakeCanvas();
    GameObject* layer = UIKit::Layer("PanelSettings", canvas);
    // Done before PanelSettings is added, so that it does not start up while its fields are still
    // unset.
    layer->SetActive(false);
    out.root = layer;
    GameObject* b = UIKit::PopBox(layer, {960, 1560});
    Title(b, "PROFILE", 690);

    // Avatar and name.
    UIKit::Panel("frame", b, {230, 230}, kInset, {-300, 490});
    out.imageProfile = UIKit::Icon("imageProfile", b, "Sprites/avatars/1", 200, {-300, 490});
    auto* p = layer->AddComponent<PanelSettings>();
    out.panel = p;
    p->imageProfile = out.imageProfile;

    // The name and its buttons, hidden while the name is edited.
    GameObject* nameNode = UIKit::Node("nicknameNode", b, {560, 240}, {140, 470})->gameObject();
    out.nameText = UIKit::Label(nameNode, {.name = "name", .size = {400, 90}, .pos = {-70, 50}, .fontSize = 56,
                                           .align = TextAnchor::MiddleLeft, .bold = true});
    out.nameText->gameObject()->AddComponent<NickName>();
    UIKit::MakeButton(nameNode, {.name = "edit", .pos = {210, 50}, .size = {130, 90}, .caption = "EDIT", .color = kBlue,
                                 .onClick =
                                     [p] {
                                         // The field starts from the name in use.
                                         p->ChangeAvatar(DataPlayer::getInstance().Avatar());
                                         p->TouchChangeNickname();
                                     },
                                 .fontSize = 36, .captionInset = 10});
    UIKit::MakeButton(nameNode, {.name = "changeAvatar", .pos = {0, -50}, .size = {360, 90}, .caption = "AVATAR",
                                 .color = kGrey, .onClick = [p] { p->TouchChangeAvatar(); }, .fontSize = 40});
    p->nicknameNode = nameNode;

    // The 16 avatars, four by four.
    GameObject* avatars = UIKit::Panel("avatarsNode", b, {800, 720}, kInset, {0, 0})->gameObject();
    // Smaller than its panel by 20 on each side; the cells' positions count from its centre.
    GameObject* grid = UIKit::Node("avatarsScrollView", avatars, {760, 680}, {})->gameObject();
    out.avatarsNode = avatars;
    out.avatarsScrollView = grid;
    p->avatarsNode = avatars;
    p->avatarsScrollView = grid;
    // The counter is shared because copies of a std::function copy what it captured; a plain int
    // would be counted separately in each copy.
    auto count = std::make_shared<int>(0);
    p->avatarItem = [count](GameObject* parent, int id) {
        // An empty grid means a new filling, so numbering starts again at the top left. While old
        // cells are still children the count goes on, so the grid has to be emptied before it is
        // refilled.
        if (parent->childCount() == 0) *count = 0;
        return AvatarItem(parent, id, (*count)++);
    };

    // The name editor, over the avatar grid while open.
    GameObject* edit = UIKit::Node("editNicknameNode", b, {860, 560}, {0, 120})->gameObject();
    Image* field = UIKit::Panel("inputNickname", edit, {760, 120}, kInset, {0, 180});
    auto* input = field->gameObject()->AddComponent<InputField>();
    // Typing stops at the panel's own maximum. The rules text below spells its numbers out by hand
    // and does not follow this constant.
    input->characterLimit = static_cast<int>(PanelSettings::kNicknameMax);
    input->textComponent = UIKit::Label(field->gameObject(), {.name = "text", .size = {700, 100}, .fontSize = 54,
                                                              .align = TextAnchor::MiddleLeft});
    out.inputNickname = input;
    p->inputNickname = input;
    // Both messages are handed over as labels, so the panel can change or hide each one
    // separately.
    p->nicknameRules = UIKit::Label(edit, {.name = "rules", .size = {780, 150}, .pos = {0, 30}, .fontSize = 34,
                                           .text = "3 to 16 letters, digits, _ or -\nsingle spaces inside",
                                           .color = kSoft});
    p->nicknameInvalid = UIKit::Label(edit, {.name = "invalid", .size = {780, 70}, .pos = {0, -70}, .fontSize = 38,
                                             .text = "This name is not allowed", .color = kWarnRed, .bold = true});
    UIKit::MakeButton(edit, {.name = "ok", .pos = {170, -190}, .size = {300, 120}, .caption = "OK", .color = kGreen,
                             .onClick = [p] { p->ConfirmChangeNickname(); }});
    UIKit::MakeButton(edit, {.name = "cancel", .pos = {-170, -190}, .size = {300, 120}, .caption = "CANCEL",
                             .color = kGrey, .onClick = [p] { p->CancelChangeNickname(); }});
    out.editNicknameNode = edit;
    p->editNicknameNode = edit;

    // Volumes.
    out.musicSlider = VolumeBar(b, "music", "MUSIC", -450);
    // The slider is set right after the component is added; this works because the inactive layer
    // keeps the component from waking in between.
    out.musicSlider->gameObject()->AddComponent<SettingMusic>()->slider = out.musicSlider;
    out.soundSlider = VolumeBar(b, "sound", "SOUND", -560);
    out.soundSlider->gameObject()->AddComponent<SettingSound>()->slider = out.soundSlider;

    // The bottom row: rating the game and the publisher's page beside the close, when given.
    const bool extra = extras.rate || extras.moreGames;
    out.closeButton = UIKit::MakeButton(b, {.name = "close", .pos = {0, -690}, .size = {extra ? 280.0f : 420.0f, 120},
                                            .caption = "CLOSE", .color = kGold, .onClick = [p] { p->Close(); }})
                          ->gameObject();
    // An empty function means no button at all. The close button stays in the middle either way,
    // so with a single extra the other side remains blank.
    if (extras.rate)
        UIKit::MakeButton(b, {.name = "btnRate", .pos = {-300, -690}, .size = {280, 120}, .caption = "Rate Us",
                              .color = kGreen, .onClick = extras.rate, .fontSize = 42, .captionInset = 20});
    if (extras.moreGames)
        UIKit::MakeButton(b, {.name = "btnMoreGames", .pos = {300, -690}, .size = {280, 120}, .caption = "More Games",
                              .color = kBlue, .onClick = extras.moreGames, .fontSize = 36, .captionInset = 12});
    return out;
}

}  // namespace swish
