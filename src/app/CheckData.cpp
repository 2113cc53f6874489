#include "app/CheckData.h"

#include "config/DataChecker.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"

namespace swish {

int CheckData::Run(std::ostream& out) {
    out << "Checking data in " << Resources::assetsDir() << "\n";
    DataChecker::Report report = DataChecker::Run([](const std::string& name) { return Templates::Exists(name); });
    out << report.Text();
    return report.ok() ? 0 : 1;
}

}  // namespace swish
