#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "GroupCommitWriter.h"
#include "SqliteConnection.h"
#include "Store.h"

namespace swish::server {

// The embedded store: one SQLite file "swish-server.db" in the data
// directory, in WAL mode so that readers never wait for the writer. Writes
// go through the group-commit writer; reads use a small pool of connections.
class SqliteStore : public Store {
public:
    static constexpr const char* kFileName = "swish-server.db";

    // `writers`: how many threads may write at once (the server's threads;
    // the writer itself batches what comes while a sync runs).
    // `fullSync`: an answered write survives a power loss (else only a
    // crash of the process).
    // `clock`: the server clock the periods of the boards count on (the
    // real one when empty).
    SqliteStore(const std::string& dataDir, std::size_t writers, bool fullSync = true,
                std::function<std::int64_t()> clock = {});
    ~SqliteStore() override;

    // The statements of the board and player reads, for their query plans.
    static std::vector<const char*> ReadStatements();

    std::string OpenTime() override;
    ServerSettings Settings() override;
    Account CreateAccount(const DeviceInfo& device, const std::string& tokenHash,
                          const std::string& keyHash) override;
    std::optional<Account> FindAccount(std::int64_t uid) override;
    std::optional<std::string> TokenHash(std::int64_t uid) override;
    void SaveProfile(const Profile& profile) override;
    std::optional<Profile> FindProfile(std::int64_t uid) override;
    void SetCommitListener(std::function<void(std::uint64_t, const std::vector<std::uint64_t>&)> listener) override;
    BookingAudit AddBooking(const BookingRow& row) override;
    std::int64_t AddAttempt(const AttemptRow& row) override;
    MiniGameFacts MiniGame(std::int64_t uid, std::int64_t code) override;
    std::vector<RankRow> PracticeRank(std::int64_t level, std::int64_t days, std::int64_t me, int limit) override;
    std::vector<RankRow> LevelRank(std::int64_t level, int limit) override;
    std::vector<StageRow> StageRank(int limit) override;

private:
    class Reader;
    std::unique_ptr<SqliteConnection> TakeReader();
    void GiveBack(std::unique_ptr<SqliteConnection> c);
    // A period no board is kept for: grouped from the attempts.
    std::vector<RankRow> GroupedRank(std::int64_t level, const std::string& since, std::int64_t me, int limit);

    std::function<std::int64_t()> clock_;
    std::string path_;
    std::unique_ptr<SqliteConnection> writeDb_;
    std::unique_ptr<GroupCommitWriter> writer_;
    std::mutex readersMutex_;
    std::vector<std::unique_ptr<SqliteConnection>> readers_;
    std::string openTime_;
    ServerSettings settings_;
};

}  // namespace swish::server
