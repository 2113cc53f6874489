/*
 * Forwards the catalogue's data errors to DataErrorWatch, which sets the exit code.
 */
#include "app/DataErrorReporter.h"

#include "app/DataErrorWatch.h"

namespace swish {

void DataErrorReporter::OnDataError(const std::string& error) { DataErrorWatch::Report(error); }

}  // namespace swish
