#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "DataFixture.h"
#include "data/DataPlayer.h"

namespace swish {

using CrashTest = DataFixture;

// A game killed at any moment while it books coins leaves a save that
// opens, passes its integrity check, and whose balance is the result of its
// last ledger row; the rows follow on from each other.
TEST_F(CrashTest, KilledWhileBookingLeavesBalanceAndLedgerAgreeing) {
    const int rounds = 4;
    for (int round = 0; round < rounds; ++round) {
        DBController::Close();  // the child opens its own connection
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(ready[0]);
            if (!DBController::Open(dataDir()) || !DataPlayer::getInstance().initData()) _exit(3);
            for (long i = 0;; ++i) {
                const bool gem = i % 3 == 0;
                DataPlayer& p = DataPlayer::getInstance();
                const bool ok = gem ? p.AddGem(2, BookingEventType::SHOP_REWARDED_AD, "crash")
                                    : p.AddCoin(1, BookingEventType::SINGLE_ARCADE, "crash");
                if (!ok) _exit(4);
                if (i == 5) {
                    const char c = 'r';
                    if (write(ready[1], &c, 1) != 1) _exit(5);
                }
            }
        }
        close(ready[1]);
        char c = 0;
        ASSERT_EQ(read(ready[0], &c, 1), 1) << "the booking child did not start";
        close(ready[0]);
        std::this_thread::sleep_for(std::chrono::milliseconds(40 + 60 * round));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself, status " << status;

        ASSERT_TRUE(DBController::Open(dataDir())) << DBController::OpenError();
        EXPECT_EQ(One("PRAGMA integrity_check"), "ok");
        ASSERT_TRUE(DataPlayer::getInstance().initData());
        const DataPlayer& p = DataPlayer::getInstance();
        EXPECT_EQ(std::to_string(p.NumCoin()), One("SELECT result FROM t_booking WHERE type=2 ORDER BY id DESC LIMIT 1"));
        EXPECT_EQ(std::to_string(p.NumGem()), One("SELECT result FROM t_booking WHERE type=1 ORDER BY id DESC LIMIT 1"));
        // Every row starts where the one before of its currency ended.
        EXPECT_EQ(One("SELECT COUNT(*) FROM t_booking b WHERE b.result <> b.delta + COALESCE((SELECT p.result FROM "
                      "t_booking p WHERE p.type=b.type AND p.id<b.id ORDER BY p.id DESC LIMIT 1), CASE b.type WHEN 2 "
                      "THEN 100 ELSE 0 END)"),
                  "0");
    }
    EXPECT_GT(Count("t_booking"), 4 * 6);
}

}  // namespace swish
