// The scene map's second names: the lucky shot answers to both spellings,
// and until its scene is built neither loads anything.
#include <gtest/gtest.h>

#include "menus/SceneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "support/EngineFixture.h"

namespace swish {
namespace {

class SceneMapTest : public EngineFixture {};

TEST_F(SceneMapTest, TheLuckyShotAnswersToBothNamesOnceItIsBuilt) {
    SceneMap::InstallAliases();
    SceneManager::Register("here", [] { GameObject::Create("here"); });
    ASSERT_TRUE(SceneManager::LoadNow("here"));
    for (const char* name : {SceneMap::kLuckyshot, SceneMap::kLuckyShotAlias}) {
        EXPECT_FALSE(SceneMap::Load(name)) << name;
        RunFrame();
        EXPECT_EQ(SceneManager::activeSceneName(), "here");
    }
    EXPECT_TRUE(LogContains("SceneMap.Load gameLuckyShot is not part of this build"));

    static int builds = 0;
    SceneManager::Register(SceneMap::kLuckyshot, [] { ++builds; });
    EXPECT_TRUE(SceneMap::Load(SceneMap::kLuckyShotAlias));
    RunFrame();
    EXPECT_EQ(builds, 1);
    EXPECT_TRUE(SceneMap::Load(SceneMap::kLuckyshot));
    RunFrame();
    EXPECT_EQ(builds, 2);
}

}  // namespace
}  // namespace swish
