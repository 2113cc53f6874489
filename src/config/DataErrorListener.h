#pragma once
#include <string>

namespace swish {

// Told at once when game data turns out broken (the executable marks the run
// as failed and says so).
class DataErrorListener {
public:
    virtual ~DataErrorListener() = default;
    virtual void OnDataError(const std::string& error) = 0;
};

}  // namespace swish
