/*
 * Turns the centre and staff operations into bound SQL against three tables, with the rows chosen
 * by the key pair that ModVar holds when the call runs. Each database operation builds a Conexion,
 * and the internal helpers borrow that one instead of opening another, so their counts and reads
 * belong to the same transaction as the writes. Number boxes pass through valorNumero on their way
 * to a statement, while reads turn stored values back into box texts. Placeholders are positional,
 * so the parameter lists must be built in the same order as the SQL text.
 */
#include "app/entity/centro_promotor.h"

#include <string_view>
#include <vector>

#include "app/shell/module_state.h"
#include "app/shell/text_utf8.h"
#include "platform/ado/connection.h"
#include "platform/ado/error.h"
#include "platform/ado/recordset.h"

namespace ke::entity {
namespace {

using ke::ado::Value;

// Appended straight after a SET list, hence the leading blank. Its two markers come last in the
// finished statement, so the values of clave() must be the last parameters.
constexpr const char* kClave = " WHERE QXTRPRONIF = ? AND QXTRPRODISCRI = ?";

// The seven premises columns, in the order of the boxes Dato(0..6).
constexpr std::array<const char*, 7> kColumnasCajas = {
    "QXTRPROSUPERFI", "QXTRPRODESPACHOS", "QXTRPROSRNUM", "QXTRPROSRM",
    "QXTRPROTFNO",    "QXTRPROIMPRES",    "QXTRPROORDEN"};
// The four answer columns: secretariat, toilet, photocopier, scanner.
constexpr std::array<const char*, 4> kColumnasRespuestas = {"QXTRPROSECRETARIA", "QXTRPROASEOS",
                                                            "QXTRPROFOTOCOP", "QXTRPROSCAN"};

// Rows are read by column name, so a column added to kColumnasCajas or kColumnasRespuestas must be
// added to this list as well.
constexpr const char* kLeeCentro =
    "SELECT QXTRPROSUPERFI, QXTRPRODESPACHOS, QXTRPROSRNUM, QXTRPROSRM, QXTRPROTFNO, "
    "QXTRPROIMPRES, QXTRPROORDEN, QXTRPROSECRETARIA, QXTRPROASEOS, QXTRPROFOTOCOP, QXTRPROSCAN "
    "FROM TBQXCPROM WHERE QXTRPRONIF = ? AND QXTRPRODISCRI = ?";
constexpr const char* kCuentaCentro =
    "SELECT COUNT(*) AS N FROM TBQXCPROM WHERE QXTRPRONIF = ? AND QXTRPRODISCRI = ?";
constexpr const char* kCuentaPersonal =
    "SELECT COUNT(*) AS N FROM TBQXCPROMPERS WHERE QXTRPRONIF = ? AND QXTRPRODISCRI = ?";
constexpr const char* kCuentaProyectos =
    "SELECT COUNT(*) AS N FROM TBQXILPR WHERE QXKE_NIF = ? AND QXKE_DISCRIMI = ? "
    "AND QXKE_SUBTIPO = ? AND QXKE_ACCI = 'I'";
constexpr const char* kCreaCentro =
    "INSERT INTO TBQXCPROM (QXTRPRONIF, QXTRPRODISCRI, QXTRPROFJ, QXTRPROLETRA, QXTRPRORAZSOC, "
    "QXTRPROVAL) VALUES (?, ?, ?, ?, ?, 0)";
// Has no WHERE of its own: run without kClave it would set the flag of every centre in the table.
constexpr const char* kGrabaValidado = "UPDATE TBQXCPROM SET QXTRPROVAL = ?";
// An aggregate without GROUP BY returns one row even when no staff row matches; Nro is then Null.
constexpr const char* kNumeroMayor =
    "SELECT MAX(QXTRPROIDPERS) AS Nro FROM TBQXCPROMPERS WHERE QXTRPRONIF = ? "
    "AND QXTRPRODISCRI = ?";
constexpr const char* kLeePersona =
    "SELECT QXTRPROAPELLIDO1, QXTRPROAPELLIDO2, QXTRPRONOMBRE, QXTRPROTITULACION, "
    "QXTRPROTIPOCONTR FROM TBQXCPROMPERS WHERE QXTRPRONIF = ? AND QXTRPRODISCRI = ? "
    "AND QXTRPROIDPERS = ?";
constexpr const char* kNuevaPersona =
    "INSERT INTO TBQXCPROMPERS (QXTRPRONIF, QXTRPRODISCRI, QXTRPROIDPERS, QXTRPROAPELLIDO1, "
    "QXTRPROAPELLIDO2, QXTRPRONOMBRE, QXTRPROTITULACION, QXTRPROTIPOCONTR) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?)";
// Also incomplete by itself: grabaPersona may add the contract column and must add kClavePersona,
// or every staff row would be rewritten.
constexpr const char* kCambiaPersona =
    "UPDATE TBQXCPROMPERS SET QXTRPROAPELLIDO1 = ?, QXTRPROAPELLIDO2 = ?, QXTRPRONOMBRE = ?, "
    "QXTRPROTITULACION = ?";
constexpr const char* kClavePersona =
    " WHERE QXTRPRONIF = ? AND QXTRPRODISCRI = ? AND QXTRPROIDPERS = ?";
constexpr const char* kBorraPersona =
    "DELETE FROM TBQXCPROMPERS WHERE QXTRPRONIF = ? AND QXTRPRODISCRI = ? AND QXTRPROIDPERS = ?";

// The order, gsNif and then gsDiscrimi, matches the order of the two markers in the key conditions
// here.
ke::ado::Params clave() { return {Value(ModVar::gsNif), Value(ModVar::gsDiscrimi)}; }

// A connection of its own to the application database, through a new helper in goADO, closed
// when it goes out of scope.
class Conexion {
 public:
  Conexion() {
    // goADO is shared state, and a second Conexion alive at the same time would replace the helper
    // that the first one's destructor uses. That is why completo and numeroSiguiente take a
    // Conexion by reference.
    ModVar::goADO = ke::shell::newKEADO05();
    if (!ModVar::goADO) {
      throw ke::ado::Error(ke::ado::err::kNothing, "the connection helper cannot be made");
    }
    const std::int32_t rc =
        ModVar::goADO->ConectaADO(connection_, ke::shell::applicationDatabasePath(),
                                  ke::shell::workgroupPath(), ModVar::gsContrasena);
    if (rc != 0) throw ke::ado::Error(rc, "the application database cannot be opened");
  }
  ~Conexion() {
    // Both pointers are tested because the disconnection needs the helper as well as an open
    // connection.
    if (connection_ && ModVar::goADO) ModVar::goADO->DesConectaADO(connection_);
  }
  Conexion(const Conexion&) = delete;
  Conexion& operator=(const Conexion&) = delete;

  ke::ado::Connection& operator*() { return *connection_; }
  ke::ado::Connection* operator->() { return connection_.get(); }

  // The rows of a query (a snapshot, read only).
  ke::ado::RecordsetPtr abre(const char* sql, const ke::ado::Params& params) {
    auto rs = std::make_shared<ke::ado::Recordset>();
    rs->open(sql, connection_, ke::ado::LockType::ReadOnly, params);
    return rs;
  }
  std::int64_t cuenta(const char* sql, const ke::ado::Params& params) {
    // Reads the row without testing eof, so the query must be one that always returns a row and
    // names its result N, as the COUNT(*) queries do.
    return abre(sql, params)->field("N").toInt64();
  }

 private:
  ke::ado::ConnectionPtr connection_;
};

// Judges the stored row, not what a form holds. A zero counts as a value; Null or blank text does
// not, and the blank test matters for the phone, which is stored as typed.
bool completo(Conexion& c) {
  const ke::ado::RecordsetPtr rs = c.abre(kLeeCentro, clave());
  if (rs->eof()) return false;
  for (const char* column : kColumnasCajas) {
    const Value& v = rs->field(column);
    if (v.isNull() || enBlanco(v.toText())) return false;
  }
  return c.cuenta(kCuentaPersonal, clave()) > 0;
}

std::optional<std::int16_t> numeroSiguiente(Conexion& c) {
  // Copied into a Value, not bound by reference, because the temporary recordset is gone at the
  // end of this statement.
  const Value mayor = c.abre(kNumeroMayor, clave())->field("Nro");
  if (mayor.isNull()) return std::int16_t{1};
  // Tested before the addition, so the cast cannot overflow: 32766 gives 32767, and 32767 gives
  // nothing. Gaps left by deleted members below the highest number are not reused.
  if (mayor.toInt64() >= kMaximoPersonas) return std::nullopt;
  return static_cast<std::int16_t>(mayor.toInt64() + 1);
}

// An unchosen contract becomes an explicit Null, so the INSERT still receives its eight
// parameters.
Value contrato(const std::optional<std::int16_t>& tipo) {
  return tipo ? Value(*tipo) : Value(ke::ado::Null{});
}

}  // namespace

bool enBlanco(const std::string& text) { return ke::shell::utf8::trimBlanks(text).empty(); }

int primeraCajaVacia(const Instalaciones& datos) {
  for (int i = 0; i < static_cast<int>(datos.Dato.size()); ++i) {
    if (enBlanco(datos.Dato[i])) return i;
  }
  return -1;
}

// Two kinds of empty result must be kept apart: a Value holding Null means "store Null", while
// nullopt means "refuse". " 12 " gives 12, "007" gives 7, and "-5", "1.5" and "123456" are
// refused.
std::optional<Value> valorNumero(const std::string& text) {
  const std::string_view digits = ke::shell::utf8::trimBlanks(text);
  if (digits.empty()) return Value(ke::ado::Null{});
  // The length limit also keeps the sum below in range: five digits reach at most 99999, which
  // fits 32 bits but not 16.
  if (digits.size() > static_cast<std::size_t>(kDigitosNumero)) return std::nullopt;
  std::int32_t n = 0;
  for (char ch : digits) {
    if (ch < '0' || ch > '9') return std::nullopt;
    n = n * 10 + (ch - '0');
  }
  return Value(n);
}

std::optional<Instalaciones> leeCentro() {
  Conexion c;
  const ke::ado::RecordsetPtr rs = c.abre(kLeeCentro, clave());
  if (rs->eof()) return std::nullopt;
  Instalaciones datos;
  for (std::size_t i = 0; i < kColumnasCajas.size(); ++i) {
    const Value& v = rs->field(kColumnasCajas[i]);
    // A Null column leaves its box empty, and grabaCentro turns an empty number box back into
    // Null, so loading and saving does not change it.
    if (v.isNull()) continue;
    // A number reads back as its digits; the phone as its text.
    datos.Dato[i] = static_cast<int>(i) == kCajaTelefono ? v.toText() : std::to_string(v.toInt64());
  }
  for (std::size_t i = 0; i < kColumnasRespuestas.size(); ++i) {
    const Value& v = rs->field(kColumnasRespuestas[i]);
    // Any stored value other than 0 reads as 1, so callers only meet 0, 1 or empty. A Null stays
    // empty, which grabaCentro takes as "leave the column alone".
    if (!v.isNull()) datos.Respuesta[i] = static_cast<std::int16_t>(v.toInt64() == 0 ? 0 : 1);
  }
  return datos;
}

bool existeCentro() {
  Conexion c;
  return c.cuenta(kCuentaCentro, clave()) > 0;
}

bool existePersonal() {
  Conexion c;
  return c.cuenta(kCuentaPersonal, clave()) > 0;
}

bool existenProyectosInsercion() {
  Conexion c;
  return c.cuenta(kCuentaProyectos,
                  {Value(ModVar::gsNif), Value(ModVar::gsDiscrimi), Value(ModVar::gsSubtipo)}) > 0;
}

void grabaCentro(const Instalaciones& datos, std::int16_t validado) {
  // Every value is checked before the transaction starts.
  std::string sets = "QXTRPROTFNO = ?, QXTRPROVAL = ?";
  // The phone and the flag open both the SET list and the parameters. Each later step extends the
  // two together, so the markers and values stay aligned.
  ke::ado::Params params{Value(datos.Dato[kCajaTelefono]), Value(std::int32_t{validado})};
  for (std::size_t i = 0; i < kColumnasCajas.size(); ++i) {
    if (static_cast<int>(i) == kCajaTelefono) continue;
    std::optional<Value> v = valorNumero(datos.Dato[i]);
    if (!v) {
      throw ke::ado::Error(
          ke::ado::err::kBadArgument,
          std::string("not a whole number of up to 5 digits: ") + kColumnasCajas[i]);
    }
    // Only column names from the constant tables are joined into the SQL; what the user typed
    // travels in params.
    sets += std::string(", ") + kColumnasCajas[i] + " = ?";
    params.push_back(std::move(*v));
  }
  for (std::size_t i = 0; i < kColumnasRespuestas.size(); ++i) {
    if (!datos.Respuesta[i]) continue;  // unanswered: the stored answer stays
    sets += std::string(", ") + kColumnasRespuestas[i] + " = ?";
    const std::int32_t respuesta = *datos.Respuesta[i] == 0 ? 0 : 1;
    params.emplace_back(respuesta);
  }
  // The key goes in last because kClave ends the statement.
  for (Value& v : clave()) params.push_back(std::move(v));

  Conexion c;
  c->inTransaction([&] {
    // Counting and inserting inside the transaction lets the UPDATE below serve both cases: a new
    // row starts with its identity columns and flag 0, then receives the premises and the real
    // flag before the commit.
    if (c.cuenta(kCuentaCentro, clave()) == 0) {
      c->execute(kCreaCentro, {Value(ModVar::gsNif), Value(ModVar::gsDiscrimi), Value(ModVar::gsFJ),
                               Value(ModVar::gsFJE), Value(ModVar::gsRazonSocial)});
    }
    c->execute("UPDATE TBQXCPROM SET " + sets + kClave, params);
  });
}

bool grabaValidado(std::int16_t validado) {
  Conexion c;
  ke::ado::Params params{Value(std::int32_t{validado})};
  for (Value& v : clave()) params.push_back(std::move(v));
  // The number of affected rows tells whether the centre exists, so no separate count is needed.
  return c->execute(std::string(kGrabaValidado) + kClave, params) > 0;
}

EstadoCentro estadoGuardado() {
  Conexion c;
  EstadoCentro estado;
  estado.existe = c.cuenta(kCuentaCentro, clave()) > 0;
  // The row test comes first, so a missing centre skips the premises read and the staff count.
  estado.completo = estado.existe && completo(c);
  return estado;
}

std::optional<std::int16_t> siguienteNumeroPersona() {
  Conexion c;
  // The result is only a forecast: no number is reserved, and grabaPersona works it out again when
  // it stores the member.
  return numeroSiguiente(c);
}

std::optional<PersonaCP> leePersona(std::int16_t id) {
  Conexion c;
  const ke::ado::RecordsetPtr rs =
      c.abre(kLeePersona, {Value(ModVar::gsNif), Value(ModVar::gsDiscrimi), Value(id)});
  if (rs->eof()) return std::nullopt;
  PersonaCP p;
  p.Apellido1 = rs->text("QXTRPROAPELLIDO1");
  p.Apellido2 = rs->text("QXTRPROAPELLIDO2");
  p.Nombre = rs->text("QXTRPRONOMBRE");
  p.Titulacion = rs->text("QXTRPROTITULACION");
  const Value& tipo = rs->field("QXTRPROTIPOCONTR");
  // Like the yes/no answers, a nonzero contract reads as 1, and Null stays "not chosen".
  if (!tipo.isNull()) p.TipoContrato = static_cast<std::int16_t>(tipo.toInt64() == 0 ? 0 : 1);
  return p;
}

// `id` is an input only when a member is changed and an output only when one is added; a refusal
// leaves it untouched.
ResultadoPersona grabaPersona(bool nueva, std::int16_t& id, const PersonaCP& persona) {
  Conexion c;
  // Each refusal returns before the first write, so the transaction commits nothing.
  const auto creaCentroSiFalta = [&] {
    if (c.cuenta(kCuentaCentro, clave()) == 0) {
      c->execute(kCreaCentro, {Value(ModVar::gsNif), Value(ModVar::gsDiscrimi), Value(ModVar::gsFJ),
                               Value(ModVar::gsFJE), Value(ModVar::gsRazonSocial)});
    }
  };
  return c->inTransaction([&] {
    if (nueva) {
      const std::optional<std::int16_t> numero = numeroSiguiente(c);
      if (!numero) return ResultadoPersona::SinNumero;
      creaCentroSiFalta();
      c->execute(kNuevaPersona,
                 {Value(ModVar::gsNif), Value(ModVar::gsDiscrimi), Value(*numero),
                  Value(persona.Apellido1), Value(persona.Apellido2), Value(persona.Nombre),
                  Value(persona.Titulacion), contrato(persona.TipoContrato)});
      // Set after the INSERT has succeeded, so a failed insert does not give the caller a number
      // that was not stored.
      id = *numero;
      return ResultadoPersona::Grabada;
    }
    std::string sql = kCambiaPersona;
    ke::ado::Params params{Value(persona.Apellido1), Value(persona.Apellido2),
                           Value(persona.Nombre), Value(persona.Titulacion)};
    if (persona.TipoContrato) {  // not chosen: the stored contract stays
      sql += ", QXTRPROTIPOCONTR = ?";
      params.push_back(contrato(persona.TipoContrato));
    }
    sql += kClavePersona;
    params.insert(params.end(), {Value(ModVar::gsNif), Value(ModVar::gsDiscrimi), Value(id)});
    // The UPDATE runs before the centre row is ensured. If the member is gone it touches no row,
    // and returning here avoids creating a centre for a change that did not happen.
    if (c->execute(sql, params) == 0) return ResultadoPersona::NoExiste;
    creaCentroSiFalta();
    return ResultadoPersona::Grabada;
  });
}

bool borraPersona(std::int16_t id) {
  Conexion c;
  return c->inTransaction([&] {
    // The row count becomes the result, which inTransaction hands back; deleting an absent member
    // is therefore false, not an error.
    return c->execute(kBorraPersona, {Value(ModVar::gsNif), Value(ModVar::gsDiscrimi), Value(id)}) >
           0;
  });
}

}  // namespace ke::entity
