#pragma once
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Show.h"

namespace swish {

class BallsCountBlock;
class Image;
class LevelWinHint;
class PanelLevelComplete;
class PanelLevelStart;
class RingShooter;
class Text;
class TimeCdBlock;

// The level scene's objects that the level controller and its jobs show,
// hide and write to, set when the scene is made (any may be empty).
struct LevelSceneRefs {
    Ref<GameObject> homeUI, stageUI, opNode;
    std::vector<Ref<GameObject>> hideNodes;
    Ref<TimeCdBlock> timeCdBlock;
    Ref<BallsCountBlock> ballCountBlock;
    Ref<Text> ballsCountTxt;
    Ref<GameObject> scoreBlock;
    Ref<Text> scoreTxt;
    Ref<Image> scoreTargetProgress;  // filled image
    Ref<GameObject> scoreTargetComplete;
    Ref<Text> scoreTargetText;  // what the bar counts towards: "TARGET 12 POINTS"
    Ref<Text> plusScoreTxt;
    Ref<GameObject> targetsBlock;
    Ref<PanelLevelStart> startPanel;
    Ref<GameObject> targetPanel, pausePanel, revivePanel, failPanel;
    Ref<PanelLevelComplete> winPanel;
    Ref<LevelWinHint> winHint;
    Ref<GameObject> bonusHint;
    Ref<Text> levelTextMain, levelTextStart, levelText, levelTargetPanel;
    Ref<GameObject> ballsNode, siteInfoNode;
    Ref<GameObject> reviveTextBall, reviveTextTime;
    Ref<RingShooter> rShooter, dunker;

    void ShowHideNodes(bool show) const {
        for (auto& n : hideNodes) Show(n, show);
    }
    std::vector<GameObject*> HideNodeList() const {
        std::vector<GameObject*> nodes;
        for (auto& n : hideNodes) nodes.push_back(n.get());
        return nodes;
    }
};

}  // namespace swish
