#pragma once
#include <string>
#include <vector>

#include "app/AppOptions.h"

namespace swish {

// Reads `swish` arguments, the built-in ones and those registered through
// AppCommands. "--name value" and "--name=value" both work.
class CommandLine {
public:
    // False with a message in `error` for an unknown option or a bad value.
    static bool Parse(const std::vector<std::string>& args, AppOptions& out, std::string& error,
                      std::string* command = nullptr);
    static std::string Usage();
};

}  // namespace swish
