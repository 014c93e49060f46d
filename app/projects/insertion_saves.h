#pragma once
// The stores of an insertion project's sub-forms: the statistics cell, an expense, an
// income, their deletes, and the final store of "Validar, Grabar y Salir". Each runs as one
// batch of the record store, so a click stores everything or nothing; on any failure the
// module state (gtProyecto, the child record, the modes, glProyectoAbierto) is left exactly
// as it was, and the caller tells the user. They show no message themselves.
//
// Reads and writes the module state of the open project (ModVar::gtProyecto,
// gsModoProyecto, glProyectoAbierto, goClsIL and the child records and modes named below).

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "library/records/records.h"

namespace ke::projects {

enum class Resultado {
  Grabado,          // stored, module state updated
  Descuadre,        // the three statistics totals differ: nothing stored
  Desbordamiento,   // a count or a total would pass 2,147,483,647: nothing stored
  NoExiste,         // the record was deleted by another user meanwhile: nothing stored
  Fallo,            // the database refused or could not be reached: nothing stored
  ImporteNoValido,  // an amount that is negative or no number: nothing stored
};

// The twelve counts of a statistics cell as typed, in the order of T_clsEstadistica
// (five unemployment bands, three collectives, four studies levels).
using CuentasCelda = std::array<std::int64_t, 12>;

// The three totals of a cell: unemployment, collective, studies.
std::array<std::int64_t, 3> Totales_Celda(const CuentasCelda& cuentas);

// QXKE_PORINS of a project: NUMINS × 100 over both sexes' participants, truncated as the
// collective page shows it; 0 when there are no participants.
double Porcentaje_Proyecto(const KEIL05LIB::T_clsIL& proyecto);

// The statistics editor's Grabar for the cell (strGenero, strEdad) of ModVar::gtEstadistica:
// the three totals as the editor shows them (recomputed from the counts when not given) must
// be equal and the first is stored as the cell's participants; the cell's keys always set, the
// project stored first with its eight rows when it is new, the sex's participant count from
// the stored rows, QXKE_PORINS and QXKE_VALIDADO recomputed, the project row written.
Resultado Graba_Celda_Estadistica(
    const CuentasCelda& cuentas, const std::string& strGenero, const std::string& strEdad,
    const std::optional<std::array<std::int64_t, 3>>& totalesMostrados = std::nullopt);

// The expense detail's Grabar of ModVar::gtExpense with the boxes' values (amounts already
// checked as numbers): the project save step, the expense (a new one numbered in the same
// step, a changed one only while it exists), the kind total from the stored rows, the
// project's totals and checked flag. Sets glGastoSeleccionado for a new expense.
Resultado Graba_Gasto(const std::string& concepto, double importe, double imputado);

// The expense list's delete of expense `idGasto` of kind giTipoGasto: by its key, exactly
// one row, the kind total recomputed from what is stored, the project's totals written.
Resultado Borra_Gasto(std::int32_t idGasto);

// The two sums of the project's expenses of kind `tipo` as stored (amounts, imputed
// amounts); nothing when they cannot be read.
std::optional<KEIL05LIB::Totales> Lee_Totales_Gasto(std::int16_t tipo);

// The income detail's Grabar of ModVar::gtIngreso: the project save step, the income (a new
// one numbered and inserted in one step, a changed one only while it exists), QXKE_INGENT
// from the stored incomes, the net total and checked flag. Sets glIngresoSeleccionado for a
// new income.
Resultado Graba_Ingreso_Detalle(const std::string& entidad, double importe);

// Page 6/6's delete of income `idIngreso`: by its key, QXKE_INGENT recomputed from what is
// stored, the net total with the own income `ingresoPropio` shown on the page.
Resultado Borra_Ingreso(std::int32_t idIngreso, double ingresoPropio);

// The store of "Validar, Grabar y Salir" after the full check: a new project inserted with
// its eight statistics rows (glProyectoAbierto takes its number), a stored one updated; the
// mode becomes "MODIFICAR". The page then leaves the project, which gives the edit lock back
// when this opening took it (a project stored for the first time was never locked).
Resultado Graba_Proyecto_Final();

}  // namespace ke::projects
