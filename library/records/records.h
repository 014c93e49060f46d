#pragma once
// Records and enumerations that the program and the record-store library exchange.
//
// Most records are the image of one table row: each field bears the name of the column it maps
// to, prefix included, and the library reads and writes the columns by those names (see fields.h
// for the per-record descriptor tables). Dates travel as the text the user typed. Every field
// starts empty: texts "", numbers 0, Booleans false.

#include <cstdint>
#include <string>

namespace KEIL05LIB {

// Lock mode of a recordset.
enum class T_Bloqueo : std::int32_t {
  Con_Bloqueo = 0,   // pessimistic locking
  Sin_Bloqueo = 1,   // optimistic locking; all project work
  Solo_Lectura = 2,  // read-only; all entity-data reads
};

// How a store treats an existing row.
enum class Modo_Grabar : std::int32_t {
  NUEVO = 0,      // always insert
  Modificar = 1,  // change the existing row; insert when it is missing
};

// Declared in the interface; no operation returns it.
enum class Cod_Retorno : std::int32_t {
  Existe = 0,
  NoExiste = 1,
  Error = 2,
};

// General data of an entity: one row of TBQXDAGE.
struct T_clsRV {
  std::string DAGEFJ;  // legal-form letter; empty for a natural person
  std::string DAGEFJE;
  std::string DAGENIF;     // tax-number key (key with DAGEDISCRI)
  std::string DAGEDISCRI;  // discriminator (key)
  std::string DAGEDISMC;
  std::int32_t DAGENREF = 0;
  std::string DAGERAZSOCIAL;     // company name
  std::string DAGEDEPARTAMENTO;  // department
  std::string DAGEDOMSOCIAL;     // registered address
  std::string DAGEMUNSOCIAL;     // municipality code of the registered address
  std::string DAGECPOSSOCIAL;    // postal code of the registered address
  std::string DAGEWEBSOCIAL;
  std::string DAGEEMAILSOCIAL;
  std::string DAGETFNOSOCIAL;
  std::string DAGETFNOSOCIAL2;
  std::string DAGEFAXSOCIAL;
  std::string DAGEDOMFISCAL;  // fiscal address
  std::string DAGEMUNFISCAL;
  std::string DAGECPOSFISCAL;
  std::string DAGEEMAILFISCAL;
  std::string DAGETFNOFISCAL;
  std::string DAGETFNOFISCAL2;
  std::string DAGEFAXFISCAL;
  bool DAGEDATOSCOR = false;

  friend bool operator==(const T_clsRV&, const T_clsRV&) = default;
};

// Contact person of an entity for notifications: one row of TBQXPECO.
struct T_clsPC {
  std::string PECOFJ;
  std::string PECONIF;     // entity tax-number key (key with PECODISCRI)
  std::string PECODISCRI;  // entity discriminator (key)
  std::string PECODNI;     // contact person's identity number
  std::string PECOLETRA;   // letter of that number
  std::string PECONOMBRE;  // contact person's name
  std::string PECODOM;
  std::string PECOMUN;
  std::string PECOCPOS;
  std::string PECOEMAIL;
  std::string PECOTFNO;
  std::string PECOTFNO2;
  std::string PECOFAX;

  friend bool operator==(const T_clsPC&, const T_clsPC&) = default;
};

// A representative of an entity: one row of TBQXREPR.
struct T_clsREPR {
  std::string REPRFJ;
  std::string REPRNIF;
  std::string REPRDISCRI;
  std::string REPRDNI;
  std::string REPRLETRA;
  std::string REPRNOMBRE;
  std::string REPRTIRE;

  friend bool operator==(const T_clsREPR&, const T_clsREPR&) = default;
};

// An activity of an entity: one row of TBQXCNAE.
struct T_clsCNAE {
  std::string CNAEFJ;
  std::string CNAENIF;
  std::string CNAEDISCRI;
  std::string CNAECOD;
  std::string CNAEDESC;
  bool CNAEREEF = false;

  friend bool operator==(const T_clsCNAE&, const T_clsCNAE&) = default;
};

// A bank account of an entity: one row of TBQXCUBA.
struct T_clsCUBA {
  std::string CUBAFJ;
  std::string CUBANIF;
  std::string CUBADISCRI;
  std::int32_t CUBANCU = 0;  // number of the account within the entity
  std::string CUBACEF;
  std::string CUBACS;
  std::string CUBADIGC;
  std::string CUBANCB;
  bool CUBACGAS = false;
  bool CUBAACT = false;

  friend bool operator==(const T_clsCUBA&, const T_clsCUBA&) = default;
};

// A document of an entity: one row of TBQXDOCU.
struct T_clsDO {
  std::string DOCUFJ;
  std::string DOCUNIF;
  std::string DOCUDISCRI;
  std::string DOCUCODDOC;
  bool DOCUENTREGADO = false;

  friend bool operator==(const T_clsDO&, const T_clsDO&) = default;
};

// Entity data of the interface that no table holds and no operation uses.
struct T_clsREEF {
  std::int16_t REEFNEXP = 0;
  std::string REEFFJ;
  std::string REEFFJE;
  std::string REEFNIF;
  std::string REEFDISCRI;
  std::string REEFRAZSOCIAL;
  std::string REEFDEPARTAMENTO;
  std::string REEFDOMSOCIAL;
  std::string REEFMUNSOCIAL;
  std::string REEFCPOSSOCIAL;
  std::string REEFWEBSOCIAL;
  std::string REEFEMAILSOCIAL;
  std::string REEFTFNOSOCIAL;
  std::string REEFTFNOSOCIAL2;
  std::string REEFFAXSOCIAL;
  std::string REEFDOMFISCAL;
  std::string REEFMUNFISCAL;
  std::string REEFCPOSFISCAL;
  std::string REEFWEBFISCAL;
  std::string REEFEMAILFISCAL;
  std::string REEFTFNOFISCAL;
  std::string REEFTFNOFISCAL2;
  std::string REEFFAXFISCAL;

  friend bool operator==(const T_clsREEF&, const T_clsREEF&) = default;
};

// A labour-insertion project: one row of TBQXILPR. Total1 and Total2 travel with the
// record but have no column.
struct T_clsIL {
  std::string QXKE_NIF;         // key: tax-number key of the entity
  std::string QXKE_DISCRIMI;    // key: discriminator of the entity
  std::int32_t QXKE_IDPRO = 0;  // key: project number, one sequence per entity
  std::string QXKE_SERV;
  std::string QXKE_TIPO;
  std::string QXKE_SUBTIPO;  // key: line subtype, "IL"
  std::string QXKE_ANIO;
  std::int32_t QXKE_NUMEXP = 0;  // 0 when the project is created
  std::string QXKE_ACCI;         // "I" insertion, "C" contracting
  std::string QXKE_DENCOR;
  std::string QXKE_IN_TIPO;  // "CA" employed by others, "CP" self-employed
  std::string QXKE_OBJESPACC;
  std::string QXKE_AREATEMA;
  std::string QXKE_RESP;
  std::string QXKE_TELRES;
  std::string QXKE_PROSPECCION;
  std::int32_t QXKE_NPAR = 0;
  std::int32_t QXKE_HORAS_PROSP = 0;
  std::string QXKE_FINI_PROSP;  // date
  std::string QXKE_FFIN_PROSP;  // date
  std::string QXKE_DESCFORM;
  std::string QXKE_MEDIDAS;
  std::string QXKE_FINI;  // date
  std::string QXKE_FFIN;  // date
  std::int32_t QXKE_HORAS = 0;
  std::string QXKE_CENTROFORMA;
  std::string QXKE_COLEC;
  std::string QXKE_DESC_RIESG;
  double QXKE_NUMINS = 0.0;
  double QXKE_PORINS = 0.0;
  std::int32_t QXKE_NPAR_H = 0;
  std::int32_t QXKE_NPAR_M = 0;
  double QXKE_GASTO1 = 0.0;  // expenses of kind 1
  double QXKE_GASTO2 = 0.0;  // expenses of kind 2
  double QXKE_IMPPRE = 0.0;
  double QXKE_INGENT = 0.0;  // incomes
  double QXKE_INGPRO = 0.0;
  double QXKE_TOTAL = 0.0;
  std::string QXKE_FJUPRO;
  std::string QXKE_NIFPRO;
  std::string QXKE_LETPRO;
  std::string QXKE_DISPRO;
  std::string QXKE_RAZPRO;
  std::string QXKE_ANIO_CONT;
  std::int32_t QXKE_NUMEXP_CONT = 0;
  std::int32_t QXKE_PROYECTO = 0;
  bool QXKE_VALIDADO = false;  // the project passed the program's checks
  double Total1 = 0.0;         // no column
  double Total2 = 0.0;         // no column

  friend bool operator==(const T_clsIL&, const T_clsIL&) = default;
};

// A contract signed up to the application date: one row of TBQXILDC.
struct T_clsContratoFecha {
  std::string QXKE_NIF;
  std::string QXKE_DISCRIMI;
  std::string QXKE_SUBTIPO;
  std::int32_t QXKE_IDPRO = 0;
  std::int32_t QXKE_IDCON = 0;  // key: contract number within the project
  std::string QXKE_NOMBRE;
  std::string QXKE_APELLIDO1;
  std::string QXKE_APELLIDO2;
  std::int32_t QXKE_SEXO = 0;  // 1 man, 2 woman, 0 not given
  std::string QXKE_DOMICILIO;
  std::string QXKE_MUNICIPIO;
  std::string QXKE_CP;
  std::string QXKE_DNI;
  std::string QXKE_DNILTR;
  std::string QXKE_FECNAC;  // date
  std::int32_t QXKE_TIEMDES = 0;
  std::string QXKE_TITACA;
  std::string QXKE_TITESP;
  std::string QXKE_PARENTESCO;
  std::string QXKE_TIPCON;
  std::string QXKE_FECINI;  // date
  std::string QXKE_FECFIN;  // date
  std::string QXKE_CENTRO_DOMICILIO;
  std::string QXKE_CENTRO_MUNICIPIO;
  std::string QXKE_CENTRO_CP;
  std::string QXKE_PUESTO;
  std::string QXKE_OCUPACION;
  std::int32_t QXKE_JORNADA = 0;  // 1 full time, 2 part time
  bool QXKE_CONV = false;
  std::string QXKE_CONVENIO;
  std::string QXKE_GRUCOT;
  double QXKE_RETRIBUCION = 0.0;
  double QXKE_SALARIO = 0.0;
  double QXKE_PAGEXTRA = 0.0;
  double QXKE_COSTSS = 0.0;
  bool QXKE_MINUS = false;
  bool QXKE_RIESG = false;
  std::string QXKE_DESC_RIESG;
  bool QXKE_VALIDADO = false;

  friend bool operator==(const T_clsContratoFecha&, const T_clsContratoFecha&) = default;
};

// A contract after the application date: one row of TBQXILCP.
struct T_clsContratoPosterior {
  std::string QXKE_NIF;
  std::string QXKE_DISCRIMI;
  std::string QXKE_SUBTIPO;
  std::int32_t QXKE_IDPRO = 0;
  std::int32_t QXKE_IDCON = 0;  // key: contract number within the project
  std::string QXKE_TIPCON;
  std::string QXKE_CNO;
  std::int32_t QXKE_SEXO = 0;  // 1 man, 2 woman, 0 not given
  std::string QXKE_COLEC;
  std::string QXKE_DESC_RIESG;
  std::int32_t QXKE_DURA = 0;
  std::string QXKE_MUNI;
  double QXKE_IMPCON = 0.0;
  bool QXKE_VALIDADO = false;

  friend bool operator==(const T_clsContratoPosterior&, const T_clsContratoPosterior&) = default;
};

// An expense of a project: one row of TBQXILGC.
struct T_clsGasto234 {
  std::string QXKE_NIF;
  std::string QXKE_DISCRIMI;
  std::string QXKE_SUBTIPO;
  std::int32_t QXKE_IDPRO = 0;
  std::string QXKE_TIPO;          // expense kind as text: "1" or "2"
  std::int32_t QXKE_IDGASTO = 0;  // key: expense number, one sequence over both kinds
  std::string QXKE_CONCEPTO;
  double QXKE_IMPORTE = 0.0;
  double QXKE_IMPIMP = 0.0;

  friend bool operator==(const T_clsGasto234&, const T_clsGasto234&) = default;
};

// An income of a project from other funding: one row of TBQXILIN.
struct T_clsIngreso {
  std::string QXKE_NIF;
  std::string QXKE_DISCRIMI;
  std::string QXKE_SUBTIPO;
  std::int32_t QXKE_IDPRO = 0;
  std::int32_t QXKE_IDING = 0;  // key: income number within the project
  std::string QXKE_ENTIDAD;
  double QXKE_IMPORTE = 0.0;

  friend bool operator==(const T_clsIngreso&, const T_clsIngreso&) = default;
};

// One cell of the participant statistics of a project: one row of TBQXILCO.
struct T_clsEstadistica {
  std::string QXKE_NIF;
  std::string QXKE_DISCRIMI;
  std::string QXKE_SUBTIPO;
  std::int32_t QXKE_IDPRO = 0;
  std::string QXKE_SEXO;  // key: "M" women, "H" men
  std::string QXKE_EDAD;  // key: "1" under 25, "2" 25 to 45, "3" over 45, "9" not stated
  std::int32_t QXKE_PART = 0;
  std::int32_t QXKE_DESE_6 = 0;
  std::int32_t QXKE_DESE_612 = 0;
  std::int32_t QXKE_DESE_1224 = 0;
  std::int32_t QXKE_DESE_24 = 0;
  std::int32_t QXKE_DESE_0 = 0;
  std::int32_t QXKE_DISCA = 0;
  std::int32_t QXKE_EXCLU = 0;
  std::int32_t QXKE_RESTO = 0;
  std::int32_t QXKE_EST_I = 0;
  std::int32_t QXKE_EST_II = 0;
  std::int32_t QXKE_EST_III = 0;
  std::int32_t QXKE_EST_IV = 0;

  friend bool operator==(const T_clsEstadistica&, const T_clsEstadistica&) = default;
};

// The two sums of a project's expenses of one kind; no table holds it.
struct Totales {
  double Total1 = 0.0;  // sum of amounts
  double Total2 = 0.0;  // sum of imputed amounts

  friend bool operator==(const Totales&, const Totales&) = default;
};

// A social-economy project, one per entity and subtype: one row of DBQXESPR.
// NUEVO has no column.
struct T_clsES {
  std::string QXKE_NIF;       // key
  std::string QXKE_DISCRIMI;  // key
  std::string QXKE_SERV;
  std::string QXKE_TIPO;
  std::string QXKE_SUBTIPO;  // key
  std::string QXKE_ANIO;
  std::int32_t QXKE_NUMEXP = 0;
  std::string QXKE_DNIRESP;
  std::string QXKE_LETRARESP;
  std::string QXKE_RESP;
  std::string QXKE_FECINSC;  // date; date of entry in the register
  double QXKE_IMPESCRITUCON = 0.0;
  double QXKE_IMPDESEMBCON = 0.0;
  double QXKE_IMPESCRITU02 = 0.0;
  double QXKE_IMPDESEMB02 = 0.0;
  std::string QXKE_DESCRIP;
  std::string QXKE_DOMICILIO;
  std::string QXKE_MUNICIPIO;
  std::string QXKE_CP;
  double QXKE_IVCONSTITU = 0.0;
  double QXKE_IVCONSTRUC = 0.0;
  double QXKE_IVEQU_INST = 0.0;
  double QXKE_IVMOBILIA = 0.0;
  double QXKE_IVOTRASINV = 0.0;
  double QXKE_FCAPITALPR = 0.0;
  double QXKE_FCAPITALAJ = 0.0;
  double QXKE_GCOMPRAS = 0.0;
  double QXKE_GSALARIOS = 0.0;
  double QXKE_GSEGSOCIAL = 0.0;
  double QXKE_GGENERALES = 0.0;
  double QXKE_GAMORTIZA = 0.0;
  double QXKE_GOTROSGAS = 0.0;
  double QXKE_IGVENTAS = 0.0;
  double QXKE_IGOTROSING = 0.0;
  bool QXKE_VALIDADO = false;
  bool NUEVO = false;  // true when no stored row was found; never stored

  friend bool operator==(const T_clsES&, const T_clsES&) = default;
};

// A partner of a social-economy project: one row of DBQXESSO.
struct T_clsSocioES {
  std::string QXKE_NIF;        // key
  std::string QXKE_DISCRIMI;   // key
  std::string QXKE_SUBTIPO;    // key
  std::int32_t QXKE_IDSO = 0;  // key: partner number within entity and subtype
  std::string QXKE_DNI;
  std::string QXKE_DNILTR;
  std::string QXKE_NOMBRE;
  std::string QXKE_APELLIDO1;
  std::string QXKE_APELLIDO2;
  std::string QXKE_FECNAC;     // date
  std::int32_t QXKE_SEXO = 0;  // 0 when not given
  std::string QXKE_DOMICILIO;
  std::string QXKE_MUNICIPIO;
  std::string QXKE_CP;
  std::string QXKE_FORMAC;
  std::string QXKE_EXPERIEN;
  double QXKE_DESEMBOL = 0.0;  // capital paid up by the partner
  bool QXKE_COLEC1 = false;
  bool QXKE_COLEC2 = false;
  bool QXKE_COLEC3 = false;
  bool QXKE_COLEC4 = false;
  bool QXKE_COLEC5 = false;
  bool QXKE_COLEC6 = false;
  std::string QXKE_DESC_RIESG;
  bool QXKE_VALIDADO = false;

  friend bool operator==(const T_clsSocioES&, const T_clsSocioES&) = default;
};

// A line-80 project, one per entity and subtype: one row of DBQX80PR. NUEVO has no
// column.
struct T_cls80 {
  std::string QXKE_NIF;       // key
  std::string QXKE_DISCRIMI;  // key
  std::string QXKE_SERV;
  std::string QXKE_TIPO;
  std::string QXKE_SUBTIPO;  // key
  std::string QXKE_ANIO;
  std::int32_t QXKE_NUMEXP = 0;
  std::string QXKE_DNIRESP;
  std::string QXKE_LETRARESP;
  std::string QXKE_RESP;
  std::string QXKE_DESC_CAS;
  std::string QXKE_DESC_EUS;
  bool QXKE_VALIDADO = false;
  bool NUEVO = false;  // true when no stored row was found; never stored

  friend bool operator==(const T_cls80&, const T_cls80&) = default;
};

// A line-80 contract: one row of DBQX80DC.
struct T_clsContrato80 {
  std::string QXKE_NIF;         // key
  std::string QXKE_DISCRIMI;    // key
  std::string QXKE_SUBTIPO;     // key
  std::int32_t QXKE_IDCON = 0;  // key: contract number within entity and subtype
  std::string QXKE_NOMBRE;
  std::string QXKE_APELLIDO1;
  std::string QXKE_APELLIDO2;
  std::int32_t QXKE_SEXO = 0;
  std::string QXKE_DOMICILIO;
  std::string QXKE_MUNICIPIO;
  std::string QXKE_CP;
  std::string QXKE_DNI;
  std::string QXKE_DNILTR;
  std::string QXKE_FECNAC;  // date
  std::string QXKE_TITACA;
  std::string QXKE_TITESP;
  std::string QXKE_PARENTESCO;
  std::string QXKE_TIPCON;
  std::string QXKE_FECINI;  // date
  std::string QXKE_FECFIN;  // date
  std::string QXKE_CENTRO_DOMICILIO;
  std::string QXKE_CENTRO_MUNICIPIO;
  std::string QXKE_CENTRO_CP;
  std::string QXKE_PUESTO;
  std::string QXKE_OCUPACION;
  std::int32_t QXKE_JORNADA = 0;
  bool QXKE_CONV = false;
  std::string QXKE_CONVENIO;
  std::string QXKE_GRUCOT;
  double QXKE_RETRIBUCION = 0.0;
  double QXKE_SALARIO = 0.0;
  double QXKE_PAGEXTRA = 0.0;
  double QXKE_COSTSS = 0.0;
  bool QXKE_MINUS = false;
  bool QXKE_RIESG = false;
  std::string QXKE_DESC_RIESG;
  std::string QXKE_FEC_CONV;  // date; date of conversion or indefinite extension
  std::int32_t QXKE_HORAS_CONT = 0;
  std::int32_t QXKE_HORAS_CONV = 0;
  bool QXKE_VALIDADO = false;

  friend bool operator==(const T_clsContrato80&, const T_clsContrato80&) = default;
};

// A personnel expense of a project: one row of DBQXILGP.
struct T_clsGasto1 {
  std::string QXKE_NIF;
  std::string QXKE_DISCRIMI;
  std::string QXKE_SUBTIPO;
  std::int32_t QXKE_IDPRO = 0;
  std::int32_t QXKE_IDGASTO = 0;  // key: personnel-expense number within the project
  std::string QXKE_NOMBRE;
  std::string QXKE_CATEGORIA;
  std::int32_t QXKE_HORAS = 0;
  double QXKE_IMPHORA = 0.0;
  double QXKE_IMPORTE = 0.0;

  friend bool operator==(const T_clsGasto1&, const T_clsGasto1&) = default;
};

}  // namespace KEIL05LIB
