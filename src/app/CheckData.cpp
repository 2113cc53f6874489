#include "app/CheckData.h"

#include <iostream>

#include "app/AppCommands.h"
#include "config/DataChecker.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"

namespace swish {

int CheckData::Run(std::ostream& out, bool checkTemplates) {
    out << "Checking data in " << Resources::assetsDir() << "\n";
    DataChecker::Report report =
        checkTemplates ? DataChecker::Run([](const std::string& name) { return Templates::Exists(name); })
                       : DataChecker::Run();
    out << report.Text();
    return report.ok() ? 0 : 1;
}

namespace {

AppRegistrar registerCheckData([] {
    AppCommands::AddCommand({"check-data",
                             "validate every data file, level file and reference; exit 0 only when all is sound",
                             [](Engine& engine, const AppOptions& o) {
                                 // The templates the data names come from the content's start
                                 // hook; a build without content cannot check them.
                                 bool content = false;
                                 for (const auto& h : AppCommands::startHooks())
                                     if (h.name == "content") {
                                         h.hook(engine, o);
                                         content = true;
                                     }
                                 if (!content) std::cout << "no \"content\" start hook registered\n";
                                 Log::SetEcho(false);  // the report says it all, once
                                 return CheckData::Run(std::cout, content);
                             }});
});

}  // namespace
}  // namespace swish
