#pragma once
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/AnalyticsSink.h"
#include "support/EngineFixture.h"

namespace swish::testing {

// The engine fixture with the ad network configured before anything asks it
// for an ad, and the analytics file read back.
class AdsFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        AdNetworkSettings s;
        s.loadLatency = 0.5;
        s.fillRate = 1.0;
        s.showDuration = 5.0;
        AdNetwork::Get().Configure(s);
    }

    void Seconds(double s) { RunSeconds(s); }

    // Every event written so far, in order.
    std::vector<nlohmann::json> Events() const {
        std::vector<nlohmann::json> out;
        std::ifstream in(AnalyticsSink::getInstance().filePath());
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    std::vector<nlohmann::json> Events(const std::string& name) const {
        std::vector<nlohmann::json> out;
        for (auto& e : Events())
            if (e["name"] == name) out.push_back(e);
        return out;
    }
    static int CountLines(const std::string& exact) {
        int n = 0;
        for (const auto& l : Log::Captured()) n += l == exact;
        return n;
    }
};

}  // namespace swish::testing
