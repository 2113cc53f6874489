#pragma once
#include <functional>

namespace swish {

// The second analytics SDK is only initialised: the home screen asks it to
// check its dependencies. Nothing is missing on this platform.
class AnalyticsDependencyCheck {
public:
    enum class DependencyStatus { Available = 0, UnavailableDisabled, UnavailableInvalid, UnavailableMissing, UnavailableOther };
    // Answers through onDone before returning (there is nothing to wait for).
    static void CheckAndFixDependenciesAsync(const std::function<void(DependencyStatus)>& onDone);
    static const char* StatusName(DependencyStatus status);
};

}  // namespace swish
