#pragma once
#include <string>

namespace swish {

// Registers the shooting templates and the test shooting scene
// ("shootingTest", one basket; "shootingTest2" and "shootingTest3" with the
// two- and three-basket machines).
class ShootingContent {
public:
    static constexpr const char* kTestScene = "shootingTest";
    static void Register();
};

}  // namespace swish
