// Every write that reaches the data directory is reported once it is on
// disk, so a platform that keeps the directory in memory (a browser) can
// copy it out; reads report nothing, and a scope reports at its commit.
#include "DataFixture.h"
#include "data/DataPlayer.h"
#include "data/SaveTransaction.h"
#include "platform/engine/DurableWriteSink.h"
#include "platform/engine/PlayerPrefs.h"

namespace swish {

namespace {
struct CountingSink : DurableWriteSink {
    int written = 0;
    void Written() override { ++written; }
};

class DurableWriteTest : public DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        DurableWriteSink::Install(&sink);
    }
    void TearDown() override {
        DurableWriteSink::Install(nullptr);
        DataFixture::TearDown();
    }
    CountingSink sink;
};
}  // namespace

TEST_F(DurableWriteTest, ChangesAreReportedAndReadsAreNot) {
    DataPlayer& p = DataPlayer::getInstance();
    sink.written = 0;
    EXPECT_EQ(Count("t_booking"), 0);
    EXPECT_EQ(sink.written, 0) << "a read writes nothing";

    ASSERT_TRUE(p.AddCoin(5, BookingEventType::SHOP_REWARDED_AD));
    EXPECT_GE(sink.written, 1) << "a change outside a scope is on disk at once";

    PlayerPrefs::SetInt("durable_test", 1);
    sink.written = 0;
    PlayerPrefs::Save();
    EXPECT_EQ(sink.written, 1) << "the preferences file was replaced";
}

TEST_F(DurableWriteTest, AScopeIsReportedAtItsCommitOnly) {
    DataPlayer& p = DataPlayer::getInstance();
    sink.written = 0;
    SaveTransaction scope;
    ASSERT_TRUE(scope.Began());
    ASSERT_TRUE(p.AddCoin(-10, BookingEventType::BALL_UNLOCK));
    ASSERT_TRUE(p.AddGem(2, BookingEventType::SHOP_REWARDED_AD));
    EXPECT_EQ(sink.written, 0) << "nothing of an open scope is on disk";
    ASSERT_TRUE(scope.Commit());
    EXPECT_EQ(sink.written, 1);
}

}  // namespace swish
