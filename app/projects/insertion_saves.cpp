#include "app/projects/insertion_saves.h"

#include <cmath>
#include <exception>
#include <functional>
#include <optional>

#include "app/projects/insertion_checks.h"
#include "app/projects/insertion_figures.h"
#include "app/shell/mod_numeros.h"
#include "app/shell/module_state.h"
#include "app/shell/open_project.h"
#include "library/interfaces.h"

namespace ke::projects {
namespace {

// An amount the expense and income boxes can hold: a number, not negative.
bool importeValido(double importe) { return std::isfinite(importe) && importe >= 0; }

using KEIL05LIB::Modo_Grabar;

// The module state a store may change, taken before it and put back after a failure: the
// open project with the copies of its number, the child records and their selections.
struct Estado {
  ke::shell::OpenProjectCopies proyecto;
  KEIL05LIB::T_clsEstadistica estadistica = ModVar::gtEstadistica;
  KEIL05LIB::T_clsGasto234 gasto = ModVar::gtGasto234;
  KEIL05LIB::T_clsIngreso ingreso = ModVar::gtIngreso;
  std::int32_t gastoSeleccionado = ModVar::glGastoSeleccionado;
  std::int32_t ingresoSeleccionado = ModVar::glIngresoSeleccionado;

  void restaura() const {
    proyecto.restore();
    ModVar::gtEstadistica = estadistica;
    ModVar::gtGasto234 = gasto;
    ModVar::gtIngreso = ingreso;
    ModVar::glGastoSeleccionado = gastoSeleccionado;
    ModVar::glIngresoSeleccionado = ingresoSeleccionado;
  }
};

// A step that could not go on ends the batch with this outcome.
struct Detiene {
  Resultado resultado;
};

void exige(bool hecho) {
  if (!hecho) throw Detiene{Resultado::Fallo};
}

// Runs `pasos` as one batch of the record store. Grabado only when every step went and the
// batch was committed; otherwise the module state is put back.
Resultado enLote(const std::function<void(KEIL05LIB::_ClsIL&)>& pasos) {
  const Estado antes;
  KEIL05LIB::_ClsIL* cls = ModVar::goClsIL.get();
  if (!cls) return Resultado::Fallo;
  const std::string base = ke::shell::applicationDatabasePath();
  if (!cls->Comienza_Lote(base, ke::shell::workgroupPath(), ModVar::gsContrasena)) {
    return Resultado::Fallo;
  }
  Resultado resultado = Resultado::Grabado;
  try {
    pasos(*cls);
  } catch (const Detiene& d) {
    resultado = d.resultado;
  } catch (const std::exception&) {
    // A database error inside the batch: the batch is rolled back below and the caller
    // reports the failure.
    resultado = Resultado::Fallo;
  }
  if (resultado == Resultado::NoExiste) {
    // Nothing was written; the empty batch commits only when its reads all worked, which
    // tells a row deleted by someone else from a database that could not be read.
    if (!cls->Termina_Lote(true)) resultado = Resultado::Fallo;
  } else if (!cls->Termina_Lote(resultado == Resultado::Grabado)) {
    if (resultado == Resultado::Grabado) resultado = Resultado::Fallo;
  }
  if (resultado != Resultado::Grabado) antes.restaura();
  return resultado;
}

struct Conexion {
  std::string base = ke::shell::applicationDatabasePath();
  std::string basSys = ke::shell::workgroupPath();
  const std::string& clave = ModVar::gsContrasena;
};

// A new project's first store with its eight statistics rows: under its number, or under the
// entity's next free one when another user stored a project under it meanwhile (decided
// inside the batch's transaction); every copy of the open project's number then follows.
void pasoGrabarNuevo(KEIL05LIB::_ClsIL& cls, const Conexion& c) {
  KEIL05LIB::T_clsIL& p = ModVar::gtProyecto;
  const std::int32_t pedido = p.QXKE_IDPRO;
  exige(cls.Graba_Proyecto_Nuevo(c.base, p, c.basSys, c.clave));
  ke::shell::projectFirstStored(pedido, p.QXKE_IDPRO);
  exige(cls.Graba_Estadistica_Inicio(c.base, p, c.basSys, c.clave));
}

// The project save step of the expense and income details and the final store: the record
// as it stands, inserted with its eight statistics rows while it is new, else updated.
void pasoGrabarProyecto(KEIL05LIB::_ClsIL& cls, const Conexion& c) {
  KEIL05LIB::T_clsIL& p = ModVar::gtProyecto;
  if (ModVar::gsModoProyecto == "NUEVO") {
    pasoGrabarNuevo(cls, c);
  } else {
    exige(cls.Graba_Proyecto(c.base, Modo_Grabar::Modificar, p, c.basSys, c.clave));
  }
  ModVar::gsModoProyecto = "MODIFICAR";
}

// Expense totals of the project after a change of kind `tipo`, from the stored rows.
void totalesGasto(KEIL05LIB::_ClsIL& cls, const Conexion& c, std::int16_t tipo) {
  KEIL05LIB::T_clsIL& p = ModVar::gtProyecto;
  const KEIL05LIB::Totales t = cls.Calcular_Gasto_Proyecto(c.base, tipo, p, c.basSys, c.clave);
  if (tipo == 1) p.QXKE_GASTO1 = ke::shell::redondeaCentimos(t.Total2);
  if (tipo == 2) p.QXKE_GASTO2 = ke::shell::redondeaCentimos(t.Total2);
  p.QXKE_IMPPRE =
      static_cast<double>(ke::shell::centimos(p.QXKE_GASTO1) + ke::shell::centimos(p.QXKE_GASTO2)) /
      100.0;
  p.QXKE_TOTAL = totalNeto(p.QXKE_IMPPRE, p.QXKE_INGENT, p.QXKE_INGPRO);
  p.QXKE_VALIDADO = ModUtil::Calcula_Validado_Proyecto_Insercion();
  exige(cls.Actualiza_Gasto_Proyecto(c.base, tipo, p, c.basSys, c.clave));
}

std::int16_t tipoGasto() { return ModVar::giTipoGasto; }

}  // namespace

std::array<std::int64_t, 3> Totales_Celda(const CuentasCelda& n) {
  return {n[0] + n[1] + n[2] + n[3] + n[4], n[5] + n[6] + n[7], n[8] + n[9] + n[10] + n[11]};
}

double Porcentaje_Proyecto(const KEIL05LIB::T_clsIL& p) {
  const std::int64_t personas = std::int64_t{p.QXKE_NPAR_H} + std::int64_t{p.QXKE_NPAR_M};
  return Porcentaje_Insertar(p.QXKE_NUMINS, personas).value_or(0.0);
}

Resultado Graba_Celda_Estadistica(
    const CuentasCelda& cuentas, const std::string& strGenero, const std::string& strEdad,
    const std::optional<std::array<std::int64_t, 3>>& totalesMostrados) {
  for (const std::int64_t n : cuentas) {
    if (n < 0 || n > kMaximoContador) return Resultado::Desbordamiento;
  }
  const auto totales = totalesMostrados.value_or(Totales_Celda(cuentas));
  if (totales[0] != totales[1] || totales[0] != totales[2]) return Resultado::Descuadre;
  if (totales[0] < 0 || totales[0] > kMaximoContador) return Resultado::Desbordamiento;
  const auto total = static_cast<std::int32_t>(totales[0]);

  // The participant count of the cell's sex, refused when both sexes together would pass the
  // largest count.
  const auto poneParticipantes = [&](std::int64_t n) {
    KEIL05LIB::T_clsIL& p = ModVar::gtProyecto;
    const std::int64_t otro = strGenero == "M" ? p.QXKE_NPAR_H : p.QXKE_NPAR_M;
    if (n > kMaximoContador || n + otro > kMaximoContador) {
      throw Detiene{Resultado::Desbordamiento};
    }
    (strGenero == "M" ? p.QXKE_NPAR_M : p.QXKE_NPAR_H) = static_cast<std::int32_t>(n);
    p.QXKE_PORINS = Porcentaje_Proyecto(p);
    p.QXKE_VALIDADO = ModUtil::Calcula_Validado_Proyecto_Insercion();
  };
  const auto recogeCelda = [&] {
    KEIL05LIB::T_clsEstadistica& e = ModVar::gtEstadistica;
    const KEIL05LIB::T_clsIL& p = ModVar::gtProyecto;
    e.QXKE_NIF = p.QXKE_NIF;
    e.QXKE_DISCRIMI = p.QXKE_DISCRIMI;
    e.QXKE_SUBTIPO = p.QXKE_SUBTIPO;
    e.QXKE_IDPRO = p.QXKE_IDPRO;
    // The cell's own codes, even when its row was missing and read back empty.
    e.QXKE_SEXO = strGenero;
    e.QXKE_EDAD = strEdad;
    std::int32_t* campos[12] = {&e.QXKE_DESE_6,  &e.QXKE_DESE_612, &e.QXKE_DESE_1224,
                                &e.QXKE_DESE_24, &e.QXKE_DESE_0,   &e.QXKE_DISCA,
                                &e.QXKE_EXCLU,   &e.QXKE_RESTO,    &e.QXKE_EST_I,
                                &e.QXKE_EST_II,  &e.QXKE_EST_III,  &e.QXKE_EST_IV};
    for (std::size_t i = 0; i < 12; ++i) *campos[i] = static_cast<std::int32_t>(cuentas[i]);
    e.QXKE_PART = total;
  };

  return enLote([&](KEIL05LIB::_ClsIL& cls) {
    const Conexion c;
    KEIL05LIB::T_clsIL& p = ModVar::gtProyecto;
    if (ModVar::gsModoProyecto == "NUEVO") {
      poneParticipantes(total);
      pasoGrabarNuevo(cls, c);
      recogeCelda();
      exige(cls.Graba_Estadistica(c.base, Modo_Grabar::Modificar, ModVar::gtEstadistica, c.basSys,
                                  c.clave));
    } else {
      recogeCelda();
      exige(cls.Graba_Estadistica(c.base, Modo_Grabar::Modificar, ModVar::gtEstadistica, c.basSys,
                                  c.clave));
      const double participantes =
          cls.Calcular_Participantes_Proyecto(c.base, p, strGenero, c.basSys, c.clave);
      if (!(participantes >= 0.0)) throw Detiene{Resultado::Fallo};
      if (participantes > static_cast<double>(kMaximoContador)) {
        throw Detiene{Resultado::Desbordamiento};
      }
      poneParticipantes(static_cast<std::int64_t>(participantes));
      exige(cls.Graba_Proyecto(c.base, Modo_Grabar::Modificar, p, c.basSys, c.clave));
    }
    ModVar::gsModoProyecto = "MODIFICAR";
  });
}

Resultado Graba_Gasto(const std::string& concepto, double importe, double imputado) {
  // The boxes take only digits and the comma; a store checks it again all the same.
  if (!importeValido(importe) || !importeValido(imputado)) return Resultado::ImporteNoValido;
  return enLote([&](KEIL05LIB::_ClsIL& cls) {
    const Conexion c;
    KEIL05LIB::T_clsGasto234& g = ModVar::gtGasto234;
    const bool nuevo = ModVar::gsModoGasto == "NUEVO";
    if (!nuevo) {
      const KEIL05LIB::T_clsGasto234 guardado =
          cls.Recupera_Gasto234(c.base, g.QXKE_NIF, g.QXKE_DISCRIMI, g.QXKE_SUBTIPO, g.QXKE_IDPRO,
                                tipoGasto(), g.QXKE_IDGASTO, c.basSys, c.clave);
      if (guardado.QXKE_IDGASTO == 0) throw Detiene{Resultado::NoExiste};
    }
    pasoGrabarProyecto(cls, c);
    g.QXKE_CONCEPTO = concepto;
    g.QXKE_IMPORTE = ke::shell::redondeaCentimos(importe);
    g.QXKE_IMPIMP = ke::shell::redondeaCentimos(imputado);
    if (nuevo) {
      // Numbered inside the batch, so the number cannot meet a row stored meanwhile.
      const KEIL05LIB::NumberResult n = cls.Obten_Numero_Gasto234(
          c.base, g.QXKE_NIF, g.QXKE_DISCRIMI, g.QXKE_SUBTIPO, g.QXKE_IDPRO, c.basSys, c.clave);
      exige(n.has_value());
      g.QXKE_IDGASTO = *n;
    }
    exige(cls.Graba_Gasto234(c.base, nuevo ? Modo_Grabar::NUEVO : Modo_Grabar::Modificar, g,
                             c.basSys, c.clave));
    totalesGasto(cls, c, tipoGasto());
    if (nuevo) ModVar::glGastoSeleccionado = g.QXKE_IDGASTO;
  });
}

Resultado Borra_Gasto(std::int32_t idGasto) {
  return enLote([&](KEIL05LIB::_ClsIL& cls) {
    const Conexion c;
    if (!cls.Borrar_Gasto234(c.base, ModVar::gsNif, ModVar::gsDiscrimi, "IL", ModVar::glIdProyecto,
                             idGasto, c.basSys, c.clave)) {
      throw Detiene{Resultado::NoExiste};
    }
    totalesGasto(cls, c, tipoGasto());
  });
}

std::optional<KEIL05LIB::Totales> Lee_Totales_Gasto(std::int16_t tipo) {
  KEIL05LIB::Totales t;
  // A batch of one read: it commits only when the sum could be read.
  const Resultado r = enLote([&](KEIL05LIB::_ClsIL& cls) {
    const Conexion c;
    t = cls.Calcular_Gasto_Proyecto(c.base, tipo, ModVar::gtProyecto, c.basSys, c.clave);
  });
  if (r != Resultado::Grabado) return std::nullopt;
  return t;
}

Resultado Graba_Ingreso_Detalle(const std::string& entidad, double importe) {
  if (!importeValido(importe)) return Resultado::ImporteNoValido;
  return enLote([&](KEIL05LIB::_ClsIL& cls) {
    const Conexion c;
    KEIL05LIB::T_clsIngreso& i = ModVar::gtIngreso;
    const bool nuevo = ModVar::gsModoIngreso == "NUEVO";
    if (!nuevo) {
      const KEIL05LIB::T_clsIngreso guardado =
          cls.Recupera_Ingreso(c.base, i.QXKE_NIF, i.QXKE_DISCRIMI, i.QXKE_SUBTIPO, i.QXKE_IDPRO,
                               i.QXKE_IDING, c.basSys, c.clave);
      if (guardado.QXKE_IDING == 0) throw Detiene{Resultado::NoExiste};
    }
    pasoGrabarProyecto(cls, c);
    i.QXKE_ENTIDAD = entidad;
    i.QXKE_IMPORTE = ke::shell::redondeaCentimos(importe);
    if (nuevo) {
      // The store of an income inserts or updates by its number: numbered inside the batch,
      // a new income can never land on another user's income.
      const KEIL05LIB::NumberResult n = cls.Obten_Numero_Ingreso(
          c.base, i.QXKE_NIF, i.QXKE_DISCRIMI, i.QXKE_SUBTIPO, i.QXKE_IDPRO, c.basSys, c.clave);
      exige(n.has_value());
      i.QXKE_IDING = *n;
    }
    exige(cls.Graba_Ingreso(c.base, i, c.basSys, c.clave));
    KEIL05LIB::T_clsIL& p = ModVar::gtProyecto;
    p.QXKE_INGENT =
        ke::shell::redondeaCentimos(cls.Calcular_Ingreso_Proyecto(c.base, p, c.basSys, c.clave));
    p.QXKE_TOTAL = totalNeto(p.QXKE_IMPPRE, p.QXKE_INGENT, p.QXKE_INGPRO);
    p.QXKE_VALIDADO = ModUtil::Calcula_Validado_Proyecto_Insercion();
    exige(cls.Actualiza_Ingreso_Proyecto(c.base, p, c.basSys, c.clave));
    if (nuevo) ModVar::glIngresoSeleccionado = i.QXKE_IDING;
  });
}

Resultado Borra_Ingreso(std::int32_t idIngreso, double ingresoPropio) {
  return enLote([&](KEIL05LIB::_ClsIL& cls) {
    const Conexion c;
    if (!cls.Borrar_Ingreso(c.base, ModVar::gsNif, ModVar::gsDiscrimi, "IL", ModVar::glIdProyecto,
                            idIngreso, c.basSys, c.clave)) {
      throw Detiene{Resultado::NoExiste};
    }
    KEIL05LIB::T_clsIL& p = ModVar::gtProyecto;
    p.QXKE_INGENT =
        ke::shell::redondeaCentimos(cls.Calcular_Ingreso_Proyecto(c.base, p, c.basSys, c.clave));
    p.QXKE_TOTAL = totalNeto(p.QXKE_IMPPRE, p.QXKE_INGENT, ingresoPropio);
    p.QXKE_VALIDADO = ModUtil::Calcula_Validado_Proyecto_Insercion();
    exige(cls.Actualiza_Ingreso_Proyecto(c.base, p, c.basSys, c.clave));
  });
}

Resultado Graba_Proyecto_Final() {
  return enLote([&](KEIL05LIB::_ClsIL& cls) { pasoGrabarProyecto(cls, Conexion{}); });
}

}  // namespace ke::projects
