#pragma once
// The store of the promoter centre of the current entity (ModVar::gsNif, ModVar::gsDiscrimi):
// its premises row in TBQXCPROM with the completeness flag QXTRPROVAL, and its staff rows in
// TBQXCPROMPERS. The promoter-centre form and the staff-member form store through these
// operations, so that their rules are tested without a window.
//
// Every operation puts a new connection helper into ModVar::goADO, opens its own connection
// to the application database and closes it before it returns; every write runs in one
// transaction, and every value goes in as a bound parameter. A database that cannot be
// opened, a query or a write that fails is thrown as ke::ado::Error: nothing is half
// written, and the form tells the user and keeps what was typed.
//
// The completeness flag always describes the stored centre: 1 when the seven premises
// columns hold a value and the entity has at least one staff member, else 0. Grabar stores it
// with the premises; a staff member added or deleted stores it again at once.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace ke::ado {
class Value;
}

namespace ke::entity {

// The premises as the form holds them: the texts of the seven boxes Dato(0..6) (surface,
// offices, meeting rooms, meeting-room surface, phone, printers, computers) and the answers
// of the four yes/no pairs (secretariat, toilet, photocopier, scanner): 0 "Sí", 1 "No",
// empty while unanswered.
struct Instalaciones {
  std::array<std::string, 7> Dato;
  std::array<std::optional<std::int16_t>, 4> Respuesta;
  friend bool operator==(const Instalaciones&, const Instalaciones&) = default;
};

// Dato(4), the phone, is free text; the other six boxes hold whole numbers of up to 5 digits.
inline constexpr int kCajaTelefono = 4;
inline constexpr int kDigitosNumero = 5;

// One staff member as the staff-member form holds it.
struct PersonaCP {
  std::string Apellido1;                     // Dato(0)
  std::string Apellido2;                     // Dato(3)
  std::string Nombre;                        // Dato(1)
  std::string Titulacion;                    // Dato(2)
  std::optional<std::int16_t> TipoContrato;  // 0 "Temporal", 1 "Indefinido", empty not chosen
  friend bool operator==(const PersonaCP&, const PersonaCP&) = default;
};

// The highest member number a 16-bit number can hold.
inline constexpr std::int32_t kMaximoPersonas = 32767;

// --- Rules without a database ---------------------------------------------------------------

// True when the text is empty or only blanks.
bool enBlanco(const std::string& text);
// The index of the first premises box that is blank (in index order), or -1 when all seven
// hold something.
int primeraCajaVacia(const Instalaciones& datos);
// The value a number box stores: Null when blank, else its digits as a number. A text that is
// not 1 to 5 digits (blanks at both ends aside) gives nothing: it cannot be stored.
std::optional<ke::ado::Value> valorNumero(const std::string& text);

// --- The centre -----------------------------------------------------------------------------

// The entity's premises as stored, or nothing when it has no row.
std::optional<Instalaciones> leeCentro();
// True when the entity has a TBQXCPROM row.
bool existeCentro();
// True when the entity has at least one staff row.
bool existePersonal();
// True when the entity has an insertion project (QXKE_ACCI "I", subtype ModVar::gsSubtipo).
bool existenProyectosInsercion();

// Stores the premises and the flag: a new row gets the five identity columns from the current
// entity; the identity columns of an existing row are left alone. An unanswered question
// leaves its column as it was. Throws ke::ado::Error{kBadArgument} for a number box that is
// not 1 to 5 digits, before anything is written.
void grabaCentro(const Instalaciones& datos, std::int16_t validado);
// Stores the flag alone; false (nothing written) when the entity has no row.
bool grabaValidado(std::int16_t validado);

// What the stored data say: whether the row exists and whether the stored centre is complete
// (seven premises columns not Null and at least one staff row).
struct EstadoCentro {
  bool existe = false;
  bool completo = false;
};
EstadoCentro estadoGuardado();

// --- The staff ------------------------------------------------------------------------------

// The number the next new member would get: the highest of the entity plus 1, 1 for the
// first; nothing past kMaximoPersonas.
std::optional<std::int16_t> siguienteNumeroPersona();
// The stored member, or nothing when it does not exist.
std::optional<PersonaCP> leePersona(std::int16_t id);

enum class ResultadoPersona {
  Grabada,
  NoExiste,   // a member to change was deleted meanwhile: nothing written
  SinNumero,  // a new member past kMaximoPersonas: nothing written
};
// Stores a member in one transaction. The entity's centre row is created first when it has
// none (identity columns, premises Null, flag 0). A new member takes its number inside the
// transaction (the highest plus 1), so it never lands on an existing member, and `id` returns
// it; a change rewrites the four texts and, when chosen, the contract of member `id`. Nothing
// else of the centre is stored: its flag is the centre form's (Grabar, Salir).
ResultadoPersona grabaPersona(bool nueva, std::int16_t& id, const PersonaCP& persona);
// Deletes member `id`; false when it did not exist. The flag is left to the centre form.
bool borraPersona(std::int16_t id);

}  // namespace ke::entity
