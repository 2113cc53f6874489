#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/desktop/DesktopApp.h"
#include "support/EngineFixture.h"

namespace swish {

// A fresh engine with a hidden 540 x 960 window on it. Skips when there is
// no display (./test and CI run these under xvfb-run).
class DesktopFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        if (!DesktopWindow::DisplayAvailable()) GTEST_SKIP() << DesktopApp::NoDisplayHint();
        app_ = std::make_unique<DesktopApp>(engine());
        DesktopOptions o;
        o.hidden = true;
        o.vsync = false;
        o.audio = false;
        ASSERT_TRUE(app_->Open(o)) << app_->error();
    }
    void TearDown() override {
        app_.reset();
        EngineFixture::TearDown();
    }
    DesktopApp& app() { return *app_; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app_->Frame();
    }
    // Screenshots go beside the test binary's build output, for people to look at.
    static std::string ShotPath(const std::string& name) {
        std::error_code ec;
        auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        auto dir = (ec ? std::filesystem::temp_directory_path() : exe.parent_path().parent_path()) / "screenshots";
        std::filesystem::create_directories(dir, ec);
        return (dir / name).string();
    }

private:
    std::unique_ptr<DesktopApp> app_;
};

}  // namespace swish
