#pragma once
#include <filesystem>
#include <string>

#include "support/EngineFixture.h"

namespace swish {

// An engine whose assets are a private copy of tests/config/fixtures/<set>,
// so a test may break one file and read the data again.
class ConfigFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        assets_ = DataPath("assets");
        std::filesystem::copy(std::string(SWISH_SOURCE_DIR) + "/tests/config/fixtures/" + fixtureSet(), assets_,
                              std::filesystem::copy_options::recursive);
        Restart();
    }
    EngineOptions MakeOptions() override {
        EngineOptions o = EngineFixture::MakeOptions();
        o.assetsDir = assets_;
        return o;
    }
    virtual std::string fixtureSet() const { return "basic"; }
    std::string AssetPath(const std::string& rel) const { return assets_ + "/" + rel; }
    void WriteAsset(const std::string& rel, const std::string& text) { WriteFile(AssetPath(rel), text); }

    std::string assets_;
};

}  // namespace swish
