#pragma once
// ModUtil: the checks of a contracting project and of its contracts.
//
// - The project check: a contracting project counts as validated when its header is complete
//   and it has at least one validated contract to date and no unvalidated contract (to date
//   or later). The interactive form asks before storing an incomplete project; the silent
//   form only answers.
// - The contract-to-date checks: the change check of the two editor pages and the soft check
//   of the save, whose first failing test asks one question and, on No, takes the user to the
//   page and box of that datum.
// - The later-contract checks: its soft check (several boxes may be marked) and its change
//   check.
//
// The rules themselves are pure functions over the records; the procedures named after the
// module's own read the module state, ask through the message box and reach the pages only
// through the page navigator, so that they need no window.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/page_registry.h"
#include "library/records/records.h"

namespace ke::contracting {

// The checks reach the pages (the contract editor's FrmPN21 and FrmPN22, the later-contract
// form FrmPN31) through the page navigator (ke::shell::navigator()): the page named comes to
// the front and its box (by object name) takes the focus.

// What the contracts of a project say about it.
enum class EstadoContratos {
  Validados,    // at least one validated contract to date, none unvalidated
  NoValidados,  // no validated contract to date, or an unvalidated one somewhere
  ErrorBase,    // the database could not be read: nothing is known
};

// One failing test of the contract-to-date soft check.
struct FalloContrato {
  int prueba;                  // 1 to 29, in the order the tests run
  int texto;                   // the question's text number (201, 329, 58 or 202)
  ke::shell::PageName pagina;  // paginas::kFrmPN21 or kFrmPN22
  const char* caja;            // the box of the datum
  bool pintada;                // whether the box is painted pale yellow
};

// The start of the call's window for a contract (both limits belong to it), "YYYY/MM/DD".
inline constexpr const char* kInicioVentana = "2004/10/01";
inline constexpr const char* kFinVentana = "2005/09/30";

// A date text of the pages ("d/m/yyyy") as "YYYY/MM/DD", or nothing when it is not a real
// date.
std::optional<std::string> fechaOrdenable(const std::string& fecha);

}  // namespace ke::contracting

namespace ModUtil {

// The header rule: a name that is not blank and, when the earlier file number is above 0,
// the promoter's tax number and company name as well.
bool Cabecera_Contratacion_Completa(const KEIL05LIB::T_clsIL& proyecto,
                                    std::int32_t plNumeroExpediente);

// The contracts rule over TBQXILDC and TBQXILCP for the project key, on a connection of its
// own. A Null flag counts as not validated.
ke::contracting::EstadoContratos Estado_Contratos(
    const std::string& psBase, const std::string& psNif, const std::string& psDiscrimi,
    const std::string& psSubtipo, std::int32_t plIdProyecto, const std::string& psBasSys,
    const std::string& psContrasena);
// True only when Estado_Contratos answers Validados.
bool bContratosValidados(const std::string& psBase, const std::string& psNif,
                         const std::string& psDiscrimi, const std::string& psSubtipo,
                         std::int32_t plIdProyecto, const std::string& psBasSys,
                         const std::string& psContrasena);

// The save check of the project page's Grabar over gtProyecto, with the earlier file number
// as the page's box holds it. An incomplete header asks 201 (No: false, nothing changed);
// contracts that stand in the way are told with 5040 and the flag becomes false; a complete
// project with validated contracts gets the flag true. A database that cannot be read is
// reported as such and answers false: nothing is to be stored on a guess.
bool Valida_Proyecto_Contratacion(std::int32_t plNumeroExpediente);

// The silent check of gtProyecto: the header by its own file number and the contracts rule.
// Nothing when the contracts could not be read.
std::optional<bool> Estado_Validado_Proyecto_Contratacion();
// The same, a read failure counting as not validated.
bool Calcula_Validado_Proyecto_Contratacion();
// What the last contracts rule could not read (the database and the error), "" after a read.
std::string Ultimo_Error_Contratos();

// The first failing test of the soft check of a contract to date, or nothing when it passes.
std::optional<ke::contracting::FalloContrato> Primer_Fallo_ContratoFecha(
    const KEIL05LIB::T_clsContratoFecha& contrato);

// True when `contrato` equals `inicial` on every field the editor's change check compares.
bool Contrato_Fecha_Sin_Cambios(const KEIL05LIB::T_clsContratoFecha& contrato,
                                const KEIL05LIB::T_clsContratoFecha& inicial);
// The same over gtContratoFecha and gtContratoFechaInicial.
bool bComprobarCambiosContratoFecha();

// The soft check of gtContratoFecha at the contract page's save. True: store it (validated
// flag set); false: the user has been taken to the box to correct and nothing is to be stored.
bool Valida_ContratoFecha();

// The boxes the later-contract soft check marks, in the order it marks them; empty when the
// record is complete. The focus ends on the last.
std::vector<std::string> Fallos_ContratoPosterior(const KEIL05LIB::T_clsContratoPosterior& c);

// The soft check of gtContratoPosterior: marks the boxes on FrmPN31 and asks 201 once. True:
// store it (validated flag set); false: nothing is to be stored.
bool Valida_ContratoPosterior();

// True when `contrato` equals `inicial` on the fields of the later-contract change check.
bool Contrato_Posterior_Sin_Cambios(const KEIL05LIB::T_clsContratoPosterior& contrato,
                                    const KEIL05LIB::T_clsContratoPosterior& inicial);

}  // namespace ModUtil
