#pragma once
#include <ostream>

namespace swish {

// `swish --check-data`: validates every data file, every level file of the
// level table and the references between them against the registered
// templates, prints a short report and answers the process exit code
// (0 only when all is sound). Runs on the current Engine, whose assets
// directory (--assets DIR) names the data folder; the content's templates
// must be registered first (checkTemplates false skips those checks, and
// the report says so).
class CheckData {
public:
    static int Run(std::ostream& out, bool checkTemplates = true);
};

}  // namespace swish
