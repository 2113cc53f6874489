#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "PgPool.h"
#include "Store.h"

namespace swish::server {

// The store on a PostgreSQL database, for several server processes on one
// database: every process keeps only its connections; accounts, tokens,
// boards and the open time are in the database. Each write is one
// transaction that has committed (synchronously) before the call returns,
// so its answer never waits in the front end. Idempotency keys are UNIQUE
// constraints: a write sent twice, by one process or two at once, stores one
// row and answers its id both times.
class PgStore : public Store {
public:
    // `conninfo`: "postgresql://..." or libpq "key=value" words.
    // `connections`: the pool's size (the server's threads).
    // `clock`: the server clock the boards' periods count on.
    PgStore(const std::string& conninfo, std::size_t connections, std::function<std::int64_t()> clock = {});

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
    BookingAudit AddBooking(const BookingRow& row) override;
    std::int64_t AddAttempt(const AttemptRow& row) override;
    MiniGameFacts MiniGame(std::int64_t uid, std::int64_t code) override;
    std::vector<RankRow> PracticeRank(std::int64_t level, std::int64_t days, std::int64_t me, int limit) override;
    std::vector<RankRow> LevelRank(std::int64_t level, int limit) override;
    std::vector<StageRow> StageRank(int limit) override;

private:
    std::vector<RankRow> GroupedRank(std::int64_t level, const std::string& since, std::int64_t me, int limit);

    std::function<std::int64_t()> clock_;
    PgPool pool_;
    std::string openTime_;
    ServerSettings settings_;
};

}  // namespace swish::server
