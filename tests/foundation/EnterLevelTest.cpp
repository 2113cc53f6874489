// Entering a chapter level: a level without its file, or a build without
// the level scene, shows "Data Error" and leaves the scene as it is.
#include <gtest/gtest.h>

#include <memory>

#include <string>
#include <vector>

#include "foundation/CommonUtil.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "support/EngineFixture.h"

namespace swish {
namespace {

class EnterLevel : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        CommonUtil::SetHost(host);
        SceneManager::Register("here", [] { GameObject::Create("here"); });
        ASSERT_TRUE(SceneManager::LoadNow("here"));
    }
    struct Host : UtilHost {
        std::vector<std::string> messages;
        int level = 0;
        bool ShowMessage(const std::string& m) override {
            messages.push_back(m);
            return true;
        }
        void SetLastPlayedLevel(int l) override { level = l; }
    };
    std::shared_ptr<Host> host = std::make_shared<Host>();
    std::vector<std::string>& messages = host->messages;
    int& level = host->level;
};

// One test: the scene registry lives as long as the process, so the
// missing level scene is met before it is registered.
TEST_F(EnterLevel, NeedsTheLevelFileAndTheLevelScene) {
    EXPECT_FALSE(CommonUtil::EnterLevel(2)) << "the level scene is not registered";
    EXPECT_EQ(messages, std::vector<std::string>{"Data Error"});

    SceneManager::Register(CommonUtil::kLevelScene, [] { GameObject::Create("levelProbe"); });
    messages.clear();
    EXPECT_FALSE(CommonUtil::EnterLevel(999));
    RunFrame();
    EXPECT_EQ(messages, std::vector<std::string>{"Data Error"});
    EXPECT_EQ(level, 0) << "the level to play is left alone";
    EXPECT_EQ(SceneManager::activeSceneName(), "here");

    messages.clear();
    EXPECT_TRUE(CommonUtil::EnterLevel(2));
    RunFrame();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(level, 2);
    EXPECT_EQ(SceneManager::activeSceneName(), "GameLevel");
}

}  // namespace
}  // namespace swish
