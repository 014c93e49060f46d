// The export on a demo data folder (keil05-admin demo): with KEIL05_DEMO_INI naming its
// configuration file, the first demo entity that has an application bank account and
// validated projects is exported to its sending folder and to the diskette folder. Skipped
// without the variable; the packages stay in the demo folder for inspection.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/export/exportacion.h"
#include "app/shell/configuration.h"
#include "app/shell/mod_ini.h"
#include "app/shell/module_state.h"
#include "app/shell/scripted_mensaje.h"
#include "library/keado05.h"
#include "library/kerv05.h"
#include "platform/ado/recordset.h"

namespace {
using namespace ModVar;

TEST(DemoExport, ExportsToTheSendingFolderAndToTheDiskette) {
  const char* ini = std::getenv("KEIL05_DEMO_INI");
  if (!ini || !*ini) GTEST_SKIP() << "KEIL05_DEMO_INI not set";
  ke::shell::resetModuleState();
  ke::shell::objectFactory().makeKEADO05 = [] { return std::make_unique<KEIL05LIB::KEADO05>(); };
  ke::shell::objectFactory().makeKERV05 = [] { return std::make_unique<KEIL05LIB::KERV05>(); };
  gsFicheroIni = ini;
  ASSERT_TRUE(MDIIL05::Lee_Configuracion());
  auto mensaje = std::make_unique<ScriptedMensaje>();
  ScriptedMensaje* shown = mensaje.get();
  goMensaje = std::move(mensaje);
  giIdioma = 1;
  gsLetraIdioma = "C";

  KEIL05LIB::ConnectionPtr connection;
  auto ado = ke::shell::newKEADO05();
  ASSERT_EQ(ado->ConectaADO(connection, ke::shell::applicationDatabasePath(),
                            ke::shell::workgroupPath(), gsContrasena),
            0);
  KEIL05LIB::RecordsetPtr rs;
  ASSERT_EQ(ado->RsADO(rs, connection,
                       "SELECT DISTINCT QXKENIF, QXKEDISCRI FROM TBQXILCB JOIN TBQXILPR ON "
                       "QXKE_NIF = QXKENIF AND QXKE_DISCRIMI = QXKEDISCRI WHERE QXKE_VALIDADO <> 0",
                       KEIL05LIB::T_Bloqueo::Solo_Lectura),
            0);
  ASSERT_FALSE(rs->eof()) << "no demo entity with an account and a validated project";
  gsNif = rs->text("QXKENIF");
  gsDiscrimi = rs->text("QXKEDISCRI");
  rs.reset();
  ado->DesConectaADO(connection);

  for (const char* tipo : {"2", "1"}) {
    ke::exporting::Exportacion exportacion;
    ke::exporting::Exportacion::Dialogos d;
    d.muestraFrmTiEnv = [tipo] {
      ke::exporting::Prepara_Envio(std::time(nullptr));
      gsTipoEnvio = tipo;
    };
    const std::string disco = ModIni::Lee_Ini("Exporta", "UBIDISQ", gsFicheroIni);
    for (const auto& e : std::filesystem::directory_iterator(disco)) std::filesystem::remove(e);
    EXPECT_EQ(exportacion.Exportar(d), ke::exporting::Exportacion::Resultado::Completada) << tipo;
    std::cout << "package: " << exportacion.msUbicacion << exportacion.msFichero << "\n";
  }
  for (const auto& call : shown->calls()) std::cout << "message: " << call.text << "\n";
}

}  // namespace
