#pragma once
#include "config/DataErrorListener.h"

namespace swish {

// The catalogue's data errors end the run: see DataErrorWatch.
class DataErrorReporter : public DataErrorListener {
public:
    void OnDataError(const std::string& error) override;
};

}  // namespace swish
