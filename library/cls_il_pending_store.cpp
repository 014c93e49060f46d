// Operations still to come; each fails loudly until it is written.

#include "library/cls_il.h"
#include "platform/ado/error.h"

namespace KEIL05LIB {
namespace {
[[noreturn]] void notYet(const char* op) {
  throw ke::ado::Error(ke::ado::err::kGeneric, std::string("La operación ") + op + " no está disponible todavía.");
}
}  // namespace

NumberResult ClsIL::Obten_Numero_Contrato_Fecha(S /*psBase*/, S /*psNif*/, S /*psDISCRIMI*/, S /*SUBTIPO*/, std::int32_t /*psIDPRO*/, S /*psBasSys*/, S /*psContrasena*/) { notYet("Obten_Numero_Contrato_Fecha"); }

NumberResult ClsIL::Obten_Numero_Proyecto(S /*psBase*/, S /*psNif*/, S /*psDISCRIMI*/, S /*psBasSys*/, S /*psContrasena*/) { notYet("Obten_Numero_Proyecto"); }

NumberResult ClsIL::Obten_Numero_Ingreso(S /*psBase*/, S /*psNif*/, S /*psDISCRIMI*/, S /*SUBTIPO*/, std::int32_t /*psIDPRO*/, S /*psBasSys*/, S /*psContrasena*/) { notYet("Obten_Numero_Ingreso"); }

NumberResult ClsIL::Obten_Numero_Contrato_Posterior(S /*psBase*/, S /*psNif*/, S /*psDISCRIMI*/, S /*SUBTIPO*/, std::int32_t /*psIDPRO*/, S /*psBasSys*/, S /*psContrasena*/) { notYet("Obten_Numero_Contrato_Posterior"); }

NumberResult ClsIL::Obten_Numero_Gasto234(S /*psBase*/, S /*psNif*/, S /*psDISCRIMI*/, S /*SUBTIPO*/, std::int32_t /*psIDPRO*/, S /*psBasSys*/, S /*psContrasena*/) { notYet("Obten_Numero_Gasto234"); }

T_clsIL ClsIL::Inicializa_Proyecto(S /*psNif*/, S /*psDISCRIMI*/, S /*psBaseIL*/, S /*Servicio*/, S /*Tipo*/, S /*SUBTIPO*/, S /*Accion*/, S /*Anio*/, S /*psBasSys*/, S /*psContrasena*/) { notYet("Inicializa_Proyecto"); }

T_clsContratoFecha ClsIL::Inicializa_ContratoFecha(S /*psNif*/, S /*psDISCRIMI*/, S /*psBaseIL*/, S /*SUBTIPO*/, std::int32_t /*PROYECTO*/, S /*psBasSys*/, S /*psContrasena*/) { notYet("Inicializa_ContratoFecha"); }

T_clsContratoPosterior ClsIL::Inicializa_ContratoPosterior(S /*psNif*/, S /*psDISCRIMI*/, S /*psBaseIL*/, S /*SUBTIPO*/, std::int32_t /*PROYECTO*/, S /*psBasSys*/, S /*psContrasena*/) { notYet("Inicializa_ContratoPosterior"); }

T_clsIngreso ClsIL::Inicializa_Ingreso(S /*psNif*/, S /*psDISCRIMI*/, S /*psBaseIL*/, S /*SUBTIPO*/, std::int32_t /*PROYECTO*/, S /*psBasSys*/, S /*psContrasena*/) { notYet("Inicializa_Ingreso"); }

T_clsGasto234 ClsIL::Inicializa_Gasto234(S /*psNif*/, S /*psDISCRIMI*/, S /*psBaseIL*/, S /*SUBTIPO*/, std::int32_t /*PROYECTO*/, std::int16_t /*TipoGasto*/, S /*psBasSys*/, S /*psContrasena*/) { notYet("Inicializa_Gasto234"); }

bool ClsIL::Graba_Proyecto(S /*psBase*/, Modo_Grabar /*Modo*/, const T_clsIL& /*PROYECTO*/, S /*psBasSys*/, S /*psContrasena*/) { notYet("Graba_Proyecto"); }

bool ClsIL::Actualiza_Gasto_Proyecto(S /*psBase*/, std::int16_t /*TipoGasto*/, const T_clsIL& /*PROYECTO*/, S /*psBasSys*/, S /*psContrasena*/) { notYet("Actualiza_Gasto_Proyecto"); }

bool ClsIL::Actualiza_Ingreso_Proyecto(S /*psBase*/, const T_clsIL& /*PROYECTO*/, S /*psBasSys*/, S /*psContrasena*/) { notYet("Actualiza_Ingreso_Proyecto"); }

Totales ClsIL::Calcular_Gasto_Proyecto(S /*psBase*/, std::int16_t /*TipoGasto*/, const T_clsIL& /*PROYECTO*/, S /*psBasSys*/, S /*psContrasena*/) { notYet("Calcular_Gasto_Proyecto"); }

double ClsIL::Calcular_Ingreso_Proyecto(S /*psBase*/, const T_clsIL& /*PROYECTO*/, S /*psBasSys*/, S /*psContrasena*/) { notYet("Calcular_Ingreso_Proyecto"); }

double ClsIL::Calcular_Participantes_Proyecto(S /*psBase*/, const T_clsIL& /*PROYECTO*/, S /*Sexo*/, S /*psBasSys*/, S /*psContrasena*/) { notYet("Calcular_Participantes_Proyecto"); }

bool ClsIL::Validar_Proyecto(S /*psBase*/, const T_clsIL& /*PROYECTO*/, S /*psBasSys*/, S /*psContrasena*/) { notYet("Validar_Proyecto"); }

bool ClsIL::Graba_ContratoFecha(S /*psBase*/, Modo_Grabar /*Modo*/, const T_clsContratoFecha& /*Contrato*/, S /*psBasSys*/, S /*psContrasena*/) { notYet("Graba_ContratoFecha"); }

bool ClsIL::Graba_ContratoPosterior(S /*psBase*/, Modo_Grabar /*Modo*/, const T_clsContratoPosterior& /*Contrato*/, S /*psBasSys*/, S /*psContrasena*/) { notYet("Graba_ContratoPosterior"); }

bool ClsIL::Borrar_ContratoPosterior(S /*psBase*/, S /*NIF*/, S /*DISCRIMI*/, S /*SUBTIPO*/, std::int32_t /*PROYECTO*/, std::int32_t /*Contrato*/, S /*psBasSys*/, S /*psContrasena*/) { notYet("Borrar_ContratoPosterior"); }

bool ClsIL::Graba_Estadistica(S /*psBase*/, Modo_Grabar /*Modo*/, const T_clsEstadistica& /*ESTADISTICA*/, S /*psBasSys*/, S /*psContrasena*/) { notYet("Graba_Estadistica"); }

bool ClsIL::Graba_Estadistica_Inicio(S /*psBase*/, const T_clsIL& /*PROYECTO*/, S /*psBasSys*/, S /*psContrasena*/) { notYet("Graba_Estadistica_Inicio"); }

bool ClsIL::Graba_Ingreso(S /*psBase*/, const T_clsIngreso& /*Ingreso*/, S /*psBasSys*/, S /*psContrasena*/) { notYet("Graba_Ingreso"); }

bool ClsIL::Borrar_Ingreso(S /*psBase*/, S /*NIF*/, S /*DISCRIMI*/, S /*SUBTIPO*/, std::int32_t /*PROYECTO*/, std::int32_t /*Ingreso*/, S /*psBasSys*/, S /*psContrasena*/) { notYet("Borrar_Ingreso"); }

bool ClsIL::Graba_Gasto234(S /*psBase*/, Modo_Grabar /*Modo*/, const T_clsGasto234& /*GASTO*/, S /*psBasSys*/, S /*psContrasena*/) { notYet("Graba_Gasto234"); }

T_clsIL ClsIL::Recupera_Proyecto(S /*psBase*/, S /*psNif*/, S /*psDISCRIMI*/, S /*SUBTIPO*/, std::int32_t /*psNRO*/, S /*psBasSys*/, S /*psContrasena*/) { notYet("Recupera_Proyecto"); }

T_clsContratoFecha ClsIL::Recupera_ContratoFecha(S /*psBase*/, S /*psNif*/, S /*psDISCRIMI*/, S /*SUBTIPO*/, std::int32_t /*psPROY*/, std::int32_t /*psNRO*/, S /*psBasSys*/, S /*psContrasena*/) { notYet("Recupera_ContratoFecha"); }

T_clsContratoPosterior ClsIL::Recupera_ContratoPosterior(S /*psBase*/, S /*psNif*/, S /*psDISCRIMI*/, S /*SUBTIPO*/, std::int32_t /*psPROY*/, std::int32_t /*psNRO*/, S /*psBasSys*/, S /*psContrasena*/) { notYet("Recupera_ContratoPosterior"); }

T_clsEstadistica ClsIL::Recupera_Estadistica(S /*psBase*/, S /*psNif*/, S /*psDISCRIMI*/, S /*SUBTIPO*/, std::int32_t /*psPROY*/, S /*Sexo*/, S /*EDAD*/, S /*psBasSys*/, S /*psContrasena*/) { notYet("Recupera_Estadistica"); }

T_clsIngreso ClsIL::Recupera_Ingreso(S /*psBase*/, S /*psNif*/, S /*psDISCRIMI*/, S /*SUBTIPO*/, std::int32_t /*psPROY*/, std::int32_t /*psNRO*/, S /*psBasSys*/, S /*psContrasena*/) { notYet("Recupera_Ingreso"); }

T_clsGasto234 ClsIL::Recupera_Gasto234(S /*psBase*/, S /*psNif*/, S /*psDISCRIMI*/, S /*SUBTIPO*/, std::int32_t /*psPROY*/, std::int32_t /*psTipoGasto*/, std::int32_t /*psNRO*/, S /*psBasSys*/, S /*psContrasena*/) { notYet("Recupera_Gasto234"); }

}  // namespace KEIL05LIB
