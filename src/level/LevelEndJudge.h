#pragma once

namespace swish {

class Component;
struct LevelPlayState;

// Whether a level play is over and how: the last ball in the air decides;
// a time limit ends the play when the time is up (a goal-to-proceed level
// as soon as its target is reached instead), a miss limit when no misses
// are left; then the target decides pass or fail.
class LevelEndJudge {
public:
    enum class Verdict { NONE, PASS, FAIL };

    LevelEndJudge(Component& host, LevelPlayState& play) : host_(host), play_(play) {}

    // The level's main target is reached.
    bool isPass() const;
    // The end check after a judged ball or the clock's end; it also notes
    // which limit ended the play (endLimitType).
    Verdict Check();

private:
    Component& host_;
    LevelPlayState& play_;
};

}  // namespace swish
