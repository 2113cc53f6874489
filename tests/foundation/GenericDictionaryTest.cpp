/*
 * Checks a string-keyed bag whose values keep the type they were added with. Reads name a type,
 * and a stored value of another type is an error, not a conversion. Missing keys are treated less
 * evenly: some reads raise an error while others give a default or an empty value. ErrorKind runs
 * a read or an add that should fail and returns the kind of error, so each failing case fits on
 * one line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/GenericDictionary.h"
#include "foundation/MoneyType.h"

namespace swish {
namespace {

using Kind = GenericDictionary::Error::Kind;

// Catches the bag's own error type only; another exception passes through and fails the test. If
// nothing is thrown, a failure is recorded before the filler value is returned, so a case that
// expects DuplicateKey cannot pass by accident.
template <class F>
Kind ErrorKind(F f) {
    try {
        f();
    } catch (const GenericDictionary::Error& e) {
        return e.kind();
    }
    ADD_FAILURE() << "no error";
    return Kind::DuplicateKey;
}

TEST(GenericDictionaryTest, TypedReads) {
    GenericDictionary d;
    d.Add("id", 7);
    d.Add("mode", "ARCADE");
    d.Add("type", MoneyType::GEM);
    d.Add("arr", std::vector<int>{1, 2});
    int target = 5;
    // The pointer type is spelled out so that the null below is stored as an int*, unlike the bare
    // nullptr tried in the next test.
    d.Add<int*>("obj", &target);
    d.Add<int*>("none", nullptr);
    EXPECT_EQ(d.Count(), 6);
    EXPECT_EQ(d.GetValue<int>("id"), 7);
    EXPECT_EQ(d.GetValueInt("id"), 7);
    EXPECT_EQ(d.GetValueStr("mode"), "ARCADE");
    EXPECT_EQ(d.GetValue<MoneyType>("type"), MoneyType::GEM);
    EXPECT_EQ(*d.GetValueIntArr("arr"), (std::vector<int>{1, 2}));
    EXPECT_EQ(d.GetValue<int*>("obj"), &target);
    EXPECT_EQ(d.GetValue<int*>("none"), nullptr);
    EXPECT_TRUE(d.ContainKeys("id"));
    EXPECT_FALSE(d.ContainKeys("ID"));
}

TEST(GenericDictionaryTest, TolerantReadsOfMissingKeys) {
    GenericDictionary d;
    // The second argument is the result for a missing key. Without it the integer read raises
    // KeyNotFound, while the string and array reads come back empty.
    EXPECT_EQ(d.GetValueInt("x", 7), 7);
    EXPECT_EQ(d.GetValueStr("x"), "");
    const std::vector<int>* a = d.GetValueIntArr("x");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->empty());
    EXPECT_EQ(a, d.GetValueIntArr("y"));  // one shared empty array per bag
    // A key that is present but holds a null array gives null, not the shared empty array, so
    // callers can tell absent data from a missing key.
    d.Add<const std::vector<int>*>("absent", nullptr);
    EXPECT_EQ(d.GetValueIntArr("absent"), nullptr);
    // A bare nullptr is an absent object for any pointer read.
    d.Add("bare", nullptr);
    EXPECT_EQ(d.GetValue<int*>("bare"), nullptr);
    EXPECT_EQ(d.GetValueIntArr("bare"), nullptr);
    // An integer has no null form, so the same entry that satisfies pointer reads is a type error
    // here.
    EXPECT_EQ(ErrorKind([&] { d.GetValueInt("bare"); }), Kind::InvalidCast);
}

TEST(GenericDictionaryTest, Errors) {
    GenericDictionary d;
    d.Add("id", 1);
    d.Add("name", "x");
    EXPECT_EQ(ErrorKind([&] { d.Add("id", 2); }), Kind::DuplicateKey);
    // A refused add must leave the first value in place.
    EXPECT_EQ(d.GetValueInt("id"), 1);  // unchanged
    EXPECT_EQ(ErrorKind([&] { d.GetValue<int>("missing"); }), Kind::KeyNotFound);
    EXPECT_EQ(ErrorKind([&] { d.GetValueInt("missing"); }), Kind::KeyNotFound);
    EXPECT_EQ(ErrorKind([&] { d.GetValueInt("name"); }), Kind::InvalidCast);
    // The default stands in for a missing key only; a value of the wrong type is still an error.
    EXPECT_EQ(ErrorKind([&] { d.GetValueInt("name", 3); }), Kind::InvalidCast);
    EXPECT_EQ(ErrorKind([&] { d.GetValueStr("id"); }), Kind::InvalidCast);
    EXPECT_EQ(ErrorKind([&] { d.GetValueIntArr("id"); }), Kind::InvalidCast);
    // An enum and an integer do not stand in for each other, even though an enum is a number
    // underneath.
    EXPECT_EQ(ErrorKind([&] { d.GetValue<MoneyType>("id"); }), Kind::InvalidCast);
}

}  // namespace
}  // namespace swish
