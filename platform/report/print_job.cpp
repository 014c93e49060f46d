/*
 * Finds the default CUPS destination and sends a PDF held in memory as one job with a single
 * document. The job is created, the document started, its bytes written and the document finished,
 * in that order. A step that fails stops the sequence with a ReportError.
 */
#include "platform/report/print_job.h"

#include <cups/cups.h>

#include "platform/report/report_control.h"

namespace ke::report {

std::string defaultPrinter() {
  cups_dest_t* dests = nullptr;
  const int n = cupsGetDests(&dests);
  const cups_dest_t* d = cupsGetDest(nullptr, nullptr, n, dests);
  // Copied before the list is freed, since the destination points into it.
  std::string name = d ? d->name : "";
  cupsFreeDests(n, dests);
  return name;
}

void printPdf(const std::string& printer, const std::string& title, const std::string& pdf) {
  if (printer.empty())
    throw ReportError(code::kNoPrinter, "No hay ninguna impresora predeterminada.");
  auto refused = [&](const char* step) {
    return ReportError(code::kOutput, "La impresora " + printer + " no acepta el trabajo " + title +
                                          " (" + step + ": " + cupsLastErrorString() + ").");
  };
  const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, printer.c_str(), title.c_str(), 0, nullptr);
  if (job == 0) throw refused("crear");
  if (cupsStartDocument(CUPS_HTTP_DEFAULT, printer.c_str(), job, title.c_str(), CUPS_FORMAT_PDF,
                        1) != HTTP_STATUS_CONTINUE) {
    // The job already exists here, so it is cancelled rather than left waiting without a document.
    cupsCancelJob2(CUPS_HTTP_DEFAULT, printer.c_str(), job, 0);
    throw refused("empezar");
  }
  if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.data(), pdf.size()) != HTTP_STATUS_CONTINUE) {
    cupsFinishDocument(CUPS_HTTP_DEFAULT, printer.c_str());
    cupsCancelJob2(CUPS_HTTP_DEFAULT, printer.c_str(), job, 0);
    throw refused("enviar");
  }
  if (cupsFinishDocument(CUPS_HTTP_DEFAULT, printer.c_str()) != IPP_STATUS_OK)
    throw refused("terminar");
}

}  // namespace ke::report
