/*
 * Decides whether a project and its contracts count as validated, and records the answer in the
 * QXKE_VALIDADO flag of the records in ModVar. Plain functions judge the values they are given;
 * the Valida_ functions around them take the record from module state, put the question to the
 * user and set the flag. Their result tells whether to go on, not whether the data is valid: a
 * user who accepts incomplete data gets true with the flag false. The project also depends on its
 * contract rows, read by Estado_Contratos, which leaves its error text in a static string for the
 * message. Dates are compared as text in the form made by fechaOrdenable.
 */
#include "app/contracting/contract_checks.h"

#include <cstdio>
#include <string_view>

#include "app/contracting/contract_texts.h"
#include "app/shell/cls_mensaje.h"
#include "app/shell/messages.h"
#include "app/shell/mod_idioma.h"
#include "app/shell/mod_numeros.h"
#include "app/shell/module_state.h"
#include "app/shell/page_navigator.h"
#include "app/shell/text_utf8.h"
#include "platform/ado/error.h"
#include "platform/ado/recordset.h"

namespace ModUtil {
namespace {

using ke::contracting::EstadoContratos;
using ke::contracting::FalloContrato;
using ke::shell::paginas::kFrmPN21;
using ke::shell::paginas::kFrmPN22;
using KEIL05LIB::T_clsContratoFecha;
using KEIL05LIB::T_clsContratoPosterior;
namespace tx = ke::contracting::texts;

// The placeholders are positional: each use needs NIF, discriminator, subtype and project id, in
// that order.
constexpr const char* kClaveProyecto =
    "QXKE_NIF = ? AND QXKE_DISCRIMI = ? AND QXKE_SUBTIPO = ? AND QXKE_IDPRO = ?";
// Yes/No columns are stored 1/0. A Null flag is neither validated nor unvalidated: it counts
// neither for the project (first query) nor against it (second).
const std::string kContratosValidados = std::string("SELECT QXKE_IDCON FROM TBQXILDC WHERE ") +
                                        kClaveProyecto + " AND QXKE_VALIDADO <> 0";
// Looks for unvalidated rows in both contract tables, whereas the query above looks for validated
// ones in TBQXILDC only. The key appears twice, so eight values have to be bound.
const std::string kContratosSinValidar =
    std::string("SELECT QXKE_IDCON FROM TBQXILDC WHERE ") + kClaveProyecto +
    " AND QXKE_VALIDADO = 0 UNION SELECT QXKE_IDCON FROM TBQXILCP WHERE " + kClaveProyecto +
    " AND QXKE_VALIDADO = 0";

// A text made only of blanks counts as missing, exactly like an empty one.
bool blanco(const std::string& texto) { return ke::shell::utf8::trimBlanks(texto).empty(); }

// The page holding the box comes to the front and the box takes the focus; whether it is
// painted follows from the box's own focus colour.
void muestra(ke::shell::PageName pagina, const char* caja) {
  ke::shell::navigator().enfocar(pagina, caja);
}

// The last read failure of the contracts rule, for the message that reports it.
std::string& ultimoError() {
  // One text for the whole program: each call of Estado_Contratos overwrites it, so it has to be
  // read before the next call.
  static std::string texto;
  return texto;
}

}  // namespace

// QXKE_DENCOR is needed in any case; the NIF and name in QXKE_NIFPRO and QXKE_RAZPRO only once
// there is a file number. With number 0 a project having just QXKE_DENCOR is complete, with number
// 7 it is not.
bool Cabecera_Contratacion_Completa(const KEIL05LIB::T_clsIL& proyecto,
                                    std::int32_t plNumeroExpediente) {
  if (blanco(proyecto.QXKE_DENCOR)) return false;
  if (plNumeroExpediente > 0) {
    if (blanco(proyecto.QXKE_NIFPRO) || blanco(proyecto.QXKE_RAZPRO)) return false;
  }
  return true;
}

// Validados needs at least one validated row in TBQXILDC and no unvalidated row in either table.
// Two validated rows give Validados; one validated and one unvalidated give NoValidados, and so
// does a project without rows. One validated row beside one with a Null flag still gives
// Validados.
EstadoContratos Estado_Contratos(const std::string& psBase, const std::string& psNif,
                                 const std::string& psDiscrimi, const std::string& psSubtipo,
                                 std::int32_t plIdProyecto, const std::string& psBasSys,
                                 const std::string& psContrasena) {
  // Cleared first, so that the text of an earlier failure is not reported for this read.
  ultimoError().clear();
  ModVar::goADO = ke::shell::newKEADO05();
  if (!ModVar::goADO) {
    ultimoError() = psBase;
    return EstadoContratos::ErrorBase;
  }
  ke::ado::ConnectionPtr conexion;
  if (const std::int32_t rc = ModVar::goADO->ConectaADO(conexion, psBase, psBasSys, psContrasena);
      rc != 0) {
    ultimoError() = psBase + " (" + std::to_string(rc) + ")";
    return EstadoContratos::ErrorBase;
  }
  const ke::ado::Params clave = {psNif, psDiscrimi, psSubtipo, plIdProyecto};
  // Starts as the error, so a query that fails only has to leave its text; the state changes only
  // when a query has answered.
  EstadoContratos estado = EstadoContratos::ErrorBase;
  try {
    ke::ado::RecordsetPtr filas;
    std::int32_t rc = ModVar::goADO->RsADO(filas, conexion, kContratosValidados,
                                           KEIL05LIB::T_Bloqueo::Sin_Bloqueo, clave);
    if (rc != 0) {
      ultimoError() = psBase + " (" + std::to_string(rc) + ")";
    } else if (filas->eof()) {
      // Without a validated row the answer is settled and the second query is not run.
      estado = EstadoContratos::NoValidados;
    } else {
      ke::ado::RecordsetPtr pendientes;
      // The key is appended to a copy of itself, giving the eight values in the order of the two
      // halves of the UNION.
      ke::ado::Params dosVeces = clave;
      dosVeces.insert(dosVeces.end(), clave.begin(), clave.end());
      rc = ModVar::goADO->RsADO(pendientes, conexion, kContratosSinValidar,
                                KEIL05LIB::T_Bloqueo::Sin_Bloqueo, dosVeces);
      if (rc != 0) {
        ultimoError() = psBase + " (" + std::to_string(rc) + ")";
      } else {
        // One unvalidated row is enough, so the rows are neither read nor counted.
        estado = pendientes->eof() ? EstadoContratos::Validados : EstadoContratos::NoValidados;
      }
    }
  } catch (const ke::ado::Error& e) {
    ultimoError() = e.what();
    estado = EstadoContratos::ErrorBase;
  }
  // Reached after a failed query or an ADO exception too; both recordsets have gone out of scope
  // by then.
  ModVar::goADO->DesConectaADO(conexion);
  return estado;
}

// A database that cannot be read also gives false here. A caller that must tell this from
// unvalidated contracts needs Estado_Contratos.
bool bContratosValidados(const std::string& psBase, const std::string& psNif,
                         const std::string& psDiscrimi, const std::string& psSubtipo,
                         std::int32_t plIdProyecto, const std::string& psBasSys,
                         const std::string& psContrasena) {
  return Estado_Contratos(psBase, psNif, psDiscrimi, psSubtipo, plIdProyecto, psBasSys,
                          psContrasena) == EstadoContratos::Validados;
}

namespace {

// Takes the project key from the separate ModVar variables, not from gtProyecto, so both must
// refer to the same project when the results are combined.
EstadoContratos contratosDelProyecto() {
  return Estado_Contratos(ke::shell::applicationDatabasePath(), ModVar::gsNif, ModVar::gsDiscrimi,
                          ModVar::gsSubtipo, ModVar::glIdProyecto, ke::shell::workgroupPath(),
                          ModVar::gsContrasena);
}

}  // namespace

// Returns false, with the flag untouched, when the contracts cannot be read or the user refuses to
// go on with an incomplete header. Otherwise it returns true and the flag tells the result: true
// for a complete header with validated contracts, false in the other cases.
bool Valida_Proyecto_Contratacion(std::int32_t plNumeroExpediente) {
  // The file number comes from the caller, so the check can use one that is not yet in the record;
  // Estado_Validado_Proyecto_Contratacion uses the record's own.
  const bool completa = Cabecera_Contratacion_Completa(ModVar::gtProyecto, plNumeroExpediente);
  // The contracts are read before any question, so that a database that cannot be read is
  // told as such and nothing is stored on a guess.
  const EstadoContratos contratos = contratosDelProyecto();
  if (contratos == EstadoContratos::ErrorBase) {
    ke::shell::showMessage(ModIdioma::Texto(tx::kTituloErrorBase),
                           tx::rellena(ModIdioma::Texto(tx::kContratosIlegibles), ultimoError()),
                           kMensajeError, kBotonesAceptar);
    return false;
  }
  if (!completa) {
    if (ke::shell::showTextMessage(tx::kTituloIncorrectos, tx::kIncompletos, kMensajeAviso,
                                   kBotonesSiNo) != kRespuestaSi) {
      return false;
    }
    // The flag is lowered only after the user has agreed, so a refusal leaves the record as it
    // was.
    ModVar::gtProyecto.QXKE_VALIDADO = false;
  }
  // Missing contracts are only announced, not asked about: the project may go on, unvalidated.
  // With an incomplete header as well, the user sees the question first and then this notice.
  if (contratos != EstadoContratos::Validados) {
    ke::shell::showTextMessage(tx::kTituloIncompletosDatos, tx::kFaltanContratos,
                               kMensajeInformacion, kBotonesAceptar);
    ModVar::gtProyecto.QXKE_VALIDADO = false;
  }
  if (completa && contratos == EstadoContratos::Validados) ModVar::gtProyecto.QXKE_VALIDADO = true;
  return true;
}

// Works out the flag without messages and without changing the record. An incomplete header
// answers false before any connection is opened; with a complete one, nullopt means that the
// contracts could not be read and the state is unknown.
std::optional<bool> Estado_Validado_Proyecto_Contratacion() {
  const KEIL05LIB::T_clsIL& p = ModVar::gtProyecto;
  if (!Cabecera_Contratacion_Completa(p, p.QXKE_NUMEXP_CONT)) return false;
  switch (contratosDelProyecto()) {
    case EstadoContratos::Validados:
      return true;
    case EstadoContratos::NoValidados:
      return false;
    case EstadoContratos::ErrorBase:
      break;
  }
  return std::nullopt;
}

// An unknown state counts as not validated, so an unreadable database cannot make a project look
// validated.
bool Calcula_Validado_Proyecto_Contratacion() {
  return Estado_Validado_Proyecto_Contratacion().value_or(false);
}

// Empty after a read that succeeded.
std::string Ultimo_Error_Contratos() { return ultimoError(); }

// Every test is worked out first, then the first failure in table order is returned, so the order
// of the rows is the priority of the messages. A blank start date fails tests 12, 27 and 29, and
// 12 is the one reported. Moving a row changes what the user is told first.
std::optional<FalloContrato> Primer_Fallo_ContratoFecha(const T_clsContratoFecha& c) {
  struct Prueba {
    FalloContrato fallo;
    bool falla;
  };
  // Year-first text, so the comparisons below order the strings as dates; the window limits must
  // have the same form. Both limits belong to the window.
  const auto inicio = ke::contracting::fechaOrdenable(c.QXKE_FECINI);
  const auto fin = ke::contracting::fechaOrdenable(c.QXKE_FECFIN);
  // A start date that cannot be read is outside the window; dates that cannot be read are
  // never taken as in order.
  const bool fueraDeVentana = !inicio || *inicio < ke::contracting::kInicioVentana ||
                              *inicio > ke::contracting::kFinVentana;
  // Equal dates pass, so a contract may start and end on the same day.
  const bool inicioTrasFin = !inicio || !fin || *inicio > *fin;
  // Tests 14 and 15, like 22 and 23, work as a pair: with the flag set the text is required, with
  // it clear the text must be empty. Tests 25 and 26 fail on an amount of exactly zero. Test 28
  // fails for 2 and passes from 3 on.
  const Prueba pruebas[] = {
      {{1, tx::kIncompletos, kFrmPN21, "QXKE_DNI", true}, blanco(c.QXKE_DNI)},
      {{2, tx::kIncompletos, kFrmPN21, "QXKE_DNILTR", true}, blanco(c.QXKE_DNILTR)},
      {{3, tx::kIncompletos, kFrmPN21, "QXKE_NOMBRE", true}, blanco(c.QXKE_NOMBRE)},
      {{4, tx::kIncompletos, kFrmPN21, "QXKE_APELLIDO1", true}, blanco(c.QXKE_APELLIDO1)},
      {{5, tx::kIncompletos, kFrmPN21, "QXKE_APELLIDO2", true}, blanco(c.QXKE_APELLIDO2)},
      {{6, tx::kIncompletos, kFrmPN21, "QXKE_FECNAC", false}, blanco(c.QXKE_FECNAC)},
      {{7, tx::kIncompletos, kFrmPN21, "QXKE_DOMICILIO", true}, blanco(c.QXKE_DOMICILIO)},
      {{8, tx::kIncompletos, kFrmPN21, "QXKE_CP", true}, blanco(c.QXKE_CP)},
      {{9, tx::kIncompletos, kFrmPN21, "QXKE_MUNICIPIO", true}, blanco(c.QXKE_MUNICIPIO)},
      {{10, tx::kIncompletos, kFrmPN21, "QXKE_PARENTESCO", true}, blanco(c.QXKE_PARENTESCO)},
      {{11, tx::kIncompletos, kFrmPN22, "QXKE_TIPCON", true}, blanco(c.QXKE_TIPCON)},
      {{12, tx::kIncompletos, kFrmPN22, "QXKE_FECINI", false}, blanco(c.QXKE_FECINI)},
      {{13, tx::kIncompletos, kFrmPN22, "QXKE_FECFIN", false}, blanco(c.QXKE_FECFIN)},
      // 14 and 15 trim the agreement's name; 22 and 23 do not trim the kind of exclusion.
      {{14, tx::kIncompletos, kFrmPN22, "QXKE_CONVENIO", true},
       c.QXKE_CONV && blanco(c.QXKE_CONVENIO)},
      {{15, tx::kIncompletos, kFrmPN22, "QXKE_CONVENIO", true},
       !c.QXKE_CONV && !blanco(c.QXKE_CONVENIO)},
      {{16, tx::kIncompletos, kFrmPN22, "QXKE_CENTRO_DOMICILIO", true},
       blanco(c.QXKE_CENTRO_DOMICILIO)},
      {{17, tx::kIncompletos, kFrmPN22, "QXKE_CENTRO_CP", true}, blanco(c.QXKE_CENTRO_CP)},
      {{18, tx::kIncompletos, kFrmPN22, "QXKE_CENTRO_MUNICIPIO", true},
       blanco(c.QXKE_CENTRO_MUNICIPIO)},
      {{19, tx::kIncompletos, kFrmPN22, "QXKE_PUESTO", true}, blanco(c.QXKE_PUESTO)},
      {{20, tx::kIncompletos, kFrmPN22, "QXKE_TITACA", true}, blanco(c.QXKE_TITACA)},
      {{21, tx::kIncompletos, kFrmPN22, "QXKE_TITESP", true}, blanco(c.QXKE_TITESP)},
      {{22, tx::kIncompletos, kFrmPN22, "QXKE_DESC_RIESG", true},
       c.QXKE_RIESG && c.QXKE_DESC_RIESG.empty()},
      {{23, tx::kIncompletos, kFrmPN22, "QXKE_DESC_RIESG", true},
       !c.QXKE_RIESG && !c.QXKE_DESC_RIESG.empty()},
      {{24, tx::kIncompletos, kFrmPN22, "QXKE_GRUCOT", true}, blanco(c.QXKE_GRUCOT)},
      {{25, tx::kIncompletos, kFrmPN22, "QXKE_SALARIO", true}, c.QXKE_SALARIO == 0.0},
      {{26, tx::kIncompletos, kFrmPN22, "QXKE_COSTSS", true}, c.QXKE_COSTSS == 0.0},
      {{27, tx::kFueraDeVentana, kFrmPN22, "QXKE_FECINI", false}, fueraDeVentana},
      {{28, tx::kPocoDesempleo, kFrmPN21, "QXKE_TIEMDES", false},
       static_cast<std::int16_t>(c.QXKE_TIEMDES) < 3},
      {{29, tx::kFinAntesDeInicio, kFrmPN22, "QXKE_FECINI", false}, inicioTrasFin},
  };
  for (const Prueba& p : pruebas) {
    if (p.falla) return p.fallo;
  }
  return std::nullopt;
}

// The order of the arguments matters: `b` is the reference, and a 0 in its QXKE_SEXO or
// QXKE_JORNADA leaves that field out of the comparison. With 0 in `b` and 1 in `a` there is no
// change; with 1 in `b` and 0 in `a` there is one. Texts are compared exactly, so a trailing blank
// counts as a change. QXKE_VALIDADO is not compared, so setting the flag alone is no change.
bool Contrato_Fecha_Sin_Cambios(const T_clsContratoFecha& a, const T_clsContratoFecha& b) {
  if (b.QXKE_SEXO != 0 && a.QXKE_SEXO != b.QXKE_SEXO) return false;
  if (b.QXKE_JORNADA != 0 && a.QXKE_JORNADA != b.QXKE_JORNADA) return false;
  return a.QXKE_NOMBRE == b.QXKE_NOMBRE && a.QXKE_APELLIDO1 == b.QXKE_APELLIDO1 &&
         a.QXKE_APELLIDO2 == b.QXKE_APELLIDO2 && a.QXKE_DOMICILIO == b.QXKE_DOMICILIO &&
         a.QXKE_MUNICIPIO == b.QXKE_MUNICIPIO && a.QXKE_CP == b.QXKE_CP &&
         a.QXKE_DNI == b.QXKE_DNI && a.QXKE_DNILTR == b.QXKE_DNILTR &&
         a.QXKE_FECNAC == b.QXKE_FECNAC && a.QXKE_TIEMDES == b.QXKE_TIEMDES &&
         a.QXKE_TITACA == b.QXKE_TITACA && a.QXKE_TITESP == b.QXKE_TITESP &&
         a.QXKE_PARENTESCO == b.QXKE_PARENTESCO && a.QXKE_TIPCON == b.QXKE_TIPCON &&
         a.QXKE_FECINI == b.QXKE_FECINI && a.QXKE_FECFIN == b.QXKE_FECFIN &&
         a.QXKE_CENTRO_DOMICILIO == b.QXKE_CENTRO_DOMICILIO &&
         a.QXKE_CENTRO_MUNICIPIO == b.QXKE_CENTRO_MUNICIPIO &&
         a.QXKE_CENTRO_CP == b.QXKE_CENTRO_CP && a.QXKE_PUESTO == b.QXKE_PUESTO &&
         a.QXKE_OCUPACION == b.QXKE_OCUPACION && a.QXKE_CONV == b.QXKE_CONV &&
         a.QXKE_CONVENIO == b.QXKE_CONVENIO && a.QXKE_GRUCOT == b.QXKE_GRUCOT &&
         a.QXKE_RETRIBUCION == b.QXKE_RETRIBUCION && a.QXKE_SALARIO == b.QXKE_SALARIO &&
         a.QXKE_PAGEXTRA == b.QXKE_PAGEXTRA && a.QXKE_COSTSS == b.QXKE_COSTSS &&
         a.QXKE_MINUS == b.QXKE_MINUS && a.QXKE_RIESG == b.QXKE_RIESG &&
         a.QXKE_DESC_RIESG == b.QXKE_DESC_RIESG;
}

// True means that nothing has changed since the initial copy was taken. The current record goes
// first and the initial one second, as the rule for 0 requires.
bool bComprobarCambiosContratoFecha() {
  return Contrato_Fecha_Sin_Cambios(ModVar::gtContratoFecha, ModVar::gtContratoFechaInicial);
}

// Only the first failure is put to the user. Answering yes accepts the contract unvalidated and
// returns true; any other answer leaves the flag as it was, brings up the box at fault and returns
// false.
bool Valida_ContratoFecha() {
  const std::optional<FalloContrato> fallo = Primer_Fallo_ContratoFecha(ModVar::gtContratoFecha);
  if (!fallo) {
    ModVar::gtContratoFecha.QXKE_VALIDADO = true;
    return true;
  }
  if (ke::shell::showTextMessage(tx::kTituloIncorrectos, fallo->texto, kMensajeAviso,
                                 kBotonesSiNo) == kRespuestaSi) {
    ModVar::gtContratoFecha.QXKE_VALIDADO = false;
    return true;
  }
  muestra(fallo->pagina, fallo->caja);
  return false;
}

// Returns the names of the boxes at fault, two at most. Apart from the exclusion check, a test
// runs only while nothing has failed. With everything blank only QXKE_TIPCON is returned; with a
// blank QXKE_TIPCON, collective "2" and a kind of exclusion filled in, QXKE_TIPCON and
// QXKE_DESC_RIESG are.
std::vector<std::string> Fallos_ContratoPosterior(const T_clsContratoPosterior& c) {
  std::vector<std::string> marcas;
  if (blanco(c.QXKE_TIPCON)) marcas.emplace_back("QXKE_TIPCON");
  if (marcas.empty() && blanco(c.QXKE_COLEC)) marcas.emplace_back("QXKE_COLEC");
  // The kind of exclusion is required exactly for collective "1" and must be empty for any
  // other (an empty collective too); it is not trimmed, and these two run whatever failed.
  const bool exclusionFalla = (c.QXKE_COLEC == "1" && c.QXKE_DESC_RIESG.empty()) ||
                              (c.QXKE_COLEC != "1" && !c.QXKE_DESC_RIESG.empty());
  if (exclusionFalla) marcas.emplace_back("QXKE_DESC_RIESG");
  if (marcas.empty() && blanco(c.QXKE_CNO)) marcas.emplace_back("QXKE_CNO");
  if (marcas.empty() && blanco(c.QXKE_MUNI)) marcas.emplace_back("QXKE_MUNI");
  return marcas;
}

// Unlike Valida_ContratoFecha, it brings up the boxes before asking, so the focus has moved even
// when the user accepts the data.
bool Valida_ContratoPosterior() {
  const std::vector<std::string> marcas = Fallos_ContratoPosterior(ModVar::gtContratoPosterior);
  if (marcas.empty()) {
    ModVar::gtContratoPosterior.QXKE_VALIDADO = true;
    return true;
  }
  // Each call moves the focus, so with two marks it is last asked for on the second,
  // QXKE_DESC_RIESG.
  for (const std::string& caja : marcas) muestra(ke::shell::paginas::kFrmPN31, caja.c_str());
  if (ke::shell::showTextMessage(tx::kTituloIncorrectos, tx::kIncompletos, kMensajeAviso,
                                 kBotonesSiNo) != kRespuestaSi) {
    return false;
  }
  ModVar::gtContratoPosterior.QXKE_VALIDADO = false;
  return true;
}

// Here `b` is again the reference, and only its QXKE_SEXO has the exception for 0. QXKE_VALIDADO
// takes no part.
bool Contrato_Posterior_Sin_Cambios(const T_clsContratoPosterior& a,
                                    const T_clsContratoPosterior& b) {
  if (a.QXKE_TIPCON != b.QXKE_TIPCON) return false;
  if (b.QXKE_SEXO != 0 && a.QXKE_SEXO != b.QXKE_SEXO) return false;
  return a.QXKE_COLEC == b.QXKE_COLEC && a.QXKE_DESC_RIESG == b.QXKE_DESC_RIESG &&
         a.QXKE_CNO == b.QXKE_CNO && a.QXKE_DURA == b.QXKE_DURA && a.QXKE_IMPCON == b.QXKE_IMPCON &&
         a.QXKE_MUNI == b.QXKE_MUNI;
}

}  // namespace ModUtil

namespace ke::contracting {

// Zero padding and the year in front make text order equal date order: 3 February 2009 gives
// "2009/02/03", which sorts before "2009/10/01". Without the padding, month 10 would sort before
// month 2.
std::optional<std::string> fechaOrdenable(const std::string& fecha) {
  const std::optional<ke::shell::Fecha> f = ke::shell::leeFecha(fecha);
  if (!f) return std::nullopt;
  char texto[16];
  // The remainders limit the widths to four, two and two digits, so the ten characters and the
  // terminator fit in the buffer.
  std::snprintf(texto, sizeof texto, "%04d/%02d/%02d", f->anio % 10000, f->mes % 100, f->dia % 100);
  return std::string(texto);
}

}  // namespace ke::contracting
