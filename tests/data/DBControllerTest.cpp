/*
 * Runs DBController's UPDATE builder, its column check and migration helpers and its transaction
 * wrapper on a save the fixture has already opened and filled, then reads the tables back through
 * SQL and the captured log. The checks lean on the seeded contents: 14 rows in t_player, gem at 0
 * and a num column in t_item.
 */
#include "DataFixture.h"

namespace swish {

using DBControllerTest = DataFixture;

TEST_F(DBControllerTest, UpdateValuesBindsTypedPairsAndLogsTheStatement) {
    DBController::Exec("CREATE TABLE t_demo (id INTEGER PRIMARY KEY AUTOINCREMENT, a INT, b TEXT, c INT, d INT)");
    DBController::Exec("INSERT INTO t_demo (a, b, c, d) VALUES (0, '', 5, 6)");
    const int64_t first = DBController::lastInsertId();
    DBController::Exec("INSERT INTO t_demo (a, b, c, d) VALUES (0, '', 5, 7)");
    EXPECT_EQ(DBController::lastInsertId(), first + 1);

    int changes = -1;
    // Both rows have c=5 and differ only in d, 6 and 7, so d<7 picks the first alone and changes
    // becomes 1. The apostrophe is stored as given and doubled only in the logged statement.
    ASSERT_TRUE(DBController::updateValues(
        "t_demo", {DbCondition::Eq("c", 5), {"d", DbCondition::Op::LT, 7}}, {{"a", 1}, {"b", "it's"}}, &changes));
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(LogContains("DBController.updateValues UPDATE t_demo SET a=1, b='it''s' WHERE c=5 AND d<7"));
    EXPECT_EQ(Rows("SELECT a, b FROM t_demo ORDER BY id"),
              (std::vector<std::vector<std::string>>{{"1", "it's"}, {"0", ""}}));

    // Names are never taken from outside text.
    EXPECT_FALSE(DBController::updateValues("t_demo; DROP TABLE t_player", {}, {{"a", 2}}));
    // Here the hostile text sits in a condition's column name, so names in the WHERE part must be
    // checked as strictly as the table name.
    EXPECT_FALSE(DBController::updateValues("t_demo", {DbCondition::Eq("1=1 OR c", 5)}, {{"a", 2}}));
    EXPECT_FALSE(DBController::addColumnIfNotExists("t_demo", "x INT; --", "INT"));
    // No condition: refused, rather than every row changed.
    EXPECT_FALSE(DBController::updateValues("t_demo", {}, {{"a", 9}}));
    EXPECT_EQ(One("SELECT COUNT(*) FROM t_demo WHERE a=9"), "0");
    EXPECT_EQ(Count("t_player"), 14);
}

TEST_F(DBControllerTest, ColumnChecksAndMigrationsOfUnknownTables) {
    EXPECT_TRUE(DBController::isColumnExists("t_item", "num"));
    EXPECT_TRUE(LogContains("t_item column item"));
    EXPECT_FALSE(DBController::isColumnExists("t_item", "nope"));
    EXPECT_FALSE(DBController::isColumnExists("t_missing", "num"));
    EXPECT_TRUE(DBController::addColumnIfNotExists("t_item", "extra", "INT DEFAULT 4"));
    // Adding a column that is already there counts as success, so a migration can be repeated.
    EXPECT_TRUE(DBController::addColumnIfNotExists("t_item", "extra", "INT DEFAULT 4"));
    EXPECT_TRUE(DBController::isColumnExists("t_item", "extra"));
}

TEST_F(DBControllerTest, TransactionsCommitWholeOrNotAtAll) {
    // The update succeeds by itself, but the insert into a missing table makes the lambda return
    // false. That rolls back both, and gem reads 0 again instead of 999.
    EXPECT_FALSE(DBController::InTransaction([] {
        DBController::Exec("UPDATE t_player SET val=999 WHERE name='gem'");
        return DBController::Exec("INSERT INTO t_nowhere VALUES (1)");
    }));
    EXPECT_EQ(One("SELECT val FROM t_player WHERE name='gem'"), "0");
    EXPECT_TRUE(DBController::InTransaction([] { return DBController::Exec("UPDATE t_player SET val=3 WHERE name='gem'"); }));
    EXPECT_EQ(One("SELECT val FROM t_player WHERE name='gem'"), "3");
}

}  // namespace swish
