#pragma once
// Sends a finished PDF to the system's default printer as one job.

#include <string>

namespace ke::report {

// The name of the default printer, or "" when there is none.
std::string defaultPrinter();

// Throws ReportError(kNoPrinter) without a default printer and ReportError(kOutput) when the
// job is refused.
void printPdf(const std::string& printer, const std::string& title, const std::string& pdf);

}  // namespace ke::report
