// Every purchase pays, books and delivers whole or not at all, through the
// game's own buying calls: a write that fails after the payment, or a game
// killed at any write or sync of the purchase, leaves the purse, the ledger
// and what was bought either as they were or all done, in memory and in the
// file alike.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "config/BSKGameConfig.h"
#include "data/DBController.h"
#include "data/DataDress.h"
#include "data/DataItems.h"
#include "data/DataPlayer.h"
#include "data/DataStartup.h"
#include "foundation/Const.h"
#include "foundation/NotificationCenter.h"
#include "level/GetBoosterItem.h"
#include "menus/BallGridItem.h"
#include "platform/engine/GameObject.h"
#include "support/EngineFixture.h"
#include "support/ShippedGame.h"

namespace swish {
namespace {

namespace fs = std::filesystem;

// A file layer under the save that, once armed, counts the durable points
// (every write, truncation and sync of any of its files) and kills the
// process with SIGKILL just before the chosen one.
namespace killing_vfs {

// The layer that was the default before Install, to which the wrappers below forward their work.
// It is null until Install runs.
sqlite3_vfs* g_real = nullptr;
// SQLite keeps the pointer it is given at registration, so this has to live as long as the process
// does.
sqlite3_vfs g_vfs;
// Stays false while the child opens and loads the save, so that points are numbered from the start
// of the purchase.
bool g_armed = false;
int g_points = 0;
int g_killAt = 0;  // 0: never

// SQLite allocates szOsFile bytes for each open file and sees them as a sqlite3_file. That makes
// two demands on the layout: base comes first, so that the pointer can be cast both ways, and the
// real file's own structure fits behind this one in the same block.
struct File {
    sqlite3_file base;
    sqlite3_io_methods methods;  // of the real file's version
    sqlite3_file* real;          // the real file, allocated right after this one
};
sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

// Called before the operation is forwarded, so a kill at point 3 leaves points 1 and 2 done and
// the third never started. SIGKILL cannot be caught, so no destructor, rollback or flush gets to
// tidy up. With g_killAt at 0 the counter, which starts at 1, never matches.
void Point() {
    if (!g_armed) return;
    if (++g_points == g_killAt) kill(getpid(), SIGKILL);
}

// Nothing is freed here: the real file's structure lies inside the block that SQLite itself
// allocated and releases.
int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* buf, int n, sqlite3_int64 off) { return Real(f)->pMethods->xRead(Real(f), buf, n, off); }
int Write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
    Point();
    return Real(f)->pMethods->xWrite(Real(f), buf, n, off);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    Point();
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    Point();
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
// The shared-memory calls of write-ahead logging pass through uncounted, as reads and locks do.
// What matters for a kill is the writes, truncations and syncs of the files.
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 off, int n, void** out) { return Real(f)->pMethods->xFetch(Real(f), off, n, out); }
int Unfetch(sqlite3_file* f, sqlite3_int64 off, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), off, p); }

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = reinterpret_cast<File*>(f);
    // The address just past this File, for which Install reserved the room through szOsFile.
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    // The real layer gets its own sqlite3_vfs, not the wrapper, and its own file structure.
    const int rc = g_real->xOpen(g_real, name, file->real, flags, outFlags);
    // SQLite may call xClose after a failed open if pMethods is set, so the wrapper sets it
    // exactly when the real layer did.
    if (file->real->pMethods) {
        // The entries follow the field order of sqlite3_io_methods. The real version number is
        // kept because SQLite decides by it which methods exist: a version 1 file has no
        // shared-memory calls and a version 2 file no Fetch, and forwarding those would go through
        // absent pointers.
        file->methods = {file->real->pMethods->iVersion, Close, Read, Write, Truncate, Sync, FileSize, Lock, Unlock,
                     CheckReservedLock, FileControl, SectorSize, DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier,
                     ShmUnmap, Fetch, Unfetch};
        f->pMethods = &file->methods;
    } else {
        f->pMethods = nullptr;
    }
    return rc;
}

// Made the default file layer of this process (call in the child only).
void Install(int killAt) {
    // Has to come before the registration below, after which the default would be the wrapper
    // itself and Open would call itself.
    g_real = sqlite3_vfs_find(nullptr);
    // Copying the whole structure keeps the entries that are not replaced, such as deleting a file
    // or reading the clock, on the real functions.
    g_vfs = *g_real;
    g_vfs.zName = "killing";
    // Room for the wrapper plus whatever the real layer needs for its own file, as Open lays them
    // out.
    g_vfs.szOsFile = static_cast<int>(sizeof(File)) + g_real->szOsFile;
    g_vfs.xOpen = Open;
    g_killAt = killAt;
    // The 1 makes it the default, so a later open that names no layer goes through it.
    sqlite3_vfs_register(&g_vfs, 1);
}

}  // namespace killing_vfs

// Counts the purse's posts.
struct Posts {
    // Coin and gem posts share this one count, so a purchase that announced both currencies would
    // show as 2.
    int count = 0;
    void On(const GenericDictionary*) { ++count; }
    Posts() {
        for (const char* e : {NotificationCenter::COIN_CHANGE, NotificationCenter::GEM_CHANGE})
            NotificationCenter::getInstance().Register(e, DelegateNoti(this, &Posts::On));
    }
    ~Posts() {
        // The delegate is built again from the same object and method to match the registered one.
        // Without this the center would keep calling an object that has left its scope.
        for (const char* e : {NotificationCenter::COIN_CHANGE, NotificationCenter::GEM_CHANGE})
            NotificationCenter::getInstance().UnRegister(e, DelegateNoti(this, &Posts::On));
    }
};

enum class Kind { Ball, Booster };
const Kind kKinds[] = {Kind::Ball, Kind::Booster};
const char* Name(Kind k) { return k == Kind::Ball ? "ball" : "booster pack"; }

// The purse, the ledger and the goods, as memory and as the file hold them.
struct Seen {
    // Money and goods are held twice, from the records and from the tables, so that a gap between
    // them shows. The ledger is read from its table alone.
    int64_t money = 0, fileMoney = 0, booked = 0, owned = 0, fileOwned = 0;
    // Compares all five numbers, so a half-done purchase equals neither the state before nor the
    // one after.
    bool operator==(const Seen&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Seen& s) {
    return o << "{money " << s.money << ", file " << s.fileMoney << ", booked " << s.booked << ", owned " << s.owned
             << ", file " << s.fileOwned << "}";
}

class Purchase : public EngineFixture {
protected:
    // The LIKE pattern in Look spells this id out, so the two have to change together.
    static constexpr int kBall = 2;
    static constexpr int kItem = Const::ITEM_ID_BOOSTER_BALL;

    void SetUp() override {
        EngineFixture::SetUp();
        LoadShippedGame(dataDir());
        if (HasFatalFailure()) return;
        MakeItems();
    }
    // The game starts again on the same save; the store items are made anew.
    void RestartGame() {
        Restart();
        LoadShippedGame(dataDir());
        if (HasFatalFailure()) return;
        MakeItems();
    }
    // A ball of the store page and a pack of the booster panel, without their UI.
    void MakeItems() {
        ball = GameObject::Create("ball_item")->AddComponent<BallGridItem>();
        ball->itemData = *BSKGameConfig::GetBallDataWithId(kBall);
        pack = GameObject::Create("pack_item")->AddComponent<GetBoosterItem>();
        const ItemConfig* item = BSKGameConfig::getItem(kItem);
        // The pack taken below is the second of the price list, so the list needs at least two
        // entries.
        ASSERT_TRUE(item && item->priceList.size() > 1);
        pack->_cfg = *item;
        pack->_itemPriceCfg = item->priceList[1];
        // A free ball or pack would leave the purse unchanged and hide a payment that was lost or
        // doubled.
        ASSERT_GT(ball->itemData.price, 0);
        ASSERT_GT(pack->_itemPriceCfg.gem, 0);
    }

    // Enough coins or gems for two.
    void Fund(Kind k) {
        // The grant is booked under another event than the two that Look counts, and it is made
        // before the `before` picture is taken.
        DataPlayer& p = DataPlayer::getInstance();
        if (k == Kind::Ball) {
            ASSERT_TRUE(p.AddCoin(2 * ball->itemData.price, BookingEventType::SHOP_REWARDED_AD));
        } else {
            ASSERT_TRUE(p.AddGem(2 * pack->_itemPriceCfg.gem, BookingEventType::SHOP_REWARDED_AD));
        }
    }
    // Calls the step that pays and delivers directly, without the confirm dialog that comes before
    // it on screen.
    void Buy(Kind k) {
        if (k == Kind::Ball)
            ball->BuyBall();
        else
            pack->Buy();
    }
    static int64_t Number(const std::string& sql) {
        // Stays -1 when the query yields no row or a null, so a missing purse row cannot pass for
        // an empty purse.
        int64_t n = -1;
        DBController::Query(sql, {}, [&](const DbRow& r) { n = r.Int(0).value_or(-1); });
        return n;
    }
    Seen Look(Kind k) const {
        const DataPlayer& p = DataPlayer::getInstance();
        Seen s;
        if (k == Kind::Ball) {
            s.money = p.NumCoin();
            s.fileMoney = Number("SELECT val FROM t_player WHERE name='coin'");
            s.booked = Number("SELECT COUNT(*) FROM t_booking WHERE event=41");
            s.owned = DataDress::getInstance().HasBall(kBall);
            // Commas are put around the list so that whole ids match: "1,12" becomes ",1,12," and
            // has no ",2,", while "1,2" becomes ",1,2," and has it.
            s.fileOwned = Number("SELECT COUNT(*) FROM t_dress WHERE type=1 AND ','||ids||',' LIKE '%,2,%'");
        } else {
            s.money = p.NumGem();
            s.fileMoney = Number("SELECT val FROM t_player WHERE name='gem'");
            s.booked = Number("SELECT COUNT(*) FROM t_booking WHERE event=76");
            s.owned = DataItems::getInstance().getNum(kItem);
            // MAX over no rows is null, which COALESCE turns into 0, so a booster never owned
            // reads as none instead of -1.
            s.fileOwned = Number("SELECT COALESCE(MAX(num), 0) FROM t_item WHERE item=" + std::to_string(kItem));
        }
        return s;
    }
    // What one purchase makes of `before`.
    Seen Bought(Kind k, Seen before) const {
        // For ball 2 at 200 coins, money and fileMoney each fall by 200 while booked, owned and
        // fileOwned each rise by 1. A pack raises the goods by its num instead.
        const int64_t price = k == Kind::Ball ? ball->itemData.price : pack->_itemPriceCfg.gem;
        const int64_t got = k == Kind::Ball ? 1 : pack->_itemPriceCfg.num;
        before.money -= price;
        before.fileMoney -= price;
        before.booked += 1;
        before.owned += got;
        before.fileOwned += got;
        return before;
    }
    void ReopenSave() {
        // Loading the records again matters as much as opening: the memory half of Look then comes
        // from what the file holds after the kill, not from this process's earlier state.
        ASSERT_TRUE(DBController::Open(dataDir())) << DBController::OpenError();
        ASSERT_TRUE(DataStartup::LoadAll());
    }

    BallGridItem* ball = nullptr;
    GetBoosterItem* pack = nullptr;
};

TEST_F(Purchase, AWriteThatFailsAfterThePaymentUndoesTheWholePurchase) {
    for (Kind k : kKinds) {
        SCOPED_TRACE(Name(k));
        Fund(k);
        const Seen before = Look(k);
        // The goods' table refuses the write that follows the payment.
        const std::string table = k == Kind::Ball ? "t_dress" : "t_item";
        // Both operations are blocked, so the fault strikes whether the goods are a new row or a
        // changed one. ABORT undoes just the failing statement and leaves an open transaction's
        // earlier writes standing, so the payment goes away only if the game rolls it back. A TEMP
        // trigger belongs to the connection and is not stored in the save.
        for (const char* op : {"INSERT", "UPDATE"})
            ASSERT_TRUE(DBController::Exec(std::string("CREATE TEMP TRIGGER fault_") + op + " BEFORE " + op +
                                           " ON main." + table + " BEGIN SELECT RAISE(ABORT, 'injected fault'); END"));
        {
            // Scoped so that it unregisters before the restart below, and so that the second
            // purchase is counted from 0.
            Posts posts;
            Buy(k);
            EXPECT_EQ(Look(k), before);
            EXPECT_EQ(posts.count, 0) << "no purse widget heard of a payment that was undone";
        }
        EXPECT_TRUE(LogContains("not saved, nothing spent"));
        for (const char* op : {"INSERT", "UPDATE"})
            ASSERT_TRUE(DBController::Exec(std::string("DROP TRIGGER fault_") + op));

        // The file says the same after a restart, and the purchase then goes through once.
        RestartGame();
        // A failed ASSERT inside a helper leaves that helper only, so the test has to stop itself.
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(Look(k), before);
        Posts posts;
        Buy(k);
        EXPECT_EQ(Look(k), Bought(k, before));
        EXPECT_EQ(posts.count, 1);
    }
}

TEST_F(Purchase, AGameKilledAtAnyWriteOrSyncOfAPurchaseKeepsAllOfItOrNone) {
    const std::string save = DataPath("quimba");
    const std::string kept = DataPath("before-purchase");
    for (Kind k : kKinds) {
        SCOPED_TRACE(Name(k));
        Fund(k);
        const Seen before = Look(k);
        const Seen after = Bought(k, before);
        // Moves the content of the write-ahead log into the main file, so that copying this one
        // file captures the whole save.
        ASSERT_TRUE(DBController::Exec("PRAGMA wal_checkpoint(TRUNCATE)"));
        // A SQLite connection must not be carried across fork, so the parent holds none open
        // whenever it forks.
        DBController::Close();
        fs::copy_file(save, kept, fs::copy_options::overwrite_existing);

        int killedAt = 0, noneSeen = 0;
        // Each round starts from the same save and kills one point later. A purchase with N points
        // takes N + 1 rounds, the last of which runs to its end and leaves the loop.
        for (int point = 1;; ++point) {
            ASSERT_LT(point, 400) << "the purchase never ended";
            // A log left by the previous round would otherwise be replayed onto the restored file.
            // Removing a file that is not there is no error.
            for (const char* extra : {"-wal", "-shm"}) fs::remove(save + extra);
            fs::copy_file(kept, save, fs::copy_options::overwrite_existing);
            const pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                // Comes before the open, so that the save's files all go through the counting
                // layer.
                killing_vfs::Install(point);
                // Exit code 3 fails the status check in the parent, so a save that does not load
                // is not taken for a finished purchase.
                if (!DBController::Open(dataDir()) || !DataStartup::LoadAll()) _exit(3);
                killing_vfs::g_armed = true;
                Buy(k);
                // _exit skips the exit handlers and static destructors that the child inherited
                // from the test process.
                _exit(0);
            }
            int status = 0;
            waitpid(pid, &status, 0);
            // Only SIGKILL counts as the planned death; a crash by another signal fails the check
            // below.
            const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
            ASSERT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << "status " << status;

            ReopenSave();
            ASSERT_FALSE(HasFatalFailure());
            const Seen seen = Look(k);
            EXPECT_TRUE(seen == before || seen == after) << "killed at point " << point << ": " << seen;
            EXPECT_EQ(Number("SELECT COUNT(*) FROM t_booking WHERE result < 0"), 0);
            noneSeen += seen == before;
            if (!killed) {
                // Being whole is not enough here: an uninterrupted purchase that changed nothing
                // would also have passed the check above.
                EXPECT_EQ(seen, after) << "the purchase that ran to its end";
                // The save stays open and loaded, so the next kind is funded on top of this
                // purchase.
                break;
            }
            killedAt = point;
            // Closed before the next round replaces the file and forks.
            DBController::Close();
        }
        EXPECT_GE(killedAt, 2) << "a purchase writes and syncs more than once";
        // The kill at point 1 comes before the first counted write, so at least that round has to
        // show the old state.
        EXPECT_GE(noneSeen, 1);
    }
}

}  // namespace
}  // namespace swish
