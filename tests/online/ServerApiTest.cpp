/*
 * Checks how ServerApi::ForLog prepares a body for the log: trimmed, with tokens hidden, and cut
 * at LOG_BODY_MAX bytes with the full length added.
 */
#include <gtest/gtest.h>

#include "online/ServerApi.h"

namespace swish {
namespace {

TEST(ServerApiForLog, KeepsShortBodiesAndOnlyTheStartOfLongOnesWithoutShowingATokenOrHalfALetter) {
    const std::string token(64, 'a');
    const size_t max = ServerApi::LOG_BODY_MAX;
    // Ten bytes short of the limit, so a 64-byte token after it crosses the cut. "<hidden>" takes
    // 8 of the ten and two bytes of the second pad fill the rest. The length in the log still
    // counts the token's 64 bytes, not the 8 that replace it.
    const std::string pad(max - 10, 'x');
    struct Case {
        const char* what;
        std::string body, logged;
    } cases[] = {
        {"short, trimmed", "  {\"ret\":0}\n", "{\"ret\":0}"},
        {"token hidden", "{\"token\":\"" + token + "\"}", "{\"token\":\"<hidden>\"}"},
        {"exactly the limit", std::string(max, 'x'), std::string(max, 'x')},
        {"long", std::string(max + 1, 'x'), std::string(max, 'x') + "... (" + std::to_string(max + 1) + " bytes)"},
        // A token across the cut is hidden whole, not shown in part.
        {"token at the cut", pad + token + pad, (pad + "<hidden>" + pad).substr(0, max) + "... (" +
                                                    std::to_string(2 * pad.size() + 64) + " bytes)"},
        // "é" is two bytes: the cut goes before it, not through it.
        {"letter at the cut", std::string(max - 1, 'x') + "\xC3\xA9" + "yyyy",
         std::string(max - 1, 'x') + "... (" + std::to_string(max + 5) + " bytes)"},
        {"letter before the cut", std::string(max - 2, 'x') + "\xC3\xA9" + "yyyy",
         std::string(max - 2, 'x') + "\xC3\xA9" + "... (" + std::to_string(max + 4) + " bytes)"},
    };
    // The table's first column names the failing case in the output.
    for (const Case& c : cases) EXPECT_EQ(ServerApi::ForLog(c.body), c.logged) << c.what;
}

}  // namespace
}  // namespace swish
