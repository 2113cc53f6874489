#pragma once
#include <vector>

#include "PgConnection.h"

namespace swish::server {

// The database's shape as numbered steps. Each step runs once, in one
// transaction with its row in "schema_migrations", under an advisory lock:
// any number of processes starting at once on one database migrate it once
// (the others wait, then find the steps done).
class PgMigrations {
public:
    struct Step {
        int version;
        const char* sql;
    };
    static const std::vector<Step>& Steps();
    // Brings the database up to the last step. Returns how many steps this call ran.
    static int Run(PgConnection& db);
};

}  // namespace swish::server
