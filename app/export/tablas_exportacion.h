#pragma once
// The tables of the export database: the entity's tables with their two key columns, in the
// order of copying, then the project tables, copied for one project before the next. The
// export template holds exactly these tables, empty; the export adds TBQXENVIO to its copy.

namespace ke::exporting {

struct TablaEntidad {
  const char* tabla;
  const char* nif;     // column compared with the tax-number key
  const char* discri;  // column compared with the discriminator
};

inline constexpr TablaEntidad kTablasEntidad[] = {
    {"TBQXDAGE", "DAGENIF", "DAGEDISCRI"},
    {"TBQXCNAE", "CNAENIF", "CNAEDISCRI"},
    {"TBQXCUBA", "CUBANIF", "CUBADISCRI"},
    {"TBQXDOCU", "DOCUNIF", "DOCUDISCRI"},
    {"TBQXREPR", "REPRNIF", "REPRDISCRI"},
    {"TBQXPECO", "PECONIF", "PECODISCRI"},
    {"TBQXILCB", "QXKENIF", "QXKEDISCRI"},
    {"TBQXCPROM", "QXTRPRONIF", "QXTRPRODISCRI"},
    {"TBQXCPROMPERS", "QXTRPRONIF", "QXTRPRODISCRI"},
};

// Keyed by QXKE_NIF, QXKE_DISCRIMI and QXKE_IDPRO.
inline constexpr const char* kTablasProyecto[] = {"TBQXILPR", "TBQXILIN", "TBQXILGC",
                                                  "TBQXILDC", "TBQXILCP", "TBQXILCO"};

}  // namespace ke::exporting
