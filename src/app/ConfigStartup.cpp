// Deployment settings from the command line, applied before anything talks
// to the server or the ad network.
#include <sstream>
#include <string>
#include <vector>

#include "app/AppCommands.h"
#include "app/AppRegistrations.h"
#include "foundation/CustomConfig.h"

namespace swish {
namespace {

std::vector<std::string> SplitCommas(const std::string& v) {
    std::vector<std::string> parts;
    std::stringstream ss(v);
    std::string p;
    while (std::getline(ss, p, ',')) parts.push_back(p);
    // getline yields no field after a trailing comma, so "a,b,c," would split into three parts.
    // The added empty part makes four, and CheckAdUnits then reports an empty id instead of a
    // wrong count.
    if (!v.empty() && v.back() == ',') parts.push_back("");
    return parts;
}

std::string CheckAdUnits(const std::string& v) {
    auto parts = SplitCommas(v);
    if (parts.size() != 4) return "--ad-units wants BANNER,INTERSTITIAL,REWARDED,SHOP_REWARDED";
    for (const auto& p : parts)
        if (p.empty()) return "--ad-units: an ad unit id is empty";
    return "";
}

}  // namespace

void RegisterConfigStartup() {
    AppCommands::AddOption({"ad-units", "B,I,R,S", "ad unit ids: banner, interstitial, rewarded, store rewarded",
                            CheckAdUnits});
}

void StartConfigStartup(Engine&, const AppOptions& o) {
    if (!o.server.empty()) CustomConfig::SetServer(o.server);
    if (o.Has("ad-units")) {
        // Indexing up to u[3] relies on CheckAdUnits having accepted the value during parsing; a
        // list with fewer parts would read past the end of the vector.
        auto u = SplitCommas(o.Get("ad-units"));
        CustomConfig::SetAdUnits(u[0], u[1], u[2], u[3]);
    }
}

}  // namespace swish
