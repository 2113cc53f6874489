/*
 * Answers Available straight away without checking anything, skips an empty callback, and maps
 * each status to its name.
 */
#include "platform/services/AnalyticsDependencyCheck.h"

namespace swish {

void AnalyticsDependencyCheck::CheckAndFixDependenciesAsync(const std::function<void(DependencyStatus)>& onDone) {
    if (onDone) onDone(DependencyStatus::Available);
}

const char* AnalyticsDependencyCheck::StatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators, such as a cast integer, which is then named
    // like UnavailableOther.
    return "UnavailableOther";
}

}  // namespace swish
