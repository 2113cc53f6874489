#pragma once
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "PgConnection.h"

namespace swish::server {

// The connections of one process to the database: at most `size`, opened as
// they are first needed and opened anew when one breaks. A caller that finds
// all of them in use waits for one.
class PgPool {
public:
    using Job = std::function<void(PgConnection&)>;

    PgPool(std::string conninfo, std::size_t size);

    // Runs `job` in one transaction and returns once it has committed. A
    // serialization failure or a deadlock runs the whole job again, and so
    // does a lost connection, except when the COMMIT itself was lost and
    // `repeatable` is false: then its outcome is unknown and running it again
    // could write twice (a write keyed by an idempotency key is repeatable: a
    // second run finds the row of the first). The job must set its results
    // anew on each run.
    void Transact(const Job& job, bool repeatable = true);
    // Runs `job` outside a transaction (reads), again on a new connection
    // when the one it had broke.
    void Read(const Job& job);

private:
    std::unique_ptr<PgConnection> Take();
    void GiveBack(std::unique_ptr<PgConnection> c);
    void Drop();

    std::string conninfo_;
    std::size_t size_;
    std::mutex mutex_;
    std::condition_variable freed_;
    std::vector<std::unique_ptr<PgConnection>> idle_;
    std::size_t open_ = 0;
};

}  // namespace swish::server
