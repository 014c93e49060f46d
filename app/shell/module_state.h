#pragma once
// The state that the windows of the program share: the configuration read at start-up, the
// user and language, the shared objects, the current entity, the project and child record
// being edited with their saved copies, modes and the results of the modal dialogs.
//
// The variables live in one object, ModVar::state, and every window reads and writes them
// directly through the names below (ModVar::gsNif ...). At program start every text is
// empty, every number 0, every Boolean false and every object unset; resetModuleState()
// returns everything to that start.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

#include "app/shell/cls_mensaje.h"
#include "library/interfaces.h"
#include "library/records/records.h"

// A one-character text: storing a longer text keeps its first character, storing "" keeps a
// blank. Characters are UTF-8; a text that is not UTF-8 keeps its first byte.
class FixedChar {
 public:
  FixedChar() = default;
  explicit FixedChar(std::string_view text) { assign(text); }
  FixedChar& operator=(std::string_view text) {
    assign(text);
    return *this;
  }
  FixedChar& operator=(const char* text) { return *this = std::string_view(text); }
  FixedChar& operator=(const std::string& text) { return *this = std::string_view(text); }

  const std::string& str() const { return value_; }
  operator const std::string&() const { return value_; }

  friend bool operator==(const FixedChar& a, std::string_view b) { return a.value_ == b; }
  friend bool operator==(const FixedChar& a, const FixedChar& b) { return a.value_ == b.value_; }

 private:
  void assign(std::string_view text);
  std::string value_ = " ";
};

namespace ModVar {

struct State {
  // Configuration, read from the configuration file at start-up.
  std::string gsFicheroIni;  // full path of the configuration file
  std::string gsNetConfig;  // "L" data on this computer, "R" in a network folder, "" not configured
  std::string gsUbica;      // folder of the databases, ending in "/"
  std::string gsExtenBas;   // extension of the database files, without the point
  std::string gsBaseIL;     // file name of the application database
  std::string gsBaseAX;     // file name of the auxiliary database
  std::string gsBasSys;     // file name of the workgroup database
  std::string gsContrasena;   // database password, deciphered; never shown or logged
  std::string gsRutaImporta;  // folder where the import file chooser starts
  std::string gsBaseExp;      // file name of the export template database
  std::string gsUbiExp;       // folder of the export template
  std::string gsUbiTmp;       // folder where an export is assembled
  std::string gsExtenXmlC;    // extension of the export package file
  std::string gsUbiRpt;       // folder of the report templates
  std::string gsServicio;     // service code of new projects
  std::string gsTipo;         // type code of new projects
  std::string gsAnio;         // year of the call
  std::string gsSubtipo;      // application subtype, always "IL"

  // User and language.
  std::string gsUsuario;      // login name, "DEFAULT" when the system gives none
  std::int16_t giIdioma = 0;  // 1 Spanish, 2 Basque
  FixedChar gsLetraIdioma;    // "C" Spanish, "E" Basque

  // Shared objects, created at start-up and released when the main window unloads.
  std::unique_ptr<KEIL05LIB::_KEADO05> goADO;  // connection helper of the windows' own queries
  std::unique_ptr<KEIL05LIB::_KERV05> goRV;    // reader of an entity's general data
  std::unique_ptr<ClsMensaje> goMensaje;       // the message box
  std::unique_ptr<KEIL05LIB::_ClsIL> goClsIL;  // project record store of the project pages

  // Current entity.
  std::string gsNif;                // tax-number key of the entity (9 characters)
  std::string gsDiscrimi;           // discriminator
  std::string gsFJ;                 // legal-form letter, "" for a natural person
  std::string gsFJE;                // the entity's DAGEFJE
  std::string gsRazonSocial;        // entity name
  std::string gsDepartamento;       // department
  std::string gsAccion;             // aid line: "I" insertion, "C" contracting
  bool gbEntidadImportada = false;  // true from an import until the main screen selected the entity
  std::string gsNifImportado;       // tax number of the file being imported
  std::string gsDiscrimiImportado;  // discriminator of the file being imported

  // Current project and child records, each with the copy taken when it was created or read.
  std::int32_t glIdProyecto = 0;  // project number of the current project
  KEIL05LIB::T_clsIL gtProyecto;
  KEIL05LIB::T_clsIL gtProyectoInicial;
  KEIL05LIB::T_clsContratoFecha gtContratoFecha;
  KEIL05LIB::T_clsContratoFecha gtContratoFechaInicial;
  KEIL05LIB::T_clsContratoPosterior gtContratoPosterior;
  KEIL05LIB::T_clsContratoPosterior gtContratoPosteriorInicial;
  KEIL05LIB::T_clsEstadistica gtEstadistica;
  KEIL05LIB::T_clsEstadistica gtEstadisticaInicial;
  KEIL05LIB::T_clsGasto234 gtGasto234;
  KEIL05LIB::T_clsGasto234 gtGasto234Inicial;
  KEIL05LIB::T_clsIngreso gtIngreso;
  KEIL05LIB::T_clsIngreso gtIngresoInicial;

  // Modes and navigation.
  std::string gsProceso;       // "IMPORTAR", "UBICAR" or "INSERCION"
  std::string gsModoProyecto;  // "NUEVO" or "MODIFICAR"; the edit lock acts only on "MODIFICAR"
  std::string gsModoContrato;  // "NUEVO" or "MODIFICAR" for the contract being edited
  std::int32_t glProyectoAbierto = 0;       // number of the open project, 0 for a new one
  std::string gsModoGasto;                  // "NUEVO" or "MODIFICAR"
  std::string gsModoIngreso;                // "NUEVO" or "MODIFICAR"
  std::int16_t giTipoGasto = 0;             // 1 training, 2 management
  std::int32_t glGastoSeleccionado = 0;     // expense to select again, 0 none
  std::int32_t glIngresoSeleccionado = 0;   // income to select again, 0 none
  std::int32_t glContratoSeleccionado = 0;  // contract to select again, 0 none
  std::int16_t giTabEstadistica = 0;        // statistics tab to show again
  std::string gsFormOrigen;                 // page that opened the contract list
  std::int16_t giIdPersonaCP = 0;           // staff member of the promoter centre being edited
  std::string gsModoPersonaCP;              // "1" new staff member, "0" existing one
  bool gbCambiosCentroCP = false;           // the centre form left for a member with its
                                            // completeness flag still to be stored
  std::int16_t giFilaProyecto = 0;          // row of the project list to select again
  bool gbSoloConsulta = false;              // consult-only mode of the project pages
  // Later contract to select again, 0 none.
  std::int32_t glContratoPosteriorSeleccionado = 0;
  // The project locks this program took and has not given back (NIF key, discriminator,
  // number, subtype): given back when the program is told to end.
  std::set<std::tuple<std::string, std::string, std::int32_t, std::string>> locksHeld;
  // The open project's edit lock was taken by this opening (app/shell/open_project.h).
  bool openProjectLocked = false;

  // Dialog results.
  std::string gsRutaElegida;  // file chooser or data-location result, "" when cancelled
  std::string gsCodigoMunicipio;
  std::string gsNombreMunicipio;
  std::string gsProvinciaMunicipio;
  bool gbMunicipioElegido = false;
  std::string gsCodigoColectivo;
  std::string gsDescColectivo;
  bool gbColectivoElegido = false;
  std::string gsCodigoCNO;
  std::string gsDescCNO;
  bool gbCNOElegido = false;
  std::string gsCodigoTipoContrato;
  std::string gsDescTipoContrato;
  bool gbTipoContratoElegido = false;
  std::string gsCodigoTitulacion;
  std::string gsDescTitulacion;
  bool gbTitulacionElegida = false;
  std::string gsCodigoGrupoCotizacion;
  std::string gsDescGrupoCotizacion;
  bool gbGrupoCotizacionElegido = false;

  // Export values, valid during one export.
  std::string gsFechaEnvio;    // "dd/mm/yyyy hh:mm:ss"
  std::string gsTipoEnvio;     // "1" diskette, "2" folder, "-1" cancelled
  std::string gsRutaEnvio;     // destination folder
  std::string gsFicheroEnvio;  // name of the package file
  std::string gsHash;          // seal value of the generated package
};

extern State state;

// Configuration, read from the configuration file at start-up.
inline std::string& gsFicheroIni = state.gsFicheroIni;
inline std::string& gsNetConfig = state.gsNetConfig;
inline std::string& gsUbica = state.gsUbica;
inline std::string& gsExtenBas = state.gsExtenBas;
inline std::string& gsBaseIL = state.gsBaseIL;
inline std::string& gsBaseAX = state.gsBaseAX;
inline std::string& gsBasSys = state.gsBasSys;
inline std::string& gsContrasena = state.gsContrasena;
inline std::string& gsRutaImporta = state.gsRutaImporta;
inline std::string& gsBaseExp = state.gsBaseExp;
inline std::string& gsUbiExp = state.gsUbiExp;
inline std::string& gsUbiTmp = state.gsUbiTmp;
inline std::string& gsExtenXmlC = state.gsExtenXmlC;
inline std::string& gsUbiRpt = state.gsUbiRpt;
inline std::string& gsServicio = state.gsServicio;
inline std::string& gsTipo = state.gsTipo;
inline std::string& gsAnio = state.gsAnio;
inline std::string& gsSubtipo = state.gsSubtipo;

// User and language.
inline std::string& gsUsuario = state.gsUsuario;
inline std::int16_t& giIdioma = state.giIdioma;
inline FixedChar& gsLetraIdioma = state.gsLetraIdioma;

// Shared objects, created at start-up and released when the main window unloads.
inline std::unique_ptr<KEIL05LIB::_KEADO05>& goADO = state.goADO;
inline std::unique_ptr<KEIL05LIB::_KERV05>& goRV = state.goRV;
inline std::unique_ptr<ClsMensaje>& goMensaje = state.goMensaje;
inline std::unique_ptr<KEIL05LIB::_ClsIL>& goClsIL = state.goClsIL;

// Current entity.
inline std::string& gsNif = state.gsNif;
inline std::string& gsDiscrimi = state.gsDiscrimi;
inline std::string& gsFJ = state.gsFJ;
inline std::string& gsFJE = state.gsFJE;
inline std::string& gsRazonSocial = state.gsRazonSocial;
inline std::string& gsDepartamento = state.gsDepartamento;
inline std::string& gsAccion = state.gsAccion;
inline bool& gbEntidadImportada = state.gbEntidadImportada;
inline std::string& gsNifImportado = state.gsNifImportado;
inline std::string& gsDiscrimiImportado = state.gsDiscrimiImportado;

// Current project and child records, each with the copy taken when it was created or read.
inline std::int32_t& glIdProyecto = state.glIdProyecto;
inline KEIL05LIB::T_clsIL& gtProyecto = state.gtProyecto;
inline KEIL05LIB::T_clsIL& gtProyectoInicial = state.gtProyectoInicial;
inline KEIL05LIB::T_clsContratoFecha& gtContratoFecha = state.gtContratoFecha;
inline KEIL05LIB::T_clsContratoFecha& gtContratoFechaInicial = state.gtContratoFechaInicial;
inline KEIL05LIB::T_clsContratoPosterior& gtContratoPosterior = state.gtContratoPosterior;
inline KEIL05LIB::T_clsContratoPosterior& gtContratoPosteriorInicial =
    state.gtContratoPosteriorInicial;
inline KEIL05LIB::T_clsEstadistica& gtEstadistica = state.gtEstadistica;
inline KEIL05LIB::T_clsEstadistica& gtEstadisticaInicial = state.gtEstadisticaInicial;
inline KEIL05LIB::T_clsGasto234& gtGasto234 = state.gtGasto234;
inline KEIL05LIB::T_clsGasto234& gtGasto234Inicial = state.gtGasto234Inicial;
inline KEIL05LIB::T_clsIngreso& gtIngreso = state.gtIngreso;
inline KEIL05LIB::T_clsIngreso& gtIngresoInicial = state.gtIngresoInicial;

// Modes and navigation.
inline std::string& gsProceso = state.gsProceso;
inline std::string& gsModoProyecto = state.gsModoProyecto;
inline std::string& gsModoContrato = state.gsModoContrato;
inline std::int32_t& glProyectoAbierto = state.glProyectoAbierto;
inline std::string& gsModoGasto = state.gsModoGasto;
inline std::string& gsModoIngreso = state.gsModoIngreso;
inline std::int16_t& giTipoGasto = state.giTipoGasto;
inline std::int32_t& glGastoSeleccionado = state.glGastoSeleccionado;
inline std::int32_t& glIngresoSeleccionado = state.glIngresoSeleccionado;
inline std::int32_t& glContratoSeleccionado = state.glContratoSeleccionado;
inline std::int32_t& glContratoPosteriorSeleccionado = state.glContratoPosteriorSeleccionado;
inline std::int16_t& giTabEstadistica = state.giTabEstadistica;
inline std::string& gsFormOrigen = state.gsFormOrigen;
inline std::int16_t& giIdPersonaCP = state.giIdPersonaCP;
inline std::string& gsModoPersonaCP = state.gsModoPersonaCP;
inline bool& gbCambiosCentroCP = state.gbCambiosCentroCP;
inline std::int16_t& giFilaProyecto = state.giFilaProyecto;
inline bool& gbSoloConsulta = state.gbSoloConsulta;

// Dialog results.
inline std::string& gsRutaElegida = state.gsRutaElegida;
inline std::string& gsCodigoMunicipio = state.gsCodigoMunicipio;
inline std::string& gsNombreMunicipio = state.gsNombreMunicipio;
inline std::string& gsProvinciaMunicipio = state.gsProvinciaMunicipio;
inline bool& gbMunicipioElegido = state.gbMunicipioElegido;
inline std::string& gsCodigoColectivo = state.gsCodigoColectivo;
inline std::string& gsDescColectivo = state.gsDescColectivo;
inline bool& gbColectivoElegido = state.gbColectivoElegido;
inline std::string& gsCodigoCNO = state.gsCodigoCNO;
inline std::string& gsDescCNO = state.gsDescCNO;
inline bool& gbCNOElegido = state.gbCNOElegido;
inline std::string& gsCodigoTipoContrato = state.gsCodigoTipoContrato;
inline std::string& gsDescTipoContrato = state.gsDescTipoContrato;
inline bool& gbTipoContratoElegido = state.gbTipoContratoElegido;
inline std::string& gsCodigoTitulacion = state.gsCodigoTitulacion;
inline std::string& gsDescTitulacion = state.gsDescTitulacion;
inline bool& gbTitulacionElegida = state.gbTitulacionElegida;
inline std::string& gsCodigoGrupoCotizacion = state.gsCodigoGrupoCotizacion;
inline std::string& gsDescGrupoCotizacion = state.gsDescGrupoCotizacion;
inline bool& gbGrupoCotizacionElegido = state.gbGrupoCotizacionElegido;

// Export values, valid during one export.
inline std::string& gsFechaEnvio = state.gsFechaEnvio;
inline std::string& gsTipoEnvio = state.gsTipoEnvio;
inline std::string& gsRutaEnvio = state.gsRutaEnvio;
inline std::string& gsFicheroEnvio = state.gsFicheroEnvio;
inline std::string& gsHash = state.gsHash;

}  // namespace ModVar

namespace ke::shell {

// Returns every variable of the module state to its value at program start.
void resetModuleState();

// Full path of the application database: the database folder followed by its file name.
std::string applicationDatabasePath();
// Full path of the auxiliary database (municipalities, occupations, activities, legal forms).
std::string auxiliaryDatabasePath();
// Full path of the workgroup file, "" when none is configured.
std::string workgroupPath();

// How the shell makes the library's objects and the message box. The program leaves the
// library makers at their default (the library's class factory) and sets the message box
// maker to its dialog; tests put makers of their own here (an in-process ClsIL, a double).
struct ObjectFactory {
  std::function<std::unique_ptr<KEIL05LIB::_KEADO05>()> makeKEADO05;
  std::function<std::unique_ptr<KEIL05LIB::_KERV05>()> makeKERV05;
  std::function<std::unique_ptr<KEIL05LIB::_ClsIL>()> makeClsIL;
  std::function<std::unique_ptr<ClsMensaje>()> makeMensaje;
};
ObjectFactory& objectFactory();
// Restores the default makers.
void resetObjectFactory();

// New library objects through the factory. One that cannot be made (no maker, the library
// cannot be loaded, the class is unknown) is written to the system log and gives nothing,
// with the reason in *why when asked: the caller reports it, it never stands for "no".
std::unique_ptr<KEIL05LIB::_KEADO05> newKEADO05(std::string* why = nullptr);
std::unique_ptr<KEIL05LIB::_KERV05> newKERV05(std::string* why = nullptr);
std::unique_ptr<KEIL05LIB::_ClsIL> newClsIL(std::string* why = nullptr);
// Puts a new project record store into ModVar::goClsIL; false (logged, goClsIL emptied) when
// it cannot be made.
bool createClsIL(std::string* why = nullptr);

}  // namespace ke::shell
