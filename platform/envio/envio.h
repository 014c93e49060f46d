#pragma once
// The implementation of the packaging component (see cls_envio.h). Only the component's own
// library and its tests include this header; the program reaches the component through the
// class factory.

#include <string>
#include <vector>

#include "platform/envio/cls_envio.h"

namespace KEENVIO {

class ClsEnvio final : public _ClsEnvio {
 public:
  void Extension_Paquete(const std::string& psExtension) override;
  std::string Obten_Hash(const std::string& psCliente,
                         const std::vector<T_FicheroEnvio>& ptFicheros,
                         const std::string& psCarpeta) override;
  std::int32_t Genera_Solicitud(const std::vector<T_Elemento>& ptElementos,
                                const std::vector<T_FicheroEnvio>& ptFicheros,
                                const std::string& psCarpeta, const std::string& psTitulo) override;
  std::int32_t Finaliza_Solicitud(const std::string& psCarpeta) override;

 private:
  std::string extension_;
  bool pending_ = false;
  std::vector<T_Elemento> elements_;
  std::vector<T_FicheroEnvio> files_;
  std::string folder_;
  std::string title_;
  std::string baseName_;
};

// "QXKEIL" and the digits yymmddhhmmss of a time stamp "dd/mm/yyyy hh:mm:ss"; throws
// std::runtime_error for a stamp of another form.
std::string baseNameOf(const std::string& stamp);

}  // namespace KEENVIO
