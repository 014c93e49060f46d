#pragma once
// The message box through which every message of the program is shown and every question
// asked. The program holds one instance in ModVar::goMensaje.

#include <cstdint>
#include <string>

// Kinds of message.
inline constexpr std::int32_t kMensajeAviso = 0;        // warning
inline constexpr std::int32_t kMensajeError = 1;        // error
inline constexpr std::int32_t kMensajeInformacion = 2;  // information
inline constexpr std::int32_t kMensajePregunta = 3;     // question
// Buttons.
inline constexpr std::int32_t kBotonesAceptar = 0;  // a single acknowledge button
inline constexpr std::int32_t kBotonesSiNo = 4;     // Yes and No
// The one answer that means Yes; every other value counts as No.
inline constexpr std::int32_t kRespuestaSi = 3;

class ClsMensaje {
 public:
  virtual ~ClsMensaje() = default;

  // title and text in the current language; kind 0 to 3 and buttons 0 or 4 as above;
  // language letter "C" Spanish or "E" Basque, handed back unchanged. Returns 3 for Yes.
  virtual std::int32_t Muestra_Mensaje(const std::string& psTitulo, const std::string& psTexto,
                                       std::int32_t plTipo, std::int32_t plBotones,
                                       std::string& psLetraIdioma) = 0;
};
