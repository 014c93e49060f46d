#pragma once
// The report engine itself, made in this process: for the factory of its own library
// (libKEREPORT.so) and for code that links the engine directly. The program makes it through
// makeReportEngine(), which loads that library.

#include <memory>

#include "platform/report/report_control.h"

namespace ke::report {

std::unique_ptr<ReportControl> newEngine();

}  // namespace ke::report
