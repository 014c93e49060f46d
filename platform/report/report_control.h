#pragma once
// The report control the printing drives: a report is reset, given a template, its data files,
// formulas, password and record selection (for the main report and for each subreport of the
// template), a destination, and run; after a run the page count gives the pages it produced.
//
// Settings apply to the current target: the main report, or the subreport chosen with
// selectSubreport(). Every failure is a ReportError carrying one of the numbers below.

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "library/class_ids.h"

namespace ke::report {

namespace code {
inline constexpr int kTemplate = 20504;    // the template cannot be read or is not valid
inline constexpr int kSubreport = 20507;   // no subreport of that name / index out of range
inline constexpr int kFormula = 20515;     // a formula or the selection does not parse
inline constexpr int kOutput = 20525;      // the output file cannot be written
inline constexpr int kDataAccess = 20533;  // a data file cannot be opened
inline constexpr int kDataRead = 20535;    // the data of a report cannot be read
inline constexpr int kCancelled = 20545;   // the user cancelled the run
inline constexpr int kNoPrinter = 20546;   // a printer run without a default printer
inline constexpr int kPageLimit = 20547;   // more pages than a run may produce
}  // namespace code

// The description never holds a password or a connection text.
class ReportError : public std::runtime_error {
 public:
  ReportError(int number, const std::string& description)
      : std::runtime_error(description), number_(number) {}
  int number() const noexcept { return number_; }

 private:
  int number_;
};

inline constexpr int kToPrinter = 1;  // destination: the printer
// destination: the print file, which receives the run's pages blank (the program writes it
// only for the page count). It is written new: whatever stands at its name is removed first,
// never followed.
inline constexpr int kToFile = 2;

class ReportControl {
 public:
  virtual ~ReportControl() = default;

  // Clears every setting: template, slots, formulas, password, selection, target,
  // destination, print file and setting 16. The cancel check stays.
  virtual void reset() = 0;
  // Loads the template at once (so its subreports can be asked for); formulas already set
  // are kept.
  virtual void setTemplate(const std::string& path) = 0;
  virtual void setDataFile(int slot, const std::string& path) = 0;
  // "NAME=value": the formula is matched by its name; the slot only orders the settings.
  virtual void setFormula(int slot, const std::string& text) = 0;
  // A leading line feed is ignored. The text is kept only to open the data files.
  virtual void setPassword(const std::string& text) = 0;
  // Record selection of the main report, in the formula language.
  virtual void setSelection(const std::string& formula) = 0;
  virtual int subreportCount() = 0;
  virtual std::string subreportName(int index) = 0;
  // "" goes back to the main report.
  virtual void selectSubreport(const std::string& name) = 0;
  virtual void setDestination(int destination) = 0;
  virtual void setPrintFileName(const std::string& path) = 0;
  // Accepted for the callers that set it; this engine has no use for it.
  virtual void setOption16(int value) = 0;
  // Produces the report; returns when the output is complete.
  virtual void run() = 0;
  // Pages of the last run.
  virtual int pageCount() const = 0;
  // Asked before a run, between records and between pages; true stops the run with
  // kCancelled, and a cancelled run leaves no output.
  virtual void setCancelCheck(std::function<bool()> cancelled) = 0;
};

// The engine of the program: JSON templates, data through the database layer, pages laid out
// with Pango and written by cairo as PDF; a printer run is one PDF job to the system's default
// printer (CUPS, which honours CUPS_SERVER). With the environment variable
// KEIL05_PRINT_PDF_DIR set, printer runs go to numbered PDF files in that folder instead.
//
// The engine lives in its own shared library (libKEREPORT.so), so that its drawing and print
// libraries are loaded at the first print, not at every start. The control returned here
// loads it at its first call other than setCancelCheck; when the library cannot be loaded,
// that call throws ReportError(KEIL05LIB::kClassNotRegistered).
std::unique_ptr<ReportControl> makeReportEngine();

// Class identity of the engine, its library's file, the environment variable that may name
// that file instead, and its one C-linkage entry point (signature KEIL05LIB::FactoryFn).
inline constexpr KEIL05LIB::Guid CLSID_ReportEngine{
    0x6b1f0c31, 0x3c2e, 0x4d51, {0x9a, 0x10, 0x5e, 0x21, 0x44, 0x0b, 0x7f, 0x01}};
inline constexpr const char* kLibraryFile = "libKEREPORT.so";
inline constexpr const char* kLibraryEnvironment = "KEREPORT_PATH";
inline constexpr const char* kFactorySymbol = "KEREPORT_CreateInstance";

}  // namespace ke::report
