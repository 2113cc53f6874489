/*
 * Runs the program as a child process and judges it from outside, by its exit code, its printed
 * output and the files it leaves in the test's directory. The exit codes checked are those the
 * help text lists: 0 done, 1 failure, 2 bad command line, 3 broken data. Tests that damage game
 * data first copy the Config folder into that directory and point --assets at the copy, so the
 * source tree stays as it was. Tests that change environment variables put them back, because
 * later tests in the same process would inherit them.
 */
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/SwishProcess.h"

namespace {

namespace fs = std::filesystem;
using swish::testing::RunSwish;
using RunResult = swish::testing::SwishRun;

// Adds nothing to the base class; it gives these tests a suite name of their own.
class CommandLineTest : public swish::testing::SwishProcessTest {};

TEST_F(CommandLineTest, HeadlessDemoRunPrintsOneSummaryLine) {
    RunResult r = RunSwish("--headless --scene demo --frames 600 --summary --data-dir " + dir);
    ASSERT_EQ(r.code, 0) << r.out;
    // Takes the text from the last opening brace, so the summary has to stay a flat object: with a
    // nested one the cut would begin inside it. With no brace at all, substr throws and the test
    // fails.
    std::string last = r.out.substr(r.out.rfind('{'));
    auto j = nlohmann::json::parse(last, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << r.out;
    EXPECT_EQ(j["scene"], "demo");
    EXPECT_EQ(j["frames"], 600);
    // Physics steps do not follow frames one for one: 600 frames give 500 steps, as 60 frames and
    // 50 steps a second would.
    EXPECT_EQ(j["fixed_steps"], 500);
    // Same seed and no input: the same run again.
    RunResult again = RunSwish("--headless --scene demo --frames 600 --summary --data-dir " + dir);
    // Compares the raw text, so a summary field that varies between runs, such as a wall-clock
    // time, would fail here. Both runs share a data directory, so what the first leaves there must
    // not show either.
    EXPECT_EQ(again.out.substr(again.out.rfind('{')), last);
}

// The terminal keeps warnings and errors; the debug lines go to swish.log,
// and to the terminal too with --verbose.
TEST_F(CommandLineTest, TheTerminalHoldsNoDebugLinesUnlessVerbose) {
    // Returns the lines that are not blank, not JSON and not marked as a warning or error. For
    // "warning: a", "b" and a summary line it returns just "b".
    auto debugLines = [](const std::string& out) {
        std::vector<std::string> found;
        size_t at = 0;
        while (at < out.size()) {
            size_t end = out.find('\n', at);
            // The last line may lack a newline; it then ends where the text ends.
            if (end == std::string::npos) end = out.size();
            std::string line = out.substr(at, end - at);
            at = end + 1;
            // Calling rfind with position 0 tests for a prefix, so a line with "error: " further
            // in still counts as a debug line.
            if (line.empty() || line[0] == '{' || line.rfind("warning: ", 0) == 0 || line.rfind("error: ", 0) == 0)
                continue;
            found.push_back(line);
        }
        return found;
    };
    // Start-up, the records, the home and its first seconds, with no server.
    const std::string args = "--headless --scene GameLevel --frames 600 --summary --server http://127.0.0.1:9 ";
    RunResult quiet = RunSwish(args + "--data-dir " + dir);
    ASSERT_EQ(quiet.code, 0) << quiet.out;
    const std::vector<std::string> stray = debugLines(quiet.out);
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(stray.empty()) << stray.size() << " debug lines, the first: " << stray.front();
    std::ifstream log(dir + "/swish.log");
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::string logText((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(logText.find("MenuController.Start"), std::string::npos) << "the log file keeps them";

    // A directory of its own keeps this run apart from the save and log of the quiet one.
    RunResult verbose = RunSwish(args + "--verbose --data-dir " + dir + "/v");
    ASSERT_EQ(verbose.code, 0) << verbose.out;
    EXPECT_NE(verbose.out.find("MenuController.Start"), std::string::npos);

    // A window on a machine without sound: the sound library's own
    // complaints go to the log file too (one warning says it plays silently).
    const char* display = std::getenv("DISPLAY");
    // Without a display the window part is skipped and the test passes on the checks above.
    if (!display || !*display) return;
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    // Copied to a string because the pointer from getenv may not survive the changes to the
    // environment below.
    const std::string saved = driver ? driver : "";
    // With the variable gone, the child lets the sound library pick a driver itself instead of one
    // the test environment prescribes.
    unsetenv("SDL_AUDIODRIVER");
    // The sanitizer build: the sound and GL drivers' own allocations held at
    // exit (in libraries they unload) are not this run's question.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string savedAsan = asan ? asan : "";
    // Appended to the existing options so that they stay in force for the child.
    if (asan) setenv("ASAN_OPTIONS", (savedAsan + ":detect_leaks=0").c_str(), 1);
    RunResult window = RunSwish("--scene GameLevel --frames 30 --fixed-dt 0.016667 --server http://127.0.0.1:9 "
                                "--data-dir " + dir + "/w");
    // Restored before the assertion below, which would otherwise leave the test early with the
    // environment still changed.
    if (driver) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    if (asan) setenv("ASAN_OPTIONS", savedAsan.c_str(), 1);
    ASSERT_EQ(window.code, 0) << window.out;
    const std::vector<std::string> windowStray = debugLines(window.out);
    EXPECT_TRUE(windowStray.empty()) << windowStray.size() << " lines, the first: " << windowStray.front();
}

// The script's two down and up pairs, at 0.5 and 2.0 seconds, must count as two kicks.
TEST_F(CommandLineTest, InputScriptPlaysTheDemo) {
    std::string script = dir + "/taps.txt";
    FILE* f = fopen(script.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fputs("0.5 down 540 960\n0.6 up 540 960\n2.0 down 540 960\n2.1 up 540 960\n", f);
    fclose(f);
    RunResult r = RunSwish("--headless --scene demo --frames 180 --summary --input " + script + " --data-dir " + dir);
    ASSERT_EQ(r.code, 0) << r.out;
    auto j = nlohmann::json::parse(r.out.substr(r.out.rfind('{')), nullptr, false);
    EXPECT_EQ(j["demo_kicks"], 2) << r.out;

    f = fopen(script.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fputs("0.5 down 540\n", f);
    fclose(f);
    RunResult bad = RunSwish("--headless --frames 10 --input " + script + " --data-dir " + dir);
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.out.find("line 1: down wants x and y"), std::string::npos) << bad.out;
}

TEST_F(CommandLineTest, BadCommandLinesAreRefusedWithExitCode2) {
    struct Case {
        std::string args;
        const char* message;
    };
    // Paths no file call can use: a symbolic link loop and an over-long name.
    fs::create_symlink(dir + "/loop_b", dir + "/loop_a");
    // Each link points at the other, so resolving either never ends. A link can be made before its
    // target exists.
    fs::create_symlink(dir + "/loop_a", dir + "/loop_b");
    // One character over the 255 bytes that the message names as the limit for a file name.
    const std::string longName(256, 'n');
    const Case cases[] = {
        {"--bogus", "unknown option '--bogus'"},
        {"--frames", "--frames needs a value"},
        {"--frames -3", "--frames wants a whole number"},
        {"--seconds 0", "--seconds wants a positive number"},
        {"--seed x1", "--seed wants"},
        {"--window 800", "--window wants WIDTHxHEIGHT"},
        {"--clock \"2026-02-30 10:00:00\"", "--clock wants"},
        {"--frames 5 --seconds 2", "alternatives"},
        {"--headless --screenshot a.png", "--screenshot needs the desktop renderer"},
        {"--summary=yes", "--summary takes no value"},
        {"stray", "unexpected argument 'stray'"},
        {"--input /nonexistent/script.txt", "--input: cannot read"},
        {"--input " + dir, "is a directory, not a script"},
        {"--input /dev/zero", "'/dev/zero' is longer than 16 MB"},
        {"--ad-failures abc", "--ad-failures: expects a pattern of o (fill) and x (fail)"},
        {"--ad-failures ''", "--ad-failures: expects a pattern"},
        {"--data-dir " + dir + "/loop_a", "Too many levels of symbolic links"},
        {"--data-dir " + dir + "/loop_a/save", "Too many levels of symbolic links"},
        {"--data-dir " + dir + "/" + longName, "is longer than 255 bytes"},
        {"--data-dir " + dir + "/not_yet/" + longName + "/save", "is longer than 255 bytes"},
    };
    for (const Case& c : cases) {
        // A later --data-dir wins over this one.
        RunResult r = RunSwish("--headless --frames 1 --data-dir " + dir + "/save " + c.args);
        // Expectations rather than assertions, so one failing row does not hide the rows after it.
        EXPECT_EQ(r.code, 2) << c.args;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << "\n" << r.out;
    }
    RunResult unknownScene = RunSwish("--headless --scene nowhere --frames 1 --data-dir " + dir);
    EXPECT_EQ(unknownScene.code, 2);
    EXPECT_NE(unknownScene.out.find("unknown scene 'nowhere'"), std::string::npos);
}

TEST_F(CommandLineTest, HelpAndBenchFigures) {
    RunResult help = RunSwish("--help");
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("--headless"), std::string::npos);
    EXPECT_NE(help.out.find("Exit codes: 0 done, 1 failure, 2 bad command line, 3 broken data"), std::string::npos)
        << help.out;
    // The filter accepts part of a name: "engine." selects engine.frame without naming it in full.
    RunResult bench = RunSwish("--bench --bench-only engine.");
    ASSERT_EQ(bench.code, 0) << bench.out;
    // Figures come one JSON object to a line; only the first is parsed here.
    auto first = nlohmann::json::parse(bench.out.substr(0, bench.out.find('\n')), nullptr, false);
    ASSERT_FALSE(first.is_discarded()) << bench.out;
    EXPECT_EQ(first["name"], "engine.frame");
    EXPECT_EQ(first["unit"], "ns");
    EXPECT_GT(first["median"].get<double>(), 0);
    EXPECT_LE(first["min"].get<double>(), first["median"].get<double>());
    EXPECT_GE(first["max"].get<double>(), first["median"].get<double>());
    EXPECT_EQ(bench.out.find("physics."), std::string::npos) << "only the figures asked for";
}

TEST_F(CommandLineTest, BenchFigureAndItsYardstickPrintTogetherOrEitherAlone) {
    // Collects the JSON objects that have a "name" and passes over other output. Parsing without
    // exceptions turns a line that is not JSON into a discarded value instead of ending the test.
    auto lines = [](const std::string& out) {
        std::vector<nlohmann::json> js;
        for (size_t at = 0; at < out.size();) {
            size_t end = out.find('\n', at);
            if (end == std::string::npos) end = out.size();
            auto j = nlohmann::json::parse(out.substr(at, end - at), nullptr, false);
            if (!j.is_discarded() && j.contains("name")) js.push_back(j);
            at = end + 1;
        }
        return js;
    };
    RunResult both = RunSwish("--bench --bench-only physics.step.machine,physics.bullet.machine");
    ASSERT_EQ(both.code, 0) << both.out;
    auto b = lines(both.out);
    // An assertion, because the lines below index both entries.
    ASSERT_EQ(b.size(), 2u) << both.out;
    EXPECT_EQ(b[0]["name"], "physics.step.machine");
    EXPECT_EQ(b[1]["name"], "physics.bullet.machine");
    for (const auto& j : b) {
        // Both figures must come from the same number of runs, also when one is asked for alone,
        // or their medians would not be comparable.
        EXPECT_EQ(j["runs"], 500);
        EXPECT_GT(j["median"].get<double>(), 0);
    }
    RunResult alone = RunSwish("--bench --bench-only physics.bullet.machine");
    ASSERT_EQ(alone.code, 0) << alone.out;
    auto a = lines(alone.out);
    ASSERT_EQ(a.size(), 1u) << alone.out;
    EXPECT_EQ(a[0]["name"], "physics.bullet.machine");
    EXPECT_EQ(a[0]["runs"], 500);
}

}  // namespace

namespace {

// The check answers with exit code 1 for broken data, whereas a game run on broken data ends with
// 3.
TEST_F(CommandLineTest, CheckDataPassesOnTheShippedDataAndNamesABrokenLevelFile) {
    RunResult ok = RunSwish("--check-data --data-dir " + dir + "/save");
    EXPECT_EQ(ok.code, 0) << ok.out;
    EXPECT_NE(ok.out.find("data OK"), std::string::npos) << ok.out;

    fs::path assets = fs::path(dir) / "assets";
    // The parent has to exist before the copy, which creates Config itself but not the folders
    // above it.
    fs::create_directories(assets);
    fs::copy(fs::path(SWISH_SOURCE_DIR) / "assets" / "Config", assets / "Config", fs::copy_options::recursive);
    {
        FILE* f = std::fopen((assets / "Config" / "levels" / "7.json").c_str(), "w");
        ASSERT_NE(f, nullptr);
        // The array and the object are never closed, so the file fails in the parser, before any
        // field is looked at.
        std::fputs("{\"balls\": [", f);
        std::fclose(f);
    }
    RunResult bad = RunSwish("--check-data --assets '" + assets.string() + "' --data-dir " + dir + "/save");
    EXPECT_EQ(bad.code, 1) << bad.out;
    EXPECT_NE(bad.out.find("Config/levels/7"), std::string::npos) << bad.out;
    EXPECT_NE(bad.out.find("data BROKEN"), std::string::npos) << bad.out;
}

}  // namespace

namespace {

TEST_F(CommandLineTest, BrokenStartUpDataEndsTheRunWithDataError) {
    fs::path assets = fs::path(dir) / "assets";
    fs::create_directories(assets);
    fs::copy(fs::path(SWISH_SOURCE_DIR) / "assets" / "Config", assets / "Config", fs::copy_options::recursive);
    {
        FILE* f = std::fopen((assets / "Config" / "ItemsData.json").c_str(), "w");
        ASSERT_NE(f, nullptr);
        // This text is valid JSON: the fault is a string where a number belongs, so it shows only
        // when the field is read. The message must then give the full path to the value, list
        // positions included.
        std::fputs("{\"ItemsData\": [{\"id\": 1, \"price_list\": [{\"num\": 3, \"gem\": \"lots\"}]}]}", f);
        std::fclose(f);
    }
    RunResult r = RunSwish("--headless --seconds 30 --assets '" + assets.string() + "' --data-dir " + dir + "/save");
    EXPECT_EQ(r.code, 3) << r.out;
    EXPECT_NE(r.out.find("Data Error: Config/ItemsData: \"ItemsData\"[0].price_list[0].gem is not a number"),
              std::string::npos)
        << r.out;
}

}  // namespace

namespace {

// Damaged data files end a run with the data error's code however short the
// run, and --check-data names the file: no abort, no crash, no exit 0.
TEST_F(CommandLineTest, DamagedDataFilesFailTheRunAndTheCheck) {
    fs::path assets = fs::path(dir) / "assets";
    fs::create_directories(assets);
    fs::copy(fs::path(SWISH_SOURCE_DIR) / "assets" / "Config", assets / "Config", fs::copy_options::recursive);
    // Overwrites a file given relative to the copied Config folder. An assertion inside a lambda
    // leaves only the lambda, so after a failed open the test itself goes on.
    auto write = [&](const std::string& rel, const std::string& text) {
        FILE* f = std::fopen((assets / "Config" / rel).c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    };
    // The rows fail in different ways: 1e400 exceeds the largest double, about 1.8e308; 100000
    // brackets pass the nesting limit of 64 at the 65th, hence column 65; the last text simply
    // breaks off. The LevelsData row asks for 0 frames, so its error must be reported even when no
    // frame is played.
    struct Case {
        const char* file;
        std::string text;
        const char* frames;
        const char* error;
    } cases[] = {
        {"ItemsData.json", R"({"ItemsData": [{"id": 1, "price_list": [{"num": 1, "gem": 1e400}]}]})", "120",
         "Config/ItemsData: does not parse at line 1, column 63: number overflow parsing '1e400'"},
        {"LevelsData.json", std::string(100000, '[') + std::string(100000, ']'), "0",
         "Config/LevelsData: does not parse at line 1, column 65: arrays and objects nest deeper than 64 levels"},
        {"AvatarsData.json", R"({"AvatarsData": [{"id": 1)", "1", "Config/AvatarsData: does not parse at line 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        // Read before the damage is written, in a lambda so that the stream is closed by then.
        const std::string saved = [&] {
            std::ifstream in(assets / "Config" / c.file);
            return std::string(std::istreambuf_iterator<char>(in), {});
        }();
        write(c.file, c.text);
        const std::string common = " --assets '" + assets.string() + "' --data-dir " + dir + "/save";
        // The same damaged file is tried twice, once by a run that must end with 3 and once by the
        // check that must end with 1.
        RunResult run = RunSwish(std::string("--headless --frames ") + c.frames + common);
        EXPECT_EQ(run.code, 3) << run.out;
        EXPECT_NE(run.out.find(std::string("Data Error: ") + c.error), std::string::npos) << run.out;
        RunResult check = RunSwish("--check-data" + common);
        EXPECT_EQ(check.code, 1) << check.out;
        EXPECT_NE(check.out.find(c.error), std::string::npos) << check.out;
        // Puts the good text back so that the next row has a single damaged file. The checks above
        // do not leave the loop, so this line is reached after a failure too.
        write(c.file, saved);
    }
}

}  // namespace

namespace {

// A default data directory that no file call can reach makes the save's
// Awake throw while the first scene is built: the run ends with a message
// and an error code, not an abort.
TEST_F(CommandLineTest, ErrorWhileTheFirstSceneWakesEndsTheRunWithAMessage) {
    fs::create_symlink(dir + "/loop_b", dir + "/loop_a");
    fs::create_symlink(dir + "/loop_a", dir + "/loop_b");
    const char* old = std::getenv("XDG_DATA_HOME");
    // Keeps a copy, since setenv below may invalidate the pointer; the pointer itself still tells
    // whether the variable was set.
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", (dir + "/loop_a").c_str(), 1);
    // Passes no --data-dir, so the program falls back on the directory it derives from the
    // variable, which it inherits from this process.
    RunResult r = RunSwish("--headless --frames 5");
    // A variable that was unset is removed again, because an empty value is not the same as none.
    if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    EXPECT_GT(r.code, 0) << "not killed by a signal\n" << r.out;
    // The message must name the full path, with the program's own folder added to the base
    // directory.
    EXPECT_NE(r.out.find(dir + "/loop_a/swish"), std::string::npos) << r.out;
}

}  // namespace
