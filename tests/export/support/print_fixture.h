/*
 * Builds one SQL script that replaces an association's projects in an already filled database.
 * applicationRows first deletes the old project rows, then writes the fixed rows, and appends the
 * text of projectRows for project 9 and for each number from 10 up. The BEGIN stands at the head
 * of its literal and the COMMIT is added last, so projectRows must not open a transaction of its
 * own.
 */
#pragma once
// Rows of an application to print: the association of the demo data with representatives,
// activities, its account, promoter centre and staff, one contracting project with contracts
// to date and later contracts, `checked` checked insertion projects (numbers 10, 11, ...)
// with statistics, expenses of both kinds and incomes, and one unchecked insertion project.
// Used by the printing tests and the printing benchmark.

#include <string>

namespace print_fixture {

// The leading space is part of the key. The SQL below spells the same value out as a literal, so a
// change here has to be made there too.
inline constexpr const char* kNif = " 48123459";
inline constexpr const char* kDiscrimi = "0";

// Gives one project row with eight statistics rows, 2 x expensesPerKind expenses and two incomes.
// `checked` changes nothing but QXKE_VALIDADO. The arguments reach the SQL only as numbers or
// fixed text, so no quoting is needed.
inline std::string projectRows(int id, bool checked, int expensesPerKind) {
  const std::string n = std::to_string(id);
  // The child tables are filled without column lists, so these four values have to be the first
  // four columns of each, in this order.
  const std::string key = "' 48123459', '0', 'IL', " + n;
  // The figures agree with each other: 5 + 7 = 12 participants, 6 of them being 50 per cent;
  // 18450.5 + 6200 = 24650.5, less 3000 and 1500 leaves 20150.5. They are constants and do not
  // follow expensesPerKind. The project number ends the title, so that printed projects can be
  // told apart.
  std::string sql =
      "INSERT INTO TBQXILPR (QXKE_NIF, QXKE_DISCRIMI, QXKE_IDPRO, QXKE_SERV, QXKE_TIPO, "
      "QXKE_SUBTIPO, QXKE_ANIO, "
      "QXKE_ACCI, QXKE_DENCOR, QXKE_IN_TIPO, QXKE_OBJESPACC, QXKE_AREATEMA, QXKE_RESP, "
      "QXKE_TELRES, "
      "QXKE_PROSPECCION, QXKE_NPAR, QXKE_HORAS_PROSP, QXKE_FINI_PROSP, QXKE_FFIN_PROSP, "
      "QXKE_DESCFORM, "
      "QXKE_MEDIDAS, QXKE_FINI, QXKE_FFIN, QXKE_HORAS, QXKE_CENTROFORMA, QXKE_COLEC, "
      "QXKE_DESC_RIESG, "
      "QXKE_NUMINS, QXKE_PORINS, QXKE_NPAR_H, QXKE_NPAR_M, QXKE_GASTO1, QXKE_GASTO2, QXKE_IMPPRE, "
      "QXKE_INGENT, "
      "QXKE_INGPRO, QXKE_TOTAL, QXKE_VALIDADO, QXKE_BLOQUEO) VALUES (' 48123459', '0', " +
      n + ", '05', '01', 'IL', '2005', 'I', 'TALLER DE CARPINTERÍA Y RESTAURACIÓN DE MUEBLES " + n +
      "', 'CA', 'Formar a doce personas paradas en carpintería de taller y restauración, con "
      "prácticas en "
      "empresas de la comarca.', 'MADERA Y MUEBLE', 'AINHOA GARMENDIA URIARTE', '944000210', "
      "'Visitas a "
      "cuarenta empresas del sector para conocer sus necesidades de personal.', 12, 40, "
      "'01/02/2005', "
      "'28/02/2005', 'Módulos de seguridad en el taller, lectura de planos, técnicas de ensamblaje "
      "y acabados "
      "y restauración.', 'Tutoría individual, orientación para la búsqueda de empleo y ayuda para "
      "el "
      "transporte.', '01/03/2005', '30/06/2005', 420, 'CENTRO DE FORMACIÓN ERROTA', '2', 'Personas "
      "paradas de "
      "larga duración con baja cualificación.', 6, 50, 5, 7, 18450.5, 6200, 24650.5, 3000, 1500, "
      "20150.5, " +
      (checked ? "1" : "0") + ", 0);\n";
  const char* sexes[] = {"H", "M"};
  const char* ages[] = {"1", "2", "3", "9"};
  // One row for each sex with each age, 2 x 4 = 8, all with the same counts.
  for (const char* s : sexes) {
    for (const char* e : ages) {
      sql += "INSERT INTO TBQXILCO VALUES (" + key + ", '" + s + "', '" + e +
             "', 3, 1, 1, 0, 1, 0, 0, 1, 2, 1, 1, 1, 0);\n";
    }
  }
  // g numbers the expenses across both kinds while i restarts for each. With two per kind, kind 1
  // gets numbers 1 and 2 and kind 2 gets 3 and 4, though both are described as 1 and 2. Restarting
  // g would give two expenses of a project the same number.
  int g = 1;
  for (int kind = 1; kind <= 2; ++kind) {
    for (int i = 0; i < expensesPerKind; ++i, ++g) {
      // The decimals are added as text to a whole number, so i = 2 gives 1020.5 and 920.25, where
      // std::to_string on a double would write six decimals.
      sql += "INSERT INTO TBQXILGC VALUES (" + key + ", '" + std::to_string(kind) + "', " +
             std::to_string(g) + ", '" +
             (kind == 1 ? "HORAS DE DOCENCIA DEL MÓDULO " : "GESTIÓN Y COORDINACIÓN, MES ") +
             std::to_string(i + 1) + "', " + std::to_string(1000 + 10 * i) + ".5, " +
             std::to_string(900 + 10 * i) + ".25);\n";
    }
  }
  // The two incomes, 2000 and 1000, add up to the 3000 stored as QXKE_INGENT in the project row.
  sql += "INSERT INTO TBQXILIN VALUES (" + key + ", 1, 'AYUNTAMIENTO DE ARTEAGA', 2000);\n";
  sql += "INSERT INTO TBQXILIN VALUES (" + key + ", 2, 'FUNDACIÓN LAGUN', 1000);\n";
  return sql;
}

// The deletes come first because the project rows go in with a plain INSERT and may reuse the
// numbers of the old ones. `checked` = 2 gives projects 10 and 11, and 0 gives none.
// expensesPerKind reaches only the checked projects.
inline std::string applicationRows(int checked, int expensesPerKind = 6) {
  // The demo rows of the association's projects give way to these; its other rows are
  // replaced where the same keys come again.
  std::string sql = R"SQL(
BEGIN;
DELETE FROM TBQXILPR WHERE QXKE_NIF = ' 48123459';
DELETE FROM TBQXILDC WHERE QXKE_NIF = ' 48123459';
DELETE FROM TBQXILCP WHERE QXKE_NIF = ' 48123459';
DELETE FROM TBQXILGC WHERE QXKE_NIF = ' 48123459';
DELETE FROM TBQXILIN WHERE QXKE_NIF = ' 48123459';
DELETE FROM TBQXILCO WHERE QXKE_NIF = ' 48123459';
INSERT OR REPLACE INTO TBQXREPR VALUES ('G', ' 48123459', '0', '33445566', 'F', 'JOSU ARTEAGA LEKUE', 'PRESIDENTE');
INSERT OR REPLACE INTO TBQXREPR VALUES ('G', ' 48123459', '0', '44556677', 'K', 'NEREA LASA ORMAETXEA', 'SECRETARIA');
INSERT OR REPLACE INTO TBQXCNAE VALUES ('G', ' 48123459', '0', '8532', 'ACTIVIDADES DE SERVICIOS SOCIALES', 1);
INSERT OR REPLACE INTO TBQXCNAE VALUES ('G', ' 48123459', '0', '8042', 'OTRAS ENSEÑANZAS', 0);
INSERT OR REPLACE INTO TBQXILCB VALUES ('2095', '0202', '34', '0000654321', 'G', ' 48123459', '0', '1');
INSERT OR REPLACE INTO TBQXCPROMPERS VALUES (' 48123459', '0', 1, 'ARRIETA', 'BILBAO', 'MIKEL', 'LICENCIATURA', 1);
INSERT OR REPLACE INTO TBQXCPROMPERS VALUES (' 48123459', '0', 2, 'OTXOA', 'ZABALA', 'LEIRE', 'DIPLOMATURA', 0);
INSERT INTO TBQXILPR (QXKE_NIF, QXKE_DISCRIMI, QXKE_IDPRO, QXKE_SUBTIPO, QXKE_ANIO, QXKE_ACCI, QXKE_DENCOR,
  QXKE_RESP, QXKE_FJUPRO, QXKE_NIFPRO, QXKE_RAZPRO, QXKE_ANIO_CONT, QXKE_NUMEXP_CONT, QXKE_VALIDADO, QXKE_BLOQUEO)
  VALUES (' 48123459', '0', 1, 'IL', '2005', 'C', 'CONTRATACIÓN DE PERSONAS PARADAS 2005', 'JOSU ARTEAGA LEKUE',
  'G', ' 48123459', 'ASOCIACION LAGUN ARTEAN', '2004', 37, 1, 0);
INSERT INTO TBQXILDC (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, QXKE_IDPRO, QXKE_IDCON, QXKE_NOMBRE, QXKE_APELLIDO1,
  QXKE_APELLIDO2, QXKE_SEXO, QXKE_DOMICILIO, QXKE_MUNICIPIO, QXKE_CP, QXKE_DNI, QXKE_DNILTR, QXKE_FECNAC,
  QXKE_TIEMDES, QXKE_TITACA, QXKE_TIPCON, QXKE_FECINI, QXKE_FECFIN, QXKE_CENTRO_DOMICILIO, QXKE_CENTRO_MUNICIPIO,
  QXKE_CENTRO_CP, QXKE_PUESTO, QXKE_OCUPACION, QXKE_JORNADA, QXKE_GRUCOT, QXKE_RETRIBUCION, QXKE_SALARIO,
  QXKE_PAGEXTRA, QXKE_COSTSS, QXKE_VALIDADO) VALUES
  (' 48123459', '0', 'IL', 1, 1, 'ITZIAR', 'URIBE', 'ALDAY', 1, 'KALE BERRIA 5', '48902', '48960', '12345678', 'Z',
   '14/05/1978', 14, '05', '401', '01/03/2005', '31/12/2005', 'KALE NAGUSIA 3', '48902', '48960', 'AUXILIAR',
   NULL, 1, '07', 14200, 12100, 2100, 4500.75, 1),
  (' 48123459', '0', 'IL', 1, 2, 'GORKA', 'ETXANIZ', 'MUGICA', 0, 'PLAZA ZAHARRA 2', '48901', '48950', '23456789',
   'D', '02/11/1969', 30, '03', '100', '15/03/2005', NULL, 'KALE NAGUSIA 3', '48902', '48960', 'PEÓN', NULL, 1,
   '10', 13500, 11500, 2000, 4300, 0);
INSERT INTO TBQXILCP VALUES (' 48123459', '0', 'IL', 1, 1, '401', '9700', 1, '2', NULL, 6, '48902', 7200, 1);
)SQL";
  // The unchecked project has a fixed two expenses of each kind, so its size stays the same
  // whatever the caller asks for.
  sql += projectRows(9, false, 2);
  for (int i = 0; i < checked; ++i) sql += projectRows(10 + i, true, expensesPerKind);
  // Anything added to the script has to be appended before this COMMIT to share the transaction.
  return sql + "COMMIT;\n";
}

}  // namespace print_fixture
