#pragma once

namespace swish {

class Dunker;
class ReverseShooter;
struct ShootingScene;

// The level scene's two special shooters with their scene data: the
// dunker's grab target and trail, the reverse shooter's window over the
// machine, the range its lobs come down in and the mark that shows where.
// Both start from the objects MachineTemplates puts in every machine.
class SpecialShooterRig {
public:
    static constexpr const char* kGrabTarget = "dunk_grab_target";
    static constexpr const char* kTargetMark = "reverse_target_mark";
    static constexpr int kGrabLayer = 9;       // raycast by the dunker alone
    static constexpr float kGrabRadius = 0.75f;  // world units: a fingertip's slack around a 0.25 ball

    struct Made {
        Dunker* dunker = nullptr;
        ReverseShooter* reverse = nullptr;
    };
    static void RegisterTemplates();
    static Made Build(ShootingScene& scene);
};

}  // namespace swish
