// The project and income change checks: every compared field, the exemption, the fields left
// out, amounts in cents.

#include "app/projects/change_checks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/shell/module_state.h"
#include "tests/shell/fixtures.h"

namespace {

using KEIL05LIB::T_clsIL;

// Works on the global project and income records that the checks in ModUtil read: a test fills the
// initial copy and the current one, changes the current one and asks whether they still match.
class ChangeChecks : public shell_test::ShellTest {
 protected:
  // A project as opened, every compared field holding a value.
  static T_clsIL opened() {
    // No compared field is left empty, because an empty starting value can change the outcome: the
    // insertion type is exempt when it was empty at the opening.
    T_clsIL p;
    p.QXKE_NIF = " 95123451";
    p.QXKE_IDPRO = 3;
    p.QXKE_ACCI = "I";
    p.QXKE_DENCOR = "TALLER";
    p.QXKE_IN_TIPO = "CA";
    p.QXKE_OBJESPACC = "OBJ";
    p.QXKE_AREATEMA = "AREA";
    p.QXKE_RESP = "RESP";
    p.QXKE_TELRES = "944";
    p.QXKE_PROSPECCION = "prospeccion";
    p.QXKE_HORAS_PROSP = 10;
    p.QXKE_NPAR = 8;
    p.QXKE_FINI_PROSP = "01/02/2005";
    p.QXKE_FFIN_PROSP = "28/02/2005";
    p.QXKE_FINI = "01/03/2005";
    p.QXKE_FFIN = "30/06/2005";
    p.QXKE_HORAS = 300;
    p.QXKE_DESCFORM = "desc";
    p.QXKE_MEDIDAS = "medidas";
    p.QXKE_CENTROFORMA = "centro";
    p.QXKE_COLEC = "1";
    p.QXKE_DESC_RIESG = "riesgo";
    p.QXKE_NUMINS = 4;
    p.QXKE_GASTO1 = 100;
    p.QXKE_GASTO2 = 50;
    p.QXKE_IMPPRE = 150;
    p.QXKE_INGENT = 10;
    p.QXKE_INGPRO = 5;
    p.QXKE_TOTAL = 135;
    p.QXKE_FJUPRO = "A";
    p.QXKE_NIFPRO = "12345678";
    p.QXKE_LETPRO = "Z";
    p.QXKE_DISPRO = "0";
    p.QXKE_RAZPRO = "RAZON";
    return p;
  }
  // Gives both records the same start and edits only the current one, so a false result can come
  // only from the edit. Both are set again on each call, so cases do not affect one another. True
  // means that no change was found.
  static bool unchangedAfter(const std::function<void(T_clsIL&)>& edit,
                             const T_clsIL& start = opened()) {
    ModVar::gtProyectoInicial = start;
    ModVar::gtProyecto = start;
    edit(ModVar::gtProyecto);
    return ModUtil::bComprobarCambiosProyecto();
  }
};

// One case per compared field, each changing that field alone, so a field missing from the check
// is named in the failure. Texts must match exactly: a trailing space in QXKE_DENCOR, a lower-case
// "obj" and "1/02/2005" for "01/02/2005" all count as changes.
TEST_F(ChangeChecks, EveryComparedFieldCounts) {
  struct Case {
    const char* field;
    std::function<void(T_clsIL&)> edit;
  };
  const std::vector<Case> cases = {
      {"QXKE_ACCI", [](T_clsIL& p) { p.QXKE_ACCI = "C"; }},
      {"QXKE_DENCOR", [](T_clsIL& p) { p.QXKE_DENCOR = "TALLER "; }},
      {"QXKE_IN_TIPO", [](T_clsIL& p) { p.QXKE_IN_TIPO = "CP"; }},
      {"QXKE_OBJESPACC", [](T_clsIL& p) { p.QXKE_OBJESPACC = "obj"; }},
      {"QXKE_AREATEMA", [](T_clsIL& p) { p.QXKE_AREATEMA = ""; }},
      {"QXKE_RESP", [](T_clsIL& p) { p.QXKE_RESP = "X"; }},
      {"QXKE_TELRES", [](T_clsIL& p) { p.QXKE_TELRES = "945"; }},
      {"QXKE_PROSPECCION", [](T_clsIL& p) { p.QXKE_PROSPECCION = "prospecciom"; }},
      {"QXKE_HORAS_PROSP", [](T_clsIL& p) { p.QXKE_HORAS_PROSP = 11; }},
      {"QXKE_NPAR", [](T_clsIL& p) { p.QXKE_NPAR = 0; }},
      {"QXKE_FINI_PROSP", [](T_clsIL& p) { p.QXKE_FINI_PROSP = "1/02/2005"; }},
      {"QXKE_FFIN_PROSP", [](T_clsIL& p) { p.QXKE_FFIN_PROSP = ""; }},
      {"QXKE_FINI", [](T_clsIL& p) { p.QXKE_FINI = " 01/03/2005"; }},
      {"QXKE_FFIN", [](T_clsIL& p) { p.QXKE_FFIN = "30/07/2005"; }},
      {"QXKE_HORAS", [](T_clsIL& p) { p.QXKE_HORAS = 301; }},
      {"QXKE_DESCFORM", [](T_clsIL& p) { p.QXKE_DESCFORM = "Desc"; }},
      {"QXKE_MEDIDAS", [](T_clsIL& p) { p.QXKE_MEDIDAS = "m"; }},
      {"QXKE_CENTROFORMA", [](T_clsIL& p) { p.QXKE_CENTROFORMA = "c"; }},
      {"QXKE_COLEC", [](T_clsIL& p) { p.QXKE_COLEC = "2"; }},
      {"QXKE_DESC_RIESG", [](T_clsIL& p) { p.QXKE_DESC_RIESG = "r"; }},
      {"QXKE_NUMINS", [](T_clsIL& p) { p.QXKE_NUMINS = 5; }},
      {"QXKE_GASTO1", [](T_clsIL& p) { p.QXKE_GASTO1 = 100.01; }},
      {"QXKE_GASTO2", [](T_clsIL& p) { p.QXKE_GASTO2 = 49.99; }},
      {"QXKE_IMPPRE", [](T_clsIL& p) { p.QXKE_IMPPRE = 0; }},
      {"QXKE_INGENT", [](T_clsIL& p) { p.QXKE_INGENT = 10.5; }},
      {"QXKE_INGPRO", [](T_clsIL& p) { p.QXKE_INGPRO = 6; }},
      {"QXKE_TOTAL", [](T_clsIL& p) { p.QXKE_TOTAL = -135; }},
      {"QXKE_FJUPRO", [](T_clsIL& p) { p.QXKE_FJUPRO = "B"; }},
      {"QXKE_NIFPRO", [](T_clsIL& p) { p.QXKE_NIFPRO = "12345679"; }},
      {"QXKE_LETPRO", [](T_clsIL& p) { p.QXKE_LETPRO = "z"; }},
      {"QXKE_DISPRO", [](T_clsIL& p) { p.QXKE_DISPRO = "1"; }},
      {"QXKE_RAZPRO", [](T_clsIL& p) { p.QXKE_RAZPRO = "RAZON S.A."; }},
  };
  // Guards the table itself: a case lost or added by mistake shows up here.
  EXPECT_EQ(cases.size(), 32u);
  // The base line: without an edit the check must find nothing, or the failures expected below
  // would prove nothing.
  EXPECT_TRUE(unchangedAfter([](T_clsIL&) {}));
  for (const Case& c : cases) {
    EXPECT_FALSE(unchangedAfter(c.edit)) << c.field;
  }
}

// Covers edits that must go unnoticed, with two near neighbours that must not. An insertion type
// filled in where it was empty is no change, yet the same edit to the objectives or the area is
// one. The exemption needs the empty start: CA to CP is a change in the test above.
TEST_F(ChangeChecks, FieldsLeftOutAndTheInsertionTypeExemption) {
  struct Case {
    const char* what;
    // Shapes the starting record, and so reaches both the initial and the current copy; `edit`
    // reaches only the current one.
    std::function<void(T_clsIL&)> opened;  // applied to the opened copy first
    std::function<void(T_clsIL&)> edit;
    bool unchanged;
  };
  const auto none = [](T_clsIL&) {};
  const std::vector<Case> cases = {
      {"percentage", none, [](T_clsIL& p) { p.QXKE_PORINS = 50; }, true},
      {"women", none, [](T_clsIL& p) { p.QXKE_NPAR_M = 3; }, true},
      {"men", none, [](T_clsIL& p) { p.QXKE_NPAR_H = 3; }, true},
      {"checked flag", none, [](T_clsIL& p) { p.QXKE_VALIDADO = true; }, true},
      {"number", none, [](T_clsIL& p) { p.QXKE_IDPRO = 4; }, true},
      {"file number", none, [](T_clsIL& p) { p.QXKE_NUMEXP = 9; }, true},
      {"working totals", none, [](T_clsIL& p) { p.Total1 = p.Total2 = 1; }, true},
      {"header texts", none,
       [](T_clsIL& p) {
         p.QXKE_NIF = p.QXKE_DISCRIMI = p.QXKE_SERV = p.QXKE_TIPO = p.QXKE_SUBTIPO = "X";
         p.QXKE_ANIO = p.QXKE_ANIO_CONT = "2006";
         p.QXKE_NUMEXP_CONT = p.QXKE_PROYECTO = 2;
       },
       true},
      {"insertion type filled where it was empty", [](T_clsIL& p) { p.QXKE_IN_TIPO = ""; },
       [](T_clsIL& p) { p.QXKE_IN_TIPO = "CA"; }, true},
      {"objectives filled where they were empty", [](T_clsIL& p) { p.QXKE_OBJESPACC = ""; },
       [](T_clsIL& p) { p.QXKE_OBJESPACC = "X"; }, false},
      {"area filled where it was empty", [](T_clsIL& p) { p.QXKE_AREATEMA = ""; },
       [](T_clsIL& p) { p.QXKE_AREATEMA = "X"; }, false},
      {"an amount that differs below a cent", none,
       [](T_clsIL& p) { p.QXKE_TOTAL = 0.1 + 0.2 + 134.7; }, true},
  };
  for (const Case& c : cases) {
    T_clsIL start = opened();
    // Must run before unchangedAfter copies the record, so that the emptied field is empty in the
    // initial copy as well.
    c.opened(start);
    EXPECT_EQ(unchangedAfter(c.edit, start), c.unchanged) << c.what;
  }
}

// The amount and the funding body count, the latter with its case, so "Diputacion" differs from
// "DIPUTACION". The number QXKE_IDING is ignored: going from 1 to 2 is still unchanged.
TEST_F(ChangeChecks, IncomeComparesTheFundingBodyAndTheAmountOnly) {
  struct Case {
    const char* what;
    const char* entidad;
    double importe;
    int iding;
    bool unchanged;
  };
  const Case cases[] = {
      {"as opened", "DIPUTACION", 100, 1, true},
      {"amount 100 to 100.5", "DIPUTACION", 100.5, 1, false},
      {"funding body", "Diputacion", 100, 1, false},
      {"number only", "DIPUTACION", 100, 2, true},
  };
  for (const Case& c : cases) {
    // Starts from an empty record so that nothing from the previous case remains, then copies it
    // whole; after that the two differ only in the fields the case sets.
    ModVar::gtIngresoInicial = {};
    ModVar::gtIngresoInicial.QXKE_ENTIDAD = "DIPUTACION";
    ModVar::gtIngresoInicial.QXKE_IMPORTE = 100;
    ModVar::gtIngresoInicial.QXKE_IDING = 1;
    ModVar::gtIngreso = ModVar::gtIngresoInicial;
    ModVar::gtIngreso.QXKE_ENTIDAD = c.entidad;
    ModVar::gtIngreso.QXKE_IMPORTE = c.importe;
    ModVar::gtIngreso.QXKE_IDING = c.iding;
    EXPECT_EQ(ModUtil::bComprobarCambiosIngreso(), c.unchanged) << c.what;
  }
}

}  // namespace
