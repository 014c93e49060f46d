// KEIL05: prepares an entity's application for the employment aids of the insertion line.

#include <QApplication>
#include <cstdio>
#include <string_view>

#include "app/program.h"
#include "app/shell/qt_application.h"

namespace {

// The options, in the program's two languages; printed before any window or display is needed.
constexpr const char* kUsage =
    "Uso: KEIL05 [--ini FICHERO]\n"
    "Erabilera: KEIL05 [--ini FITXATEGIA]\n"
    "\n"
    "  --ini FICHERO      fichero de configuración (por defecto KEIL05.ini junto al programa)\n"
    "                     konfigurazio-fitxategia (berez KEIL05.ini, programaren ondoan)\n"
    "  --help             muestra esta ayuda / laguntza hau erakusten du\n"
    "\n"
    "  KEIL05_INI         fichero de configuración, si no se da --ini / konfigurazio-fitxategia\n"
    "  KEIL05_CIPHER_KEY  clave de cifrado de la contraseña (si no, KEIL05.key junto a la\n"
    "                     configuración) / pasahitzaren zifratze-gakoa\n"
    "  KEIL05LIB_PATH     fichero de la biblioteca KEIL05LIB / KEIL05LIB liburutegiaren "
    "fitxategia\n"
    "  KEIL05_PRINT_PDF_DIR  imprime en ficheros PDF de esa carpeta / karpeta horretako PDF\n"
    "                     fitxategietan inprimatzen du\n";

// Scans every argument after the program's name, so the option counts wherever it stands.
bool wantsHelp(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    // A string_view must not be built from a null pointer, so a null entry reads as empty text.
    const std::string_view a = argv[i] != nullptr ? argv[i] : "";
    if (a == "--help" || a == "-h") return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (wantsHelp(argc, argv)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  // Its workers run while the QApplication is being made; the Programa constructor then takes over
  // a password check begun here instead of starting another.
  ke::Programa::adelantaArranque(argc, argv);
  // Declared before programa so that it is destroyed after it: the main window needs a live
  // QApplication.
  ke::shell::KeApplication app(argc, argv);
  ke::Programa programa(argc, argv);
  // An abandoned start-up also exits with 0, without entering the event loop.
  if (!programa.arranca()) return 0;
  const int rc = app.exec();
  // The destructor calls this again, but terminado_ makes that second call return at once.
  programa.termina();
  return rc;
}
