#pragma once
// Printing of the application of the current entity: the entity report, the contracting
// line's report, the insertion line's cover and, for every checked insertion project, four
// project reports whose pages are numbered as one set across all projects. The set is
// produced twice: once into a scratch file to learn its page counts, then on the printer.

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/report/report_control.h"

namespace ke::exporting {

// The seven template names, index 1 to 7 (index 0 unused).
using Informes = std::array<std::string, 8>;

// Reads [Informes] UBIRPT into gsUbiRpt and the keys RPT01..RPT07.
Informes Carga_Informes();

// True when the current entity has a project of the line ("C" or "I"), checked or not.
// Throws ke::ado::Error when the application database cannot be opened or read.
bool Existe_Proyecto_Accion(const std::string& psAccion);

std::string Fecha_Castellano(std::chrono::year_month_day fecha);  // "5 de marzo de 2005"
std::string Fecha_Euskera(std::chrono::year_month_day fecha);     // "2005eko martxoaren 5a"

// What the print shows while it runs; cancelled() is asked before every run and, inside a
// run, between rows and between pages.
class PrintProgress {
 public:
  virtual ~PrintProgress() = default;
  virtual void setTotal(int runs) = 0;
  // Form `report` (1 to 7) is about to run: into the scratch file to count its pages
  // (`preparing`), or on the printer.
  virtual void advance(int report, bool preparing) = 0;
  virtual bool cancelled() = 0;
  // The print is over: called once, before any message of the print is shown.
  virtual void finish() {}
};

struct PrintServices {
  ke::report::ReportControl* engine = nullptr;
  PrintProgress* progress = nullptr;  // may be null
  // The standard box (exclamation, OK) of the two plain Spanish errors.
  std::function<void(const std::string& title, const std::string& text)> plainBox;
  std::function<std::chrono::year_month_day()> today;  // the computer's date when empty
};

enum class PrintResult {
  Printed,    // every report due was produced
  Cancelled,  // the user cancelled (its box was shown)
  Failed      // a failure stopped the print (its message was shown)
};

// The page plan of the numbered set: start page of each report of each project, and the
// total. Counts run in 32 bits; a set beyond kMaxNumberedPages is refused.
inline constexpr std::int32_t kMaxNumberedPages = 1'000'000;
struct PagePlan {
  std::vector<std::array<std::int32_t, 4>> start;  // per project, reports 4 to 7
  std::int32_t total = 0;
  // Adds a run's pages; false when the set would pass kMaxNumberedPages.
  bool add(std::size_t project, int report, std::int32_t pages);
};

// The whole print. Messages other than the two plain boxes go through ModVar::goMensaje.
PrintResult Imprime_Solicitud(PrintServices& services);

// The scratch file of the page count: the template folder followed by "Prueba" or, when the
// template folder cannot be written, "Prueba" in a folder made for this print (owner only)
// in the user's temporary folder, removed with the object. The engine writes the file new,
// removing whatever stands at the name first.
class ScratchFile {
 public:
  explicit ScratchFile(const std::string& templateFolder);
  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  const std::string& path() const { return path_; }
  // The folder made for the print, or "" when the file is in the template folder.
  const std::string& ownFolder() const { return ownFolder_; }

 private:
  std::string path_, ownFolder_;
};

}  // namespace ke::exporting
