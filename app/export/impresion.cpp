#include "app/export/impresion.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "app/export/export_texts.h"
#include "app/shell/messages.h"
#include "app/shell/mod_ini.h"
#include "app/shell/module_state.h"
#include "platform/ado/error.h"
#include "platform/report/formula.h"
#include "resources/strings/string_table.h"

namespace ke::exporting {
namespace {

using ke::report::ReportControl;
using ke::report::ReportError;
namespace code = ke::report::code;

// Texts of the printing (string table).
constexpr int kTituloImpresion = 6026;         // "IMPRESION" (Spanish in both languages)
constexpr int kTextoAccesoDatos = 5140;        // "ERROR DE ACCESO A LA BASE DE DATOS"
constexpr int kTextoCancelada = 5141;          // "OPERACION CANCELADA POR EL USUARIO"
constexpr int kTextoInformeFallido = 5180;     // form %1 could not be printed: %2
constexpr int kTextoSinImpresora = 5143;       // no default printer
constexpr int kTextoBaseIlegible = 5144;       // application database unreadable
constexpr int kTextoDemasiadasPaginas = 5181;  // numbered set too long (form %1, limit %2)

const char* const kMesesCastellano[12] = {"enero",      "febrero", "marzo",     "abril",
                                          "mayo",       "junio",   "julio",     "agosto",
                                          "septiembre", "octubre", "noviembre", "diciembre"};
const char* const kMesesEuskera[12] = {"urtarrila", "otsaila", "martxoa", "apirila",
                                       "maiatza",   "ekaina",  "uztaila", "abuztua",
                                       "irala",     "urria",   "azaroa",  "abendua"};

// A failure of the print with the report it belongs to.
struct PrintFailure {
  std::string report;
  std::string text;
};

// A failure of the print, under the printing's title; %1 and %2 of the text from `fillers`.
void avisa(int textId, const std::vector<std::string>& fillers = {}) {
  ke::shell::showTextMessage(texts::kTituloImpresionSolicitud, textId, fillers, kMensajeError,
                             kBotonesAceptar);
}

// The print itself; failures leave it as exceptions.
class Impresion {
 public:
  Impresion(PrintServices& s, const Informes& informes)
      : s_(s), engine_(*s.engine), informes_(informes) {}

  PrintResult run() {
    const auto today = s_.today ? s_.today()
                                : std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(
                                      std::chrono::system_clock::now())};
    sello_ = "SELLO=" + ke::report::quoteFormulaText("G11 - " + ModVar::gsHash);
    fecha_ = "FECHA=" +
             ke::report::quoteFormulaText(Fecha_Euskera(today) + " / " + Fecha_Castellano(today));
    app_ = ModVar::gsUbica + ModVar::gsBaseIL;
    aux_ = ModVar::gsUbica + ModVar::gsBaseAX;
    password_ = "\n" + ModVar::gsContrasena;
    filtroEntidad_ =
        "{TBQXDAGE.DAGENIF} = " + ke::report::quoteFormulaText(ModVar::gsNif) +
        " AND {TBQXDAGE.DAGEDISCRI} = " + ke::report::quoteFormulaText(ModVar::gsDiscrimi);
    engine_.setCancelCheck([this] { return s_.progress && s_.progress->cancelled(); });

    informeEntidad(1);
    // The number of runs is known once the project list is read.
    const bool hayC = lineTest("C");
    if (hayC) informeEntidad(2);
    if (!lineTest("I")) return PrintResult::Printed;
    portadaInsercion();

    const std::vector<std::int32_t> proyectos = proyectosValidados();
    progress((hayC ? 3 : 2) + static_cast<int>(proyectos.size()) * 8);
    PagePlan plan;
    plan.start.resize(proyectos.size());
    for (std::size_t p = 0; p < proyectos.size(); ++p) {
      for (int k = 4; k <= 7; ++k) {
        informeProyecto(k, proyectos[p], nullptr);
        if (!plan.add(p, k, engine_.pageCount())) {
          throw PrintFailure{std::to_string(k), ""};
        }
      }
    }
    for (std::size_t p = 0; p < proyectos.size(); ++p) {
      for (int k = 4; k <= 7; ++k) informeProyecto(k, proyectos[p], &plan, p);
    }
    return PrintResult::Printed;
  }

 private:
  void progress(int total) {
    if (s_.progress) s_.progress->setTotal(total);
  }

  // Before every run: a cancel stops the print before the run starts.
  void begin(int k, bool preparing = false) {
    current_ = std::to_string(k);  // the messages name the form, not its template file
    if (s_.progress) {
      if (s_.progress->cancelled()) throw ReportError(code::kCancelled, "Operación cancelada.");
      s_.progress->advance(k, preparing);
      if (s_.progress->cancelled()) throw ReportError(code::kCancelled, "Operación cancelada.");
    }
  }
  std::string plantilla(int k) const {
    return ModVar::gsUbiRpt + informes_[static_cast<std::size_t>(k)];
  }

  // The subreports of the loaded template, each given what the table lists for its index.
  void subinformes(const std::function<void(int index)>& give) {
    const int n = engine_.subreportCount();
    for (int i = 0; i < n; ++i) {
      engine_.selectSubreport(engine_.subreportName(i));
      give(i);
    }
    engine_.selectSubreport("");
  }
  void datos(int from, int to, const std::string& file) {
    for (int slot = from; slot <= to; ++slot) engine_.setDataFile(slot, file);
  }

  // Reports 1 and 2: the entity and the contracting line.
  void informeEntidad(int k) {
    begin(k);
    engine_.reset();
    engine_.setTemplate(plantilla(k));
    datos(0, k == 1 ? 0 : 1, app_);
    engine_.setFormula(1, sello_);
    engine_.setPassword(password_);
    engine_.setSelection(filtroEntidad_);
    subinformes([&](int i) {
      if (i == 1 || (i == 2 && k == 2)) {
        datos(0, 0, app_);
        engine_.setPassword(password_);
      } else if (i == 2) {
        datos(0, 0, app_);
        engine_.setFormula(1, fecha_);
        engine_.setPassword(password_);
      } else if (i == 3) {
        datos(0, k == 1 ? 2 : 3, app_);
        datos(k == 1 ? 3 : 4, k == 1 ? 4 : 6, aux_);
        engine_.setPassword(password_);
      }
    });
    engine_.setDestination(ke::report::kToPrinter);
    engine_.setOption16(1);
    engine_.run();
  }

  // Report 3: the insertion line's cover, with the seal only.
  void portadaInsercion() {
    begin(3);
    engine_.reset();
    engine_.setDestination(ke::report::kToPrinter);
    engine_.setFormula(0, sello_);
    engine_.setTemplate(plantilla(3));
    engine_.run();
  }

  // Reports 4 to 7 of one project: into the scratch file (plan null) or on the printer.
  void informeProyecto(int k, std::int32_t idpro, const PagePlan* plan, std::size_t p = 0) {
    begin(k, plan == nullptr);
    engine_.reset();
    if (plan) {
      engine_.setDestination(ke::report::kToPrinter);
    } else {
      engine_.setDestination(ke::report::kToFile);
      if (!scratch_) scratch_.emplace(ModVar::gsUbiRpt);
      engine_.setPrintFileName(scratch_->path());
    }
    engine_.setTemplate(plantilla(k));
    datos(0, k == 5 ? 2 : 1, app_);
    engine_.setFormula(0, sello_);
    if (plan) {
      engine_.setFormula(
          1, "PAGINI=" + std::to_string(plan->start[p][static_cast<std::size_t>(k - 4)]));
      engine_.setFormula(2, "TOTPAG='" + std::to_string(plan->total) + "'");
    }
    engine_.setPassword(password_);
    engine_.setSelection(filtroEntidad_ + " AND {TBQXILPR.QXKE_IDPRO} = " + std::to_string(idpro));
    if (k != 4) {
      subinformes([&](int i) {
        if (k == 5 && i == 0) {
          datos(0, 8, app_);
          engine_.setPassword(password_);
        } else if (k != 5 && i <= 2) {
          datos(0, 0, app_);
          engine_.setPassword(password_);
        }
      });
    }
    engine_.run();
  }

  // Opens the application database through a new connection helper in goADO.
  struct Conexion {
    KEIL05LIB::ConnectionPtr connection;
    bool open = false;
    Conexion() {
      ModVar::goADO = ke::shell::newKEADO05();
      open = ModVar::goADO &&
             ModVar::goADO->ConectaADO(connection, ke::shell::applicationDatabasePath(),
                                       ke::shell::workgroupPath(), ModVar::gsContrasena) == 0;
    }
    ~Conexion() {
      if (open) ModVar::goADO->DesConectaADO(connection);
    }
  };

  bool lineTest(const std::string& letter) {
    current_.clear();
    return Existe_Proyecto_Accion(letter);
  }

  // The checked insertion projects, read once so that both passes see the same list; the
  // order is the project number's.
  std::vector<std::int32_t> proyectosValidados() {
    current_.clear();
    Conexion c;
    if (!c.open) throw ke::ado::Error(ke::ado::err::kGeneric, "");
    KEIL05LIB::RecordsetPtr rs;
    if (ModVar::goADO->RsADO(rs, c.connection,
                             "SELECT * FROM TBQXILPR WHERE QXKE_NIF = ? AND QXKE_DISCRIMI = ? AND "
                             "QXKE_ACCI = 'I' AND QXKE_VALIDADO = 1 ORDER BY QXKE_IDPRO",
                             KEIL05LIB::T_Bloqueo::Solo_Lectura,
                             {ke::ado::Value(ModVar::gsNif), ke::ado::Value(ModVar::gsDiscrimi)}) !=
            0 ||
        !rs) {
      throw ke::ado::Error(ke::ado::err::kGeneric, "");
    }
    std::vector<std::int32_t> ids;
    // The rows are all in memory: moving on cannot fail, so the loop ends at the last row.
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) ids.push_back(rs->int32("QXKE_IDPRO"));
    return ids;
  }

 public:
  std::string current_;

 private:
  PrintServices& s_;
  ReportControl& engine_;
  const Informes& informes_;
  std::string sello_, fecha_, app_, aux_, password_, filtroEntidad_;
  std::optional<ScratchFile> scratch_;  // made for the first page count, gone with the print
};

}  // namespace

bool PagePlan::add(std::size_t project, int report, std::int32_t pages) {
  if (pages < 0 || pages > kMaxNumberedPages - total) return false;
  start.at(project).at(static_cast<std::size_t>(report - 4)) = total + 1;
  total += pages;
  return true;
}

Informes Carga_Informes() {
  Informes informes;
  ModVar::gsUbiRpt = ModIni::Lee_Ini("Informes", "UBIRPT", ModVar::gsFicheroIni);
  for (int i = 1; i <= 7; ++i) {
    char key[8];
    std::snprintf(key, sizeof key, "RPT%02d", i);
    informes[static_cast<std::size_t>(i)] = ModIni::Lee_Ini("Informes", key, ModVar::gsFicheroIni);
  }
  return informes;
}

bool Existe_Proyecto_Accion(const std::string& psAccion) {
  ModVar::goADO = ke::shell::newKEADO05();
  KEIL05LIB::ConnectionPtr connection;
  if (!ModVar::goADO ||
      ModVar::goADO->ConectaADO(connection, ke::shell::applicationDatabasePath(),
                                ke::shell::workgroupPath(), ModVar::gsContrasena) != 0) {
    throw ke::ado::Error(ke::ado::err::kGeneric, "");
  }
  KEIL05LIB::RecordsetPtr rs;
  const std::int32_t rc = ModVar::goADO->RsADO(
      rs, connection,
      "SELECT QXKE_IDPRO FROM TBQXILPR WHERE QXKE_NIF = ? AND QXKE_DISCRIMI = ? AND QXKE_ACCI = ?",
      KEIL05LIB::T_Bloqueo::Solo_Lectura,
      {ke::ado::Value(ModVar::gsNif), ke::ado::Value(ModVar::gsDiscrimi),
       ke::ado::Value(psAccion)});
  const bool found = rc == 0 && rs && !rs->empty();
  rs.reset();
  ModVar::goADO->DesConectaADO(connection);
  if (rc != 0) throw ke::ado::Error(ke::ado::err::kGeneric, "");
  return found;
}

std::string Fecha_Castellano(std::chrono::year_month_day fecha) {
  return std::to_string(static_cast<unsigned>(fecha.day())) + " de " +
         kMesesCastellano[static_cast<unsigned>(fecha.month()) - 1] + " de " +
         std::to_string(static_cast<int>(fecha.year()));
}

std::string Fecha_Euskera(std::chrono::year_month_day fecha) {
  return std::to_string(static_cast<int>(fecha.year())) + "eko " +
         kMesesEuskera[static_cast<unsigned>(fecha.month()) - 1] + "ren " +
         std::to_string(static_cast<unsigned>(fecha.day())) + "a";
}

ScratchFile::ScratchFile(const std::string& templateFolder) {
  namespace fs = std::filesystem;
  const std::string inFolder = templateFolder + "Prueba";
  // What stands at the name is removed by the engine, never followed: a file or a link can
  // be, a folder cannot.
  struct stat entry {};
  const bool free =
      ::lstat(inFolder.c_str(), &entry) != 0 ? errno == ENOENT : !S_ISDIR(entry.st_mode);
  std::error_code ec;
  if (!templateFolder.empty() && fs::is_directory(templateFolder, ec) &&
      ::access(templateFolder.c_str(), W_OK) == 0 && free) {
    path_ = inFolder;
    return;
  }
  std::string pattern = (fs::temp_directory_path(ec) / "keil05-impresion-XXXXXX").string();
  if (ec || !::mkdtemp(pattern.data())) {
    path_ = inFolder;  // nowhere else to go: the engine's failure names the file
    return;
  }
  ownFolder_ = pattern;
  path_ = (fs::path(ownFolder_) / "Prueba").string();
}

ScratchFile::~ScratchFile() {
  if (ownFolder_.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(ownFolder_, ec);
}

PrintResult Imprime_Solicitud(PrintServices& services) {
  const Informes informes = Carga_Informes();
  Impresion impresion(services, informes);
  auto plain = [&](int textId) {
    if (services.plainBox) {
      services.plainBox(ke::res::textFor(ke::res::kSpanish, kTituloImpresion),
                        ke::res::textFor(ke::res::kSpanish, textId));
    }
  };
  // The progress goes before any message, so that the message is the window on top.
  auto ended = [&] {
    if (services.progress) services.progress->finish();
  };
  try {
    const PrintResult printed = impresion.run();
    ended();
    return printed;
  } catch (const ReportError& e) {
    ended();
    switch (e.number()) {
      case code::kDataAccess:
      case code::kDataRead:
        plain(kTextoAccesoDatos);
        return PrintResult::Failed;
      case code::kCancelled:
        plain(kTextoCancelada);
        return PrintResult::Cancelled;
      case code::kNoPrinter:
        avisa(kTextoSinImpresora);
        return PrintResult::Failed;
      default:
        avisa(kTextoInformeFallido, {impresion.current_, e.what()});
        return PrintResult::Failed;
    }
  } catch (const PrintFailure& f) {
    ended();
    avisa(kTextoDemasiadasPaginas, {f.report, std::to_string(kMaxNumberedPages)});
    return PrintResult::Failed;
  } catch (const ke::ado::Error&) {
    ended();
    avisa(kTextoBaseIlegible);
    return PrintResult::Failed;
  }
}

}  // namespace ke::exporting
