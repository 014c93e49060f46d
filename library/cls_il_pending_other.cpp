// Operations of the older record kinds still to come; each fails loudly until written.

#include "library/cls_il.h"
#include "platform/ado/error.h"

namespace KEIL05LIB {
namespace {
[[noreturn]] void notYet(const char* op) {
  throw ke::ado::Error(ke::ado::err::kGeneric, std::string("La operación ") + op + " no está disponible todavía.");
}
}  // namespace

NumberResult ClsIL::Obten_Numero_SocioES(S /*psBase*/, S /*psNif*/, S /*psDISCRIMI*/, S /*SUBTIPO*/) { notYet("Obten_Numero_SocioES"); }

NumberResult ClsIL::Obten_Numero_Contrato80(S /*psBase*/, S /*psNif*/, S /*psDISCRIMI*/, S /*SUBTIPO*/) { notYet("Obten_Numero_Contrato80"); }

NumberResult ClsIL::Obten_Numero_Gasto1(S /*psBase*/, S /*psNif*/, S /*psDISCRIMI*/, S /*SUBTIPO*/, std::int32_t /*psIDPRO*/) { notYet("Obten_Numero_Gasto1"); }

T_clsSocioES ClsIL::Inicializa_SocioES(S /*psNif*/, S /*psDISCRIMI*/, S /*psBaseIL*/, S /*SUBTIPO*/) { notYet("Inicializa_SocioES"); }

T_clsContrato80 ClsIL::Inicializa_Contrato80(S /*psNif*/, S /*psDISCRIMI*/, S /*psBaseIL*/, S /*SUBTIPO*/) { notYet("Inicializa_Contrato80"); }

T_clsGasto1 ClsIL::Inicializa_Gasto1(S /*psNif*/, S /*psDISCRIMI*/, S /*psBaseIL*/, S /*SUBTIPO*/, std::int32_t /*PROYECTO*/) { notYet("Inicializa_Gasto1"); }

bool ClsIL::Graba_ProyectoES(S /*psBase*/, Modo_Grabar /*Modo*/, const T_clsES& /*PROYECTO*/) { notYet("Graba_ProyectoES"); }

bool ClsIL::Graba_Proyecto80(S /*psBase*/, const T_cls80& /*PROYECTO*/) { notYet("Graba_Proyecto80"); }

bool ClsIL::Actualiza_CapitalPropio_ProyectoES(S /*psBase*/, const T_clsES& /*PROYECTO*/) { notYet("Actualiza_CapitalPropio_ProyectoES"); }

bool ClsIL::Actualiza_Retribucion_Proyecto(S /*psBase*/, const T_clsIL& /*PROYECTO*/) { notYet("Actualiza_Retribucion_Proyecto"); }

double ClsIL::Calcular_CapitalPropio_ProyectoES(S /*psBase*/, const T_clsES& /*PROYECTO*/) { notYet("Calcular_CapitalPropio_ProyectoES"); }

double ClsIL::Calcular_Retribucion_Proyecto(S /*psBase*/, const T_clsIL& /*PROYECTO*/) { notYet("Calcular_Retribucion_Proyecto"); }

bool ClsIL::Validar_ProyectoES(S /*psBase*/, const T_clsES& /*PROYECTO*/) { notYet("Validar_ProyectoES"); }

bool ClsIL::Validar_Proyecto80(S /*psBase*/, const T_cls80& /*PROYECTO*/) { notYet("Validar_Proyecto80"); }

bool ClsIL::Graba_SocioES(S /*psBase*/, Modo_Grabar /*Modo*/, const T_clsSocioES& /*SOCIO*/) { notYet("Graba_SocioES"); }

bool ClsIL::Graba_Contrato80(S /*psBase*/, Modo_Grabar /*Modo*/, const T_clsContrato80& /*Contrato*/) { notYet("Graba_Contrato80"); }

bool ClsIL::Graba_Gasto1(S /*psBase*/, Modo_Grabar /*Modo*/, const T_clsGasto1& /*GASTO*/) { notYet("Graba_Gasto1"); }

bool ClsIL::Borrar_Gasto1(S /*psBase*/, S /*NIF*/, S /*DISCRIMI*/, S /*SUBTIPO*/, std::int32_t /*PROYECTO*/, std::int32_t /*GASTO*/) { notYet("Borrar_Gasto1"); }

bool ClsIL::Borrar_Socio(S /*psBase*/, S /*NIF*/, S /*DISCRIMI*/, S /*SUBTIPO*/, std::int32_t /*SOCIO*/) { notYet("Borrar_Socio"); }

bool ClsIL::Borrar_Contrato80(S /*psBase*/, S /*NIF*/, S /*DISCRIMI*/, S /*SUBTIPO*/, std::int32_t /*Contrato*/) { notYet("Borrar_Contrato80"); }

T_clsES ClsIL::Recupera_ProyectoES(S /*psBase*/, S /*psNif*/, S /*psDISCRIMI*/, S /*Servicio*/, S /*Tipo*/, S /*SUBTIPO*/, S /*Anio*/) { notYet("Recupera_ProyectoES"); }

T_cls80 ClsIL::Recupera_Proyecto80(S /*psBase*/, S /*psNif*/, S /*psDISCRIMI*/, S /*Servicio*/, S /*Tipo*/, S /*SUBTIPO*/, S /*Anio*/) { notYet("Recupera_Proyecto80"); }

T_clsSocioES ClsIL::Recupera_SocioES(S /*psBase*/, S /*psNif*/, S /*psDISCRIMI*/, S /*SUBTIPO*/, std::int32_t /*psNRO*/) { notYet("Recupera_SocioES"); }

T_clsContrato80 ClsIL::Recupera_Contrato80(S /*psBase*/, S /*psNif*/, S /*psDISCRIMI*/, S /*SUBTIPO*/, std::int32_t /*psNRO*/) { notYet("Recupera_Contrato80"); }

T_clsGasto1 ClsIL::Recupera_Gasto1(S /*psBase*/, S /*psNif*/, S /*psDISCRIMI*/, S /*SUBTIPO*/, std::int32_t /*psPROY*/, std::int32_t /*psNRO*/) { notYet("Recupera_Gasto1"); }

}  // namespace KEIL05LIB
