/*
 * Pairs a column name and a comparison with a DbValue kept apart from any SQL text; Eq builds the
 * equality case and OpText gives the operator's SQL spelling.
 */
#pragma once
#include <string>

#include "data/DbValue.h"

namespace swish {

// One typed condition of an UPDATE: column, comparison, bound value.
struct DbCondition {
    enum class Op { EQ, NE, LT, LE, GT, GE };
    std::string column;
    Op op = Op::EQ;
    DbValue value;

    static DbCondition Eq(std::string column, DbValue value) { return {std::move(column), Op::EQ, std::move(value)}; }
    static const char* OpText(Op op) {
        switch (op) {
            case Op::EQ: return "=";
            case Op::NE: return "<>";
            case Op::LT: return "<";
            case Op::LE: return "<=";
            case Op::GT: return ">";
            case Op::GE: return ">=";
        }
        // Reached only when op holds a value outside the enumerators.
        return "=";
    }
};

}  // namespace swish
