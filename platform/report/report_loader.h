#pragma once
// The report control of makeReportEngine(), for a component library given: the library is
// loaded, and the engine created from it, at the first call other than setCancelCheck.

#include <memory>

#include "platform/com/class_factory.h"
#include "platform/report/report_control.h"

namespace ke::report {

std::unique_ptr<ReportControl> loadReportEngine(const ke::com::ComponentLibrary& library);

}  // namespace ke::report
