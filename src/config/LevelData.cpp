/*
 * Turns the node of one level file into a LevelData: the object goes back to its defaults, then
 * play mode, tray balls, collectables and flags are read over them. Keys guarded by Has keep their
 * default when absent.
 */
#include "config/LevelData.h"

#include "config/ConfigNode.h"

namespace swish {

void LevelData::LoadFrom(const ConfigNode& root) {
    // Tested before the reset, so a root of the wrong shape leaves the earlier contents in place,
    // while a fault found further down leaves the object partly filled.
    root.RequireObject();
    *this = LevelData();
    if (root.Has("boss")) boss = root["boss"].AsInt();
    if (root.Has("reverse"))
        playMode = LevelConfig::LevelPlayMode::REVERSE;
    else if (root.Has("dunk"))
        playMode = LevelConfig::LevelPlayMode::DUNK;

    const ConfigNode ballsNode = root["balls"];
    for (std::size_t i = 0; i < ballsNode.size(); ++i) {
        const ConfigNode b = ballsNode[i];
        b.RequireObject();
        LevelDataBall ball;
        ball.ballId = b["id"].AsInt();
        // An entry with just an id therefore means one ball worth one point.
        if (b.Has("num")) ball.num = b["num"].AsInt();
        if (b.Has("score")) ball.score = b["score"].AsInt();
        balls.push_back(ball);
    }
    const ConfigNode collectsNode = root["collects"];
    for (std::size_t i = 0; i < collectsNode.size(); ++i) {
        const ConfigNode c = collectsNode[i];
        c.RequireObject();
        LevelDataCollect item;
        item.templateId = c["id"].AsInt();
        item.pos = Vector3(static_cast<float>(c["x"].AsReal()), static_cast<float>(c["y"].AsReal()),
                           static_cast<float>(c["z"].AsReal()));
        if (c.Has("score")) item.score = c["score"].AsInt();
        collects.push_back(item);
    }
    mobile = root["mobile"].AsInt();
    if (root.Has("goal_to_proceed")) goalToProceed = root["goal_to_proceed"].AsInt();
}

}  // namespace swish
