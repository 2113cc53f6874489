#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/UrlArgs.h"

namespace swish {
namespace {

using Args = std::vector<std::string>;

TEST(UrlArgsTest, PageOptionsBecomeTheCommandLine) {
    struct Case {
        std::string query;
        Args args;
    } cases[] = {
        {"?scene=gameArcade&autoplay&seed=2&summary",
         {"--scene", "gameArcade", "--autoplay", "--seed", "2", "--summary"}},
        {"scene=GameLevel&levels=1-60", {"--scene", "GameLevel", "--levels", "1-60"}},
        {"", {}},
        {"?", {}},
        // Empty items and a missing key are skipped; an empty value stays a value.
        {"?&&autoplay&=5&seed=", {"--autoplay", "--seed", ""}},
        // A fragment is not an option.
        {"?seed=3#top", {"--seed", "3"}},
        // Values are URL-decoded, so an address or a spaced clock survives.
        {"?server=http%3A%2F%2F127.0.0.1%3A8080&clock=2024-01-02+10%3A00%3A00",
         {"--server", "http://127.0.0.1:8080", "--clock", "2024-01-02 10:00:00"}},
        // Only the first '=' splits: the rest belongs to the value.
        {"?input=a=b", {"--input", "a=b"}},
    };
    for (const auto& c : cases) EXPECT_EQ(UrlArgs::FromQuery(c.query), c.args) << c.query;
}

TEST(UrlArgsTest, MalformedEscapesStayAsWritten) {
    EXPECT_EQ(UrlArgs::Decode("100%"), "100%");
    EXPECT_EQ(UrlArgs::Decode("%4"), "%4");
    EXPECT_EQ(UrlArgs::Decode("%zz%41"), "%zzA");
}

}  // namespace
}  // namespace swish
