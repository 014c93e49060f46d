/*
 * Ties a record type to a constant list in which an entry joins a column name, a kind and a
 * pointer to the member that holds the value. Generic code gets the list from fieldsOf<R>():
 * readRow in library/record_io.h walks it to fill a record from a row, and assignRow walks it to
 * set a row from a record. Both pass over entries whose column is false. The lists are
 * compile-time constants, so nothing has to be set up before use. A new stored column needs a
 * member in the record and an entry in its list.
 */
#pragma once
// Field descriptors: for every record, its fields in order with name, kind and member, so that
// generic code reads and writes columns by name. A descriptor with column == false travels in
// the record but has no table column (never stored, never read).

#include <array>
#include <cstdint>
#include <string>
#include <variant>

#include "records.h"

namespace KEIL05LIB {

// Date fields are texts in the record; the kind tells generic code to treat "" and "//" as an
// empty date.
enum class FieldType { Text, Date, Int16, Int32, Double, Boolean };

// One entry of a record's list. It is a plain aggregate, so the lists can be written as rows in
// braces and built at compile time; a constructor added here would have to be constexpr or the
// lists would stop compiling. An entry holds no record value: it is applied to whichever object is
// at hand, as in record.*member.
template <class R>
struct Field {
  // The name readRow looks the column up by, assignRow passes to setField, and the skip list is
  // compared with. If a stored entry's name is not among the recordset's columns, its position is
  // negative and readRow asks for the field by name, which throws, so a misspelt name shows at the
  // first row read.
  const char* name;
  // The compiler does not check this against the type of the member. readRow does not look at it,
  // and fieldValue tests it only for Date. A date listed as Text would therefore still be read,
  // but an empty one would be stored as "" or "//" instead of Null.
  FieldType type;
  // The alternative held here selects the conversion: readRow and fieldValue visit it and branch
  // on the member's C++ type. Text and Date both use the std::string alternative, so five
  // alternatives serve the six kinds. A member of some other type, such as std::int64_t, cannot be
  // listed until its pointer type is added here.
  std::variant<std::string R::*, std::int16_t R::*, std::int32_t R::*, double R::*, bool R::*>
      member;
  // Comes last with a default, so an entry of three values is a stored column and only the
  // exceptions write false. readRow leaves the member of such an entry untouched: a record object
  // used for a second row keeps the value it had there.
  bool column = true;
};

// Declared without a body on purpose of the lookup: fieldsOf<R>() for a record that has no
// specialization below fails to compile, where an empty default list would quietly read and store
// nothing.
template <class R>
struct RecordFields;

// The record that library/kerv05.cpp reads from TBQXDAGE, with DAGENIF and DAGEDISCRI as the key
// and DAGEDEPARTAMENTO added when the caller gives one. The key columns are listed like the
// others, so they are read back into the record too.
template <>
struct RecordFields<T_clsRV> {
  // The length has to equal the number of rows. A 25th row under a length of 24 does not compile,
  // but taking a row out without lowering the length does: the last entry is then filled with a
  // null name, kind Text, a null member pointer and column true, and readRow would try to look it
  // up. The same holds for the other lists here.
  static constexpr std::array<Field<T_clsRV>, 24> list{{
      {"DAGEFJ", FieldType::Text, &T_clsRV::DAGEFJ},
      {"DAGEFJE", FieldType::Text, &T_clsRV::DAGEFJE},
      {"DAGENIF", FieldType::Text, &T_clsRV::DAGENIF},
      {"DAGEDISCRI", FieldType::Text, &T_clsRV::DAGEDISCRI},
      {"DAGEDISMC", FieldType::Text, &T_clsRV::DAGEDISMC},
      {"DAGENREF", FieldType::Int32, &T_clsRV::DAGENREF},
      {"DAGERAZSOCIAL", FieldType::Text, &T_clsRV::DAGERAZSOCIAL},
      {"DAGEDEPARTAMENTO", FieldType::Text, &T_clsRV::DAGEDEPARTAMENTO},
      {"DAGEDOMSOCIAL", FieldType::Text, &T_clsRV::DAGEDOMSOCIAL},
      {"DAGEMUNSOCIAL", FieldType::Text, &T_clsRV::DAGEMUNSOCIAL},
      {"DAGECPOSSOCIAL", FieldType::Text, &T_clsRV::DAGECPOSSOCIAL},
      {"DAGEWEBSOCIAL", FieldType::Text, &T_clsRV::DAGEWEBSOCIAL},
      {"DAGEEMAILSOCIAL", FieldType::Text, &T_clsRV::DAGEEMAILSOCIAL},
      {"DAGETFNOSOCIAL", FieldType::Text, &T_clsRV::DAGETFNOSOCIAL},
      {"DAGETFNOSOCIAL2", FieldType::Text, &T_clsRV::DAGETFNOSOCIAL2},
      {"DAGEFAXSOCIAL", FieldType::Text, &T_clsRV::DAGEFAXSOCIAL},
      {"DAGEDOMFISCAL", FieldType::Text, &T_clsRV::DAGEDOMFISCAL},
      {"DAGEMUNFISCAL", FieldType::Text, &T_clsRV::DAGEMUNFISCAL},
      {"DAGECPOSFISCAL", FieldType::Text, &T_clsRV::DAGECPOSFISCAL},
      {"DAGEEMAILFISCAL", FieldType::Text, &T_clsRV::DAGEEMAILFISCAL},
      {"DAGETFNOFISCAL", FieldType::Text, &T_clsRV::DAGETFNOFISCAL},
      {"DAGETFNOFISCAL2", FieldType::Text, &T_clsRV::DAGETFNOFISCAL2},
      {"DAGEFAXFISCAL", FieldType::Text, &T_clsRV::DAGEFAXFISCAL},
      {"DAGEDATOSCOR", FieldType::Boolean, &T_clsRV::DAGEDATOSCOR},
  }};
};

// Read from TBQXPECO by PECONIF and PECODISCRI. Since all 13 entries are Text, a Null in one of
// these columns arrives as "", and the record cannot tell it from a stored empty text.
template <>
struct RecordFields<T_clsPC> {
  static constexpr std::array<Field<T_clsPC>, 13> list{{
      {"PECOFJ", FieldType::Text, &T_clsPC::PECOFJ},
      {"PECONIF", FieldType::Text, &T_clsPC::PECONIF},
      {"PECODISCRI", FieldType::Text, &T_clsPC::PECODISCRI},
      {"PECODNI", FieldType::Text, &T_clsPC::PECODNI},
      {"PECOLETRA", FieldType::Text, &T_clsPC::PECOLETRA},
      {"PECONOMBRE", FieldType::Text, &T_clsPC::PECONOMBRE},
      {"PECODOM", FieldType::Text, &T_clsPC::PECODOM},
      {"PECOMUN", FieldType::Text, &T_clsPC::PECOMUN},
      {"PECOCPOS", FieldType::Text, &T_clsPC::PECOCPOS},
      {"PECOEMAIL", FieldType::Text, &T_clsPC::PECOEMAIL},
      {"PECOTFNO", FieldType::Text, &T_clsPC::PECOTFNO},
      {"PECOTFNO2", FieldType::Text, &T_clsPC::PECOTFNO2},
      {"PECOFAX", FieldType::Text, &T_clsPC::PECOFAX},
  }};
};

// All seven entries are stored texts, so readRow takes the std::string branch for the whole record
// and a Null column comes back as "". Assigning such a record to a row writes "" and not Null,
// because only Date entries turn empty text into Null.
template <>
struct RecordFields<T_clsREPR> {
  static constexpr std::array<Field<T_clsREPR>, 7> list{{
      {"REPRFJ", FieldType::Text, &T_clsREPR::REPRFJ},
      {"REPRNIF", FieldType::Text, &T_clsREPR::REPRNIF},
      {"REPRDISCRI", FieldType::Text, &T_clsREPR::REPRDISCRI},
      {"REPRDNI", FieldType::Text, &T_clsREPR::REPRDNI},
      {"REPRLETRA", FieldType::Text, &T_clsREPR::REPRLETRA},
      {"REPRNOMBRE", FieldType::Text, &T_clsREPR::REPRNOMBRE},
      {"REPRTIRE", FieldType::Text, &T_clsREPR::REPRTIRE},
  }};
};

// CNAECOD is kept as text, so a code with leading zeros goes through unchanged. CNAEREEF is the
// one Boolean: a Null in it reads as False, and assigning the record back stores that False.
template <>
struct RecordFields<T_clsCNAE> {
  static constexpr std::array<Field<T_clsCNAE>, 6> list{{
      {"CNAEFJ", FieldType::Text, &T_clsCNAE::CNAEFJ},
      {"CNAENIF", FieldType::Text, &T_clsCNAE::CNAENIF},
      {"CNAEDISCRI", FieldType::Text, &T_clsCNAE::CNAEDISCRI},
      {"CNAECOD", FieldType::Text, &T_clsCNAE::CNAECOD},
      {"CNAEDESC", FieldType::Text, &T_clsCNAE::CNAEDESC},
      {"CNAEREEF", FieldType::Boolean, &T_clsCNAE::CNAEREEF},
  }};
};

// CUBACEF, CUBACS, CUBADIGC and CUBANCB are texts although they may hold only digits: "0012" stays
// "0012", where an Int32 entry would bring it back as 12. CUBANCU is a number, so a Null there
// reads as 0 and is the same to the caller as a stored 0.
template <>
struct RecordFields<T_clsCUBA> {
  static constexpr std::array<Field<T_clsCUBA>, 10> list{{
      {"CUBAFJ", FieldType::Text, &T_clsCUBA::CUBAFJ},
      {"CUBANIF", FieldType::Text, &T_clsCUBA::CUBANIF},
      {"CUBADISCRI", FieldType::Text, &T_clsCUBA::CUBADISCRI},
      {"CUBANCU", FieldType::Int32, &T_clsCUBA::CUBANCU},
      {"CUBACEF", FieldType::Text, &T_clsCUBA::CUBACEF},
      {"CUBACS", FieldType::Text, &T_clsCUBA::CUBACS},
      {"CUBADIGC", FieldType::Text, &T_clsCUBA::CUBADIGC},
      {"CUBANCB", FieldType::Text, &T_clsCUBA::CUBANCB},
      {"CUBACGAS", FieldType::Boolean, &T_clsCUBA::CUBACGAS},
      {"CUBAACT", FieldType::Boolean, &T_clsCUBA::CUBAACT},
  }};
};

// A row here pairs a DOCUCODDOC with its DOCUENTREGADO flag. A Null flag reads as False, so code
// that needs to tell "not set" from False cannot do it through this record.
template <>
struct RecordFields<T_clsDO> {
  static constexpr std::array<Field<T_clsDO>, 5> list{{
      {"DOCUFJ", FieldType::Text, &T_clsDO::DOCUFJ},
      {"DOCUNIF", FieldType::Text, &T_clsDO::DOCUNIF},
      {"DOCUDISCRI", FieldType::Text, &T_clsDO::DOCUDISCRI},
      {"DOCUCODDOC", FieldType::Text, &T_clsDO::DOCUCODDOC},
      {"DOCUENTREGADO", FieldType::Boolean, &T_clsDO::DOCUENTREGADO},
  }};
};

// Every entry has column false, so readRow and assignRow go through the 23 entries and change
// nothing, neither the record nor the row. The list still gives generic code the names, order and
// members. Turning an entry into a stored column means dropping its false, and the recordset must
// then supply that name or readRow throws.
template <>
struct RecordFields<T_clsREEF> {
  // REEFNEXP is the only Int16 entry in these lists. For such a member readRow casts from a 64-bit
  // integer, so if the entry became a stored column, a value above 32767 would not fit and would
  // come out changed without an error.
  static constexpr std::array<Field<T_clsREEF>, 23> list{{
      {"REEFNEXP", FieldType::Int16, &T_clsREEF::REEFNEXP, false},
      {"REEFFJ", FieldType::Text, &T_clsREEF::REEFFJ, false},
      {"REEFFJE", FieldType::Text, &T_clsREEF::REEFFJE, false},
      {"REEFNIF", FieldType::Text, &T_clsREEF::REEFNIF, false},
      {"REEFDISCRI", FieldType::Text, &T_clsREEF::REEFDISCRI, false},
      {"REEFRAZSOCIAL", FieldType::Text, &T_clsREEF::REEFRAZSOCIAL, false},
      {"REEFDEPARTAMENTO", FieldType::Text, &T_clsREEF::REEFDEPARTAMENTO, false},
      {"REEFDOMSOCIAL", FieldType::Text, &T_clsREEF::REEFDOMSOCIAL, false},
      {"REEFMUNSOCIAL", FieldType::Text, &T_clsREEF::REEFMUNSOCIAL, false},
      {"REEFCPOSSOCIAL", FieldType::Text, &T_clsREEF::REEFCPOSSOCIAL, false},
      {"REEFWEBSOCIAL", FieldType::Text, &T_clsREEF::REEFWEBSOCIAL, false},
      {"REEFEMAILSOCIAL", FieldType::Text, &T_clsREEF::REEFEMAILSOCIAL, false},
      {"REEFTFNOSOCIAL", FieldType::Text, &T_clsREEF::REEFTFNOSOCIAL, false},
      {"REEFTFNOSOCIAL2", FieldType::Text, &T_clsREEF::REEFTFNOSOCIAL2, false},
      {"REEFFAXSOCIAL", FieldType::Text, &T_clsREEF::REEFFAXSOCIAL, false},
      {"REEFDOMFISCAL", FieldType::Text, &T_clsREEF::REEFDOMFISCAL, false},
      {"REEFMUNFISCAL", FieldType::Text, &T_clsREEF::REEFMUNFISCAL, false},
      {"REEFCPOSFISCAL", FieldType::Text, &T_clsREEF::REEFCPOSFISCAL, false},
      {"REEFWEBFISCAL", FieldType::Text, &T_clsREEF::REEFWEBFISCAL, false},
      {"REEFEMAILFISCAL", FieldType::Text, &T_clsREEF::REEFEMAILFISCAL, false},
      {"REEFTFNOFISCAL", FieldType::Text, &T_clsREEF::REEFTFNOFISCAL, false},
      {"REEFTFNOFISCAL2", FieldType::Text, &T_clsREEF::REEFTFNOFISCAL2, false},
      {"REEFFAXFISCAL", FieldType::Text, &T_clsREEF::REEFFAXFISCAL, false},
  }};
};

// Four entries are Date: QXKE_FINI_PROSP, QXKE_FFIN_PROSP, QXKE_FINI and QXKE_FFIN. With
// assignRow's default, a QXKE_FINI of "//" is stored as Null, and readRow later returns it as "",
// so an empty date survives the round trip as empty though not as the same text.
template <>
struct RecordFields<T_clsIL> {
  // Of the 49 entries the first 47 are columns; Total1 and Total2, at indexes 47 and 48, are not.
  // readRow asks for the positions of all 49 names but tests column before it uses a position, and
  // that order keeps the two missing columns from throwing. QXKE_TOTAL is a separate, stored
  // column.
  static constexpr std::array<Field<T_clsIL>, 49> list{{
      {"QXKE_NIF", FieldType::Text, &T_clsIL::QXKE_NIF},
      {"QXKE_DISCRIMI", FieldType::Text, &T_clsIL::QXKE_DISCRIMI},
      {"QXKE_IDPRO", FieldType::Int32, &T_clsIL::QXKE_IDPRO},
      {"QXKE_SERV", FieldType::Text, &T_clsIL::QXKE_SERV},
      {"QXKE_TIPO", FieldType::Text, &T_clsIL::QXKE_TIPO},
      {"QXKE_SUBTIPO", FieldType::Text, &T_clsIL::QXKE_SUBTIPO},
      {"QXKE_ANIO", FieldType::Text, &T_clsIL::QXKE_ANIO},
      {"QXKE_NUMEXP", FieldType::Int32, &T_clsIL::QXKE_NUMEXP},
      {"QXKE_ACCI", FieldType::Text, &T_clsIL::QXKE_ACCI},
      {"QXKE_DENCOR", FieldType::Text, &T_clsIL::QXKE_DENCOR},
      {"QXKE_IN_TIPO", FieldType::Text, &T_clsIL::QXKE_IN_TIPO},
      {"QXKE_OBJESPACC", FieldType::Text, &T_clsIL::QXKE_OBJESPACC},
      {"QXKE_AREATEMA", FieldType::Text, &T_clsIL::QXKE_AREATEMA},
      {"QXKE_RESP", FieldType::Text, &T_clsIL::QXKE_RESP},
      {"QXKE_TELRES", FieldType::Text, &T_clsIL::QXKE_TELRES},
      {"QXKE_PROSPECCION", FieldType::Text, &T_clsIL::QXKE_PROSPECCION},
      {"QXKE_NPAR", FieldType::Int32, &T_clsIL::QXKE_NPAR},
      {"QXKE_HORAS_PROSP", FieldType::Int32, &T_clsIL::QXKE_HORAS_PROSP},
      {"QXKE_FINI_PROSP", FieldType::Date, &T_clsIL::QXKE_FINI_PROSP},
      {"QXKE_FFIN_PROSP", FieldType::Date, &T_clsIL::QXKE_FFIN_PROSP},
      {"QXKE_DESCFORM", FieldType::Text, &T_clsIL::QXKE_DESCFORM},
      {"QXKE_MEDIDAS", FieldType::Text, &T_clsIL::QXKE_MEDIDAS},
      {"QXKE_FINI", FieldType::Date, &T_clsIL::QXKE_FINI},
      {"QXKE_FFIN", FieldType::Date, &T_clsIL::QXKE_FFIN},
      {"QXKE_HORAS", FieldType::Int32, &T_clsIL::QXKE_HORAS},
      {"QXKE_CENTROFORMA", FieldType::Text, &T_clsIL::QXKE_CENTROFORMA},
      {"QXKE_COLEC", FieldType::Text, &T_clsIL::QXKE_COLEC},
      {"QXKE_DESC_RIESG", FieldType::Text, &T_clsIL::QXKE_DESC_RIESG},
      {"QXKE_NUMINS", FieldType::Double, &T_clsIL::QXKE_NUMINS},
      {"QXKE_PORINS", FieldType::Double, &T_clsIL::QXKE_PORINS},
      {"QXKE_NPAR_H", FieldType::Int32, &T_clsIL::QXKE_NPAR_H},
      {"QXKE_NPAR_M", FieldType::Int32, &T_clsIL::QXKE_NPAR_M},
      {"QXKE_GASTO1", FieldType::Double, &T_clsIL::QXKE_GASTO1},
      {"QXKE_GASTO2", FieldType::Double, &T_clsIL::QXKE_GASTO2},
      {"QXKE_IMPPRE", FieldType::Double, &T_clsIL::QXKE_IMPPRE},
      {"QXKE_INGENT", FieldType::Double, &T_clsIL::QXKE_INGENT},
      {"QXKE_INGPRO", FieldType::Double, &T_clsIL::QXKE_INGPRO},
      {"QXKE_TOTAL", FieldType::Double, &T_clsIL::QXKE_TOTAL},
      {"QXKE_FJUPRO", FieldType::Text, &T_clsIL::QXKE_FJUPRO},
      {"QXKE_NIFPRO", FieldType::Text, &T_clsIL::QXKE_NIFPRO},
      {"QXKE_LETPRO", FieldType::Text, &T_clsIL::QXKE_LETPRO},
      {"QXKE_DISPRO", FieldType::Text, &T_clsIL::QXKE_DISPRO},
      {"QXKE_RAZPRO", FieldType::Text, &T_clsIL::QXKE_RAZPRO},
      {"QXKE_ANIO_CONT", FieldType::Text, &T_clsIL::QXKE_ANIO_CONT},
      {"QXKE_NUMEXP_CONT", FieldType::Int32, &T_clsIL::QXKE_NUMEXP_CONT},
      {"QXKE_PROYECTO", FieldType::Int32, &T_clsIL::QXKE_PROYECTO},
      {"QXKE_VALIDADO", FieldType::Boolean, &T_clsIL::QXKE_VALIDADO},
      {"Total1", FieldType::Double, &T_clsIL::Total1, false},
      {"Total2", FieldType::Double, &T_clsIL::Total2, false},
  }};
};

// QXKE_IDPRO and QXKE_IDCON are listed among the ordinary columns, so assignRow writes them, and
// the other identifying columns, from the record unless the caller names them in skip. An update
// that must leave them alone has to pass them there.
template <>
struct RecordFields<T_clsContratoFecha> {
  // QXKE_FECNAC, QXKE_FECINI and QXKE_FECFIN are Date, so when left empty they are stored as Null.
  // QXKE_CONV is a Boolean and QXKE_CONVENIO a text: the two names differ by a few letters, and
  // since both pointer types are accepted, swapping the members would still compile.
  static constexpr std::array<Field<T_clsContratoFecha>, 39> list{{
      {"QXKE_NIF", FieldType::Text, &T_clsContratoFecha::QXKE_NIF},
      {"QXKE_DISCRIMI", FieldType::Text, &T_clsContratoFecha::QXKE_DISCRIMI},
      {"QXKE_SUBTIPO", FieldType::Text, &T_clsContratoFecha::QXKE_SUBTIPO},
      {"QXKE_IDPRO", FieldType::Int32, &T_clsContratoFecha::QXKE_IDPRO},
      {"QXKE_IDCON", FieldType::Int32, &T_clsContratoFecha::QXKE_IDCON},
      {"QXKE_NOMBRE", FieldType::Text, &T_clsContratoFecha::QXKE_NOMBRE},
      {"QXKE_APELLIDO1", FieldType::Text, &T_clsContratoFecha::QXKE_APELLIDO1},
      {"QXKE_APELLIDO2", FieldType::Text, &T_clsContratoFecha::QXKE_APELLIDO2},
      {"QXKE_SEXO", FieldType::Int32, &T_clsContratoFecha::QXKE_SEXO},
      {"QXKE_DOMICILIO", FieldType::Text, &T_clsContratoFecha::QXKE_DOMICILIO},
      {"QXKE_MUNICIPIO", FieldType::Text, &T_clsContratoFecha::QXKE_MUNICIPIO},
      {"QXKE_CP", FieldType::Text, &T_clsContratoFecha::QXKE_CP},
      {"QXKE_DNI", FieldType::Text, &T_clsContratoFecha::QXKE_DNI},
      {"QXKE_DNILTR", FieldType::Text, &T_clsContratoFecha::QXKE_DNILTR},
      {"QXKE_FECNAC", FieldType::Date, &T_clsContratoFecha::QXKE_FECNAC},
      {"QXKE_TIEMDES", FieldType::Int32, &T_clsContratoFecha::QXKE_TIEMDES},
      {"QXKE_TITACA", FieldType::Text, &T_clsContratoFecha::QXKE_TITACA},
      {"QXKE_TITESP", FieldType::Text, &T_clsContratoFecha::QXKE_TITESP},
      {"QXKE_PARENTESCO", FieldType::Text, &T_clsContratoFecha::QXKE_PARENTESCO},
      {"QXKE_TIPCON", FieldType::Text, &T_clsContratoFecha::QXKE_TIPCON},
      {"QXKE_FECINI", FieldType::Date, &T_clsContratoFecha::QXKE_FECINI},
      {"QXKE_FECFIN", FieldType::Date, &T_clsContratoFecha::QXKE_FECFIN},
      {"QXKE_CENTRO_DOMICILIO", FieldType::Text, &T_clsContratoFecha::QXKE_CENTRO_DOMICILIO},
      {"QXKE_CENTRO_MUNICIPIO", FieldType::Text, &T_clsContratoFecha::QXKE_CENTRO_MUNICIPIO},
      {"QXKE_CENTRO_CP", FieldType::Text, &T_clsContratoFecha::QXKE_CENTRO_CP},
      {"QXKE_PUESTO", FieldType::Text, &T_clsContratoFecha::QXKE_PUESTO},
      {"QXKE_OCUPACION", FieldType::Text, &T_clsContratoFecha::QXKE_OCUPACION},
      {"QXKE_JORNADA", FieldType::Int32, &T_clsContratoFecha::QXKE_JORNADA},
      {"QXKE_CONV", FieldType::Boolean, &T_clsContratoFecha::QXKE_CONV},
      {"QXKE_CONVENIO", FieldType::Text, &T_clsContratoFecha::QXKE_CONVENIO},
      {"QXKE_GRUCOT", FieldType::Text, &T_clsContratoFecha::QXKE_GRUCOT},
      {"QXKE_RETRIBUCION", FieldType::Double, &T_clsContratoFecha::QXKE_RETRIBUCION},
      {"QXKE_SALARIO", FieldType::Double, &T_clsContratoFecha::QXKE_SALARIO},
      {"QXKE_PAGEXTRA", FieldType::Double, &T_clsContratoFecha::QXKE_PAGEXTRA},
      {"QXKE_COSTSS", FieldType::Double, &T_clsContratoFecha::QXKE_COSTSS},
      {"QXKE_MINUS", FieldType::Boolean, &T_clsContratoFecha::QXKE_MINUS},
      {"QXKE_RIESG", FieldType::Boolean, &T_clsContratoFecha::QXKE_RIESG},
      {"QXKE_DESC_RIESG", FieldType::Text, &T_clsContratoFecha::QXKE_DESC_RIESG},
      {"QXKE_VALIDADO", FieldType::Boolean, &T_clsContratoFecha::QXKE_VALIDADO},
  }};
};

// Carries no Date entry: the length is the number QXKE_DURA, so a Null there reads as 0. The
// column names differ from those of T_clsContratoFecha in places, such as QXKE_MUNI against
// QXKE_MUNICIPIO, so entries cannot be copied between the two lists unchecked.
template <>
struct RecordFields<T_clsContratoPosterior> {
  static constexpr std::array<Field<T_clsContratoPosterior>, 14> list{{
      {"QXKE_NIF", FieldType::Text, &T_clsContratoPosterior::QXKE_NIF},
      {"QXKE_DISCRIMI", FieldType::Text, &T_clsContratoPosterior::QXKE_DISCRIMI},
      {"QXKE_SUBTIPO", FieldType::Text, &T_clsContratoPosterior::QXKE_SUBTIPO},
      {"QXKE_IDPRO", FieldType::Int32, &T_clsContratoPosterior::QXKE_IDPRO},
      {"QXKE_IDCON", FieldType::Int32, &T_clsContratoPosterior::QXKE_IDCON},
      {"QXKE_TIPCON", FieldType::Text, &T_clsContratoPosterior::QXKE_TIPCON},
      {"QXKE_CNO", FieldType::Text, &T_clsContratoPosterior::QXKE_CNO},
      {"QXKE_SEXO", FieldType::Int32, &T_clsContratoPosterior::QXKE_SEXO},
      {"QXKE_COLEC", FieldType::Text, &T_clsContratoPosterior::QXKE_COLEC},
      {"QXKE_DESC_RIESG", FieldType::Text, &T_clsContratoPosterior::QXKE_DESC_RIESG},
      {"QXKE_DURA", FieldType::Int32, &T_clsContratoPosterior::QXKE_DURA},
      {"QXKE_MUNI", FieldType::Text, &T_clsContratoPosterior::QXKE_MUNI},
      {"QXKE_IMPCON", FieldType::Double, &T_clsContratoPosterior::QXKE_IMPCON},
      {"QXKE_VALIDADO", FieldType::Boolean, &T_clsContratoPosterior::QXKE_VALIDADO},
  }};
};

// Has a QXKE_TIPO column that T_clsGasto1 lacks, so rows of different kinds can be told apart by
// it. The amounts QXKE_IMPORTE and QXKE_IMPIMP are separate stored Doubles; neither is worked out
// from the other when a row is read or assigned.
template <>
struct RecordFields<T_clsGasto234> {
  static constexpr std::array<Field<T_clsGasto234>, 9> list{{
      {"QXKE_NIF", FieldType::Text, &T_clsGasto234::QXKE_NIF},
      {"QXKE_DISCRIMI", FieldType::Text, &T_clsGasto234::QXKE_DISCRIMI},
      {"QXKE_SUBTIPO", FieldType::Text, &T_clsGasto234::QXKE_SUBTIPO},
      {"QXKE_IDPRO", FieldType::Int32, &T_clsGasto234::QXKE_IDPRO},
      {"QXKE_TIPO", FieldType::Text, &T_clsGasto234::QXKE_TIPO},
      {"QXKE_IDGASTO", FieldType::Int32, &T_clsGasto234::QXKE_IDGASTO},
      {"QXKE_CONCEPTO", FieldType::Text, &T_clsGasto234::QXKE_CONCEPTO},
      {"QXKE_IMPORTE", FieldType::Double, &T_clsGasto234::QXKE_IMPORTE},
      {"QXKE_IMPIMP", FieldType::Double, &T_clsGasto234::QXKE_IMPIMP},
  }};
};

// QXKE_IDPRO and QXKE_IDING are both Int32, so a swapped pair of members would compile and show up
// only as wrong data. Name and member have to be kept in step by hand, here as in the other lists.
template <>
struct RecordFields<T_clsIngreso> {
  static constexpr std::array<Field<T_clsIngreso>, 7> list{{
      {"QXKE_NIF", FieldType::Text, &T_clsIngreso::QXKE_NIF},
      {"QXKE_DISCRIMI", FieldType::Text, &T_clsIngreso::QXKE_DISCRIMI},
      {"QXKE_SUBTIPO", FieldType::Text, &T_clsIngreso::QXKE_SUBTIPO},
      {"QXKE_IDPRO", FieldType::Int32, &T_clsIngreso::QXKE_IDPRO},
      {"QXKE_IDING", FieldType::Int32, &T_clsIngreso::QXKE_IDING},
      {"QXKE_ENTIDAD", FieldType::Text, &T_clsIngreso::QXKE_ENTIDAD},
      {"QXKE_IMPORTE", FieldType::Double, &T_clsIngreso::QXKE_IMPORTE},
  }};
};

// QXKE_SEXO is Text in this record but Int32 in the contract and T_clsSocioES records, so a value
// cannot be passed between them without a conversion. QXKE_EDAD is a text as well.
template <>
struct RecordFields<T_clsEstadistica> {
  // The 13 entries from QXKE_PART to QXKE_EST_IV are Int32. A Null in one of them reads as 0, and
  // assigning the record back then stores 0, so reading a row and writing it again can replace
  // Nulls with zeros.
  static constexpr std::array<Field<T_clsEstadistica>, 19> list{{
      {"QXKE_NIF", FieldType::Text, &T_clsEstadistica::QXKE_NIF},
      {"QXKE_DISCRIMI", FieldType::Text, &T_clsEstadistica::QXKE_DISCRIMI},
      {"QXKE_SUBTIPO", FieldType::Text, &T_clsEstadistica::QXKE_SUBTIPO},
      {"QXKE_IDPRO", FieldType::Int32, &T_clsEstadistica::QXKE_IDPRO},
      {"QXKE_SEXO", FieldType::Text, &T_clsEstadistica::QXKE_SEXO},
      {"QXKE_EDAD", FieldType::Text, &T_clsEstadistica::QXKE_EDAD},
      {"QXKE_PART", FieldType::Int32, &T_clsEstadistica::QXKE_PART},
      {"QXKE_DESE_6", FieldType::Int32, &T_clsEstadistica::QXKE_DESE_6},
      {"QXKE_DESE_612", FieldType::Int32, &T_clsEstadistica::QXKE_DESE_612},
      {"QXKE_DESE_1224", FieldType::Int32, &T_clsEstadistica::QXKE_DESE_1224},
      {"QXKE_DESE_24", FieldType::Int32, &T_clsEstadistica::QXKE_DESE_24},
      {"QXKE_DESE_0", FieldType::Int32, &T_clsEstadistica::QXKE_DESE_0},
      {"QXKE_DISCA", FieldType::Int32, &T_clsEstadistica::QXKE_DISCA},
      {"QXKE_EXCLU", FieldType::Int32, &T_clsEstadistica::QXKE_EXCLU},
      {"QXKE_RESTO", FieldType::Int32, &T_clsEstadistica::QXKE_RESTO},
      {"QXKE_EST_I", FieldType::Int32, &T_clsEstadistica::QXKE_EST_I},
      {"QXKE_EST_II", FieldType::Int32, &T_clsEstadistica::QXKE_EST_II},
      {"QXKE_EST_III", FieldType::Int32, &T_clsEstadistica::QXKE_EST_III},
      {"QXKE_EST_IV", FieldType::Int32, &T_clsEstadistica::QXKE_EST_IV},
  }};
};

// Neither entry is a column, so readRow and assignRow do nothing for this record and the two sums
// have to be filled by other code. T_clsIL lists the same two names, also outside its columns.
template <>
struct RecordFields<Totales> {
  static constexpr std::array<Field<Totales>, 2> list{{
      {"Total1", FieldType::Double, &Totales::Total1, false},
      {"Total2", FieldType::Double, &Totales::Total2, false},
  }};
};

// QXKE_FECINSC is the only Date here, so it is the only text that an empty value turns into Null;
// an empty QXKE_DESCRIP or QXKE_CP is stored as "".
template <>
struct RecordFields<T_clsES> {
  // 35 of the 36 entries are columns. NUEVO, the last one, is not: assignRow does not store it,
  // and readRow does not reset it, so after a read it still has the value the caller's object held
  // before. The 19 Double entries read a Null as 0.
  static constexpr std::array<Field<T_clsES>, 36> list{{
      {"QXKE_NIF", FieldType::Text, &T_clsES::QXKE_NIF},
      {"QXKE_DISCRIMI", FieldType::Text, &T_clsES::QXKE_DISCRIMI},
      {"QXKE_SERV", FieldType::Text, &T_clsES::QXKE_SERV},
      {"QXKE_TIPO", FieldType::Text, &T_clsES::QXKE_TIPO},
      {"QXKE_SUBTIPO", FieldType::Text, &T_clsES::QXKE_SUBTIPO},
      {"QXKE_ANIO", FieldType::Text, &T_clsES::QXKE_ANIO},
      {"QXKE_NUMEXP", FieldType::Int32, &T_clsES::QXKE_NUMEXP},
      {"QXKE_DNIRESP", FieldType::Text, &T_clsES::QXKE_DNIRESP},
      {"QXKE_LETRARESP", FieldType::Text, &T_clsES::QXKE_LETRARESP},
      {"QXKE_RESP", FieldType::Text, &T_clsES::QXKE_RESP},
      {"QXKE_FECINSC", FieldType::Date, &T_clsES::QXKE_FECINSC},
      {"QXKE_IMPESCRITUCON", FieldType::Double, &T_clsES::QXKE_IMPESCRITUCON},
      {"QXKE_IMPDESEMBCON", FieldType::Double, &T_clsES::QXKE_IMPDESEMBCON},
      {"QXKE_IMPESCRITU02", FieldType::Double, &T_clsES::QXKE_IMPESCRITU02},
      {"QXKE_IMPDESEMB02", FieldType::Double, &T_clsES::QXKE_IMPDESEMB02},
      {"QXKE_DESCRIP", FieldType::Text, &T_clsES::QXKE_DESCRIP},
      {"QXKE_DOMICILIO", FieldType::Text, &T_clsES::QXKE_DOMICILIO},
      {"QXKE_MUNICIPIO", FieldType::Text, &T_clsES::QXKE_MUNICIPIO},
      {"QXKE_CP", FieldType::Text, &T_clsES::QXKE_CP},
      {"QXKE_IVCONSTITU", FieldType::Double, &T_clsES::QXKE_IVCONSTITU},
      {"QXKE_IVCONSTRUC", FieldType::Double, &T_clsES::QXKE_IVCONSTRUC},
      {"QXKE_IVEQU_INST", FieldType::Double, &T_clsES::QXKE_IVEQU_INST},
      {"QXKE_IVMOBILIA", FieldType::Double, &T_clsES::QXKE_IVMOBILIA},
      {"QXKE_IVOTRASINV", FieldType::Double, &T_clsES::QXKE_IVOTRASINV},
      {"QXKE_FCAPITALPR", FieldType::Double, &T_clsES::QXKE_FCAPITALPR},
      {"QXKE_FCAPITALAJ", FieldType::Double, &T_clsES::QXKE_FCAPITALAJ},
      {"QXKE_GCOMPRAS", FieldType::Double, &T_clsES::QXKE_GCOMPRAS},
      {"QXKE_GSALARIOS", FieldType::Double, &T_clsES::QXKE_GSALARIOS},
      {"QXKE_GSEGSOCIAL", FieldType::Double, &T_clsES::QXKE_GSEGSOCIAL},
      {"QXKE_GGENERALES", FieldType::Double, &T_clsES::QXKE_GGENERALES},
      {"QXKE_GAMORTIZA", FieldType::Double, &T_clsES::QXKE_GAMORTIZA},
      {"QXKE_GOTROSGAS", FieldType::Double, &T_clsES::QXKE_GOTROSGAS},
      {"QXKE_IGVENTAS", FieldType::Double, &T_clsES::QXKE_IGVENTAS},
      {"QXKE_IGOTROSING", FieldType::Double, &T_clsES::QXKE_IGOTROSING},
      {"QXKE_VALIDADO", FieldType::Boolean, &T_clsES::QXKE_VALIDADO},
      {"NUEVO", FieldType::Boolean, &T_clsES::NUEVO, false},
  }};
};

// Rows are numbered by QXKE_IDSO, and there is no QXKE_IDPRO column as there is in
// T_clsContratoFecha. Code that builds a key for both kinds of record cannot assume that column.
template <>
struct RecordFields<T_clsSocioES> {
  // QXKE_COLEC1 to QXKE_COLEC6 are six independent Boolean columns, and this list does not stop
  // several from being True at once. Each has its own member, so a seventh would need a new
  // member, a new entry and a length of 26.
  static constexpr std::array<Field<T_clsSocioES>, 25> list{{
      {"QXKE_NIF", FieldType::Text, &T_clsSocioES::QXKE_NIF},
      {"QXKE_DISCRIMI", FieldType::Text, &T_clsSocioES::QXKE_DISCRIMI},
      {"QXKE_SUBTIPO", FieldType::Text, &T_clsSocioES::QXKE_SUBTIPO},
      {"QXKE_IDSO", FieldType::Int32, &T_clsSocioES::QXKE_IDSO},
      {"QXKE_DNI", FieldType::Text, &T_clsSocioES::QXKE_DNI},
      {"QXKE_DNILTR", FieldType::Text, &T_clsSocioES::QXKE_DNILTR},
      {"QXKE_NOMBRE", FieldType::Text, &T_clsSocioES::QXKE_NOMBRE},
      {"QXKE_APELLIDO1", FieldType::Text, &T_clsSocioES::QXKE_APELLIDO1},
      {"QXKE_APELLIDO2", FieldType::Text, &T_clsSocioES::QXKE_APELLIDO2},
      {"QXKE_FECNAC", FieldType::Date, &T_clsSocioES::QXKE_FECNAC},
      {"QXKE_SEXO", FieldType::Int32, &T_clsSocioES::QXKE_SEXO},
      {"QXKE_DOMICILIO", FieldType::Text, &T_clsSocioES::QXKE_DOMICILIO},
      {"QXKE_MUNICIPIO", FieldType::Text, &T_clsSocioES::QXKE_MUNICIPIO},
      {"QXKE_CP", FieldType::Text, &T_clsSocioES::QXKE_CP},
      {"QXKE_FORMAC", FieldType::Text, &T_clsSocioES::QXKE_FORMAC},
      {"QXKE_EXPERIEN", FieldType::Text, &T_clsSocioES::QXKE_EXPERIEN},
      {"QXKE_DESEMBOL", FieldType::Double, &T_clsSocioES::QXKE_DESEMBOL},
      {"QXKE_COLEC1", FieldType::Boolean, &T_clsSocioES::QXKE_COLEC1},
      {"QXKE_COLEC2", FieldType::Boolean, &T_clsSocioES::QXKE_COLEC2},
      {"QXKE_COLEC3", FieldType::Boolean, &T_clsSocioES::QXKE_COLEC3},
      {"QXKE_COLEC4", FieldType::Boolean, &T_clsSocioES::QXKE_COLEC4},
      {"QXKE_COLEC5", FieldType::Boolean, &T_clsSocioES::QXKE_COLEC5},
      {"QXKE_COLEC6", FieldType::Boolean, &T_clsSocioES::QXKE_COLEC6},
      {"QXKE_DESC_RIESG", FieldType::Text, &T_clsSocioES::QXKE_DESC_RIESG},
      {"QXKE_VALIDADO", FieldType::Boolean, &T_clsSocioES::QXKE_VALIDADO},
  }};
};

// The first ten entries, QXKE_NIF to QXKE_RESP, have the same names, kinds and order as those of
// T_clsES. The pointers belong to a different class, though, so the two lists cannot share entries
// and a change to one has to be repeated in the other.
template <>
struct RecordFields<T_cls80> {
  // 13 entries are columns and NUEVO is not, with the same effect as in T_clsES: it is neither
  // stored nor reset by a read. There is no Date entry, so the empty-date setting of assignRow
  // makes no difference to this record.
  static constexpr std::array<Field<T_cls80>, 14> list{{
      {"QXKE_NIF", FieldType::Text, &T_cls80::QXKE_NIF},
      {"QXKE_DISCRIMI", FieldType::Text, &T_cls80::QXKE_DISCRIMI},
      {"QXKE_SERV", FieldType::Text, &T_cls80::QXKE_SERV},
      {"QXKE_TIPO", FieldType::Text, &T_cls80::QXKE_TIPO},
      {"QXKE_SUBTIPO", FieldType::Text, &T_cls80::QXKE_SUBTIPO},
      {"QXKE_ANIO", FieldType::Text, &T_cls80::QXKE_ANIO},
      {"QXKE_NUMEXP", FieldType::Int32, &T_cls80::QXKE_NUMEXP},
      {"QXKE_DNIRESP", FieldType::Text, &T_cls80::QXKE_DNIRESP},
      {"QXKE_LETRARESP", FieldType::Text, &T_cls80::QXKE_LETRARESP},
      {"QXKE_RESP", FieldType::Text, &T_cls80::QXKE_RESP},
      {"QXKE_DESC_CAS", FieldType::Text, &T_cls80::QXKE_DESC_CAS},
      {"QXKE_DESC_EUS", FieldType::Text, &T_cls80::QXKE_DESC_EUS},
      {"QXKE_VALIDADO", FieldType::Boolean, &T_cls80::QXKE_VALIDADO},
      {"NUEVO", FieldType::Boolean, &T_cls80::NUEVO, false},
  }};
};

// Close to T_clsContratoFecha but not the same: it leaves out QXKE_IDPRO and QXKE_TIEMDES and adds
// QXKE_FEC_CONV, QXKE_HORAS_CONT and QXKE_HORAS_CONV, so 39 - 2 + 3 gives the length of 40. A
// column added to both tables needs an entry in both lists.
template <>
struct RecordFields<T_clsContrato80> {
  // Four entries are Date: QXKE_FECNAC, QXKE_FECINI, QXKE_FECFIN and QXKE_FEC_CONV. QXKE_CONV,
  // QXKE_FEC_CONV and QXKE_HORAS_CONV are three different kinds, Boolean, Date and Int32, so the
  // kind and the member both have to be changed when one of these rows is used as a pattern for
  // another.
  static constexpr std::array<Field<T_clsContrato80>, 40> list{{
      {"QXKE_NIF", FieldType::Text, &T_clsContrato80::QXKE_NIF},
      {"QXKE_DISCRIMI", FieldType::Text, &T_clsContrato80::QXKE_DISCRIMI},
      {"QXKE_SUBTIPO", FieldType::Text, &T_clsContrato80::QXKE_SUBTIPO},
      {"QXKE_IDCON", FieldType::Int32, &T_clsContrato80::QXKE_IDCON},
      {"QXKE_NOMBRE", FieldType::Text, &T_clsContrato80::QXKE_NOMBRE},
      {"QXKE_APELLIDO1", FieldType::Text, &T_clsContrato80::QXKE_APELLIDO1},
      {"QXKE_APELLIDO2", FieldType::Text, &T_clsContrato80::QXKE_APELLIDO2},
      {"QXKE_SEXO", FieldType::Int32, &T_clsContrato80::QXKE_SEXO},
      {"QXKE_DOMICILIO", FieldType::Text, &T_clsContrato80::QXKE_DOMICILIO},
      {"QXKE_MUNICIPIO", FieldType::Text, &T_clsContrato80::QXKE_MUNICIPIO},
      {"QXKE_CP", FieldType::Text, &T_clsContrato80::QXKE_CP},
      {"QXKE_DNI", FieldType::Text, &T_clsContrato80::QXKE_DNI},
      {"QXKE_DNILTR", FieldType::Text, &T_clsContrato80::QXKE_DNILTR},
      {"QXKE_FECNAC", FieldType::Date, &T_clsContrato80::QXKE_FECNAC},
      {"QXKE_TITACA", FieldType::Text, &T_clsContrato80::QXKE_TITACA},
      {"QXKE_TITESP", FieldType::Text, &T_clsContrato80::QXKE_TITESP},
      {"QXKE_PARENTESCO", FieldType::Text, &T_clsContrato80::QXKE_PARENTESCO},
      {"QXKE_TIPCON", FieldType::Text, &T_clsContrato80::QXKE_TIPCON},
      {"QXKE_FECINI", FieldType::Date, &T_clsContrato80::QXKE_FECINI},
      {"QXKE_FECFIN", FieldType::Date, &T_clsContrato80::QXKE_FECFIN},
      {"QXKE_CENTRO_DOMICILIO", FieldType::Text, &T_clsContrato80::QXKE_CENTRO_DOMICILIO},
      {"QXKE_CENTRO_MUNICIPIO", FieldType::Text, &T_clsContrato80::QXKE_CENTRO_MUNICIPIO},
      {"QXKE_CENTRO_CP", FieldType::Text, &T_clsContrato80::QXKE_CENTRO_CP},
      {"QXKE_PUESTO", FieldType::Text, &T_clsContrato80::QXKE_PUESTO},
      {"QXKE_OCUPACION", FieldType::Text, &T_clsContrato80::QXKE_OCUPACION},
      {"QXKE_JORNADA", FieldType::Int32, &T_clsContrato80::QXKE_JORNADA},
      {"QXKE_CONV", FieldType::Boolean, &T_clsContrato80::QXKE_CONV},
      {"QXKE_CONVENIO", FieldType::Text, &T_clsContrato80::QXKE_CONVENIO},
      {"QXKE_GRUCOT", FieldType::Text, &T_clsContrato80::QXKE_GRUCOT},
      {"QXKE_RETRIBUCION", FieldType::Double, &T_clsContrato80::QXKE_RETRIBUCION},
      {"QXKE_SALARIO", FieldType::Double, &T_clsContrato80::QXKE_SALARIO},
      {"QXKE_PAGEXTRA", FieldType::Double, &T_clsContrato80::QXKE_PAGEXTRA},
      {"QXKE_COSTSS", FieldType::Double, &T_clsContrato80::QXKE_COSTSS},
      {"QXKE_MINUS", FieldType::Boolean, &T_clsContrato80::QXKE_MINUS},
      {"QXKE_RIESG", FieldType::Boolean, &T_clsContrato80::QXKE_RIESG},
      {"QXKE_DESC_RIESG", FieldType::Text, &T_clsContrato80::QXKE_DESC_RIESG},
      {"QXKE_FEC_CONV", FieldType::Date, &T_clsContrato80::QXKE_FEC_CONV},
      {"QXKE_HORAS_CONT", FieldType::Int32, &T_clsContrato80::QXKE_HORAS_CONT},
      {"QXKE_HORAS_CONV", FieldType::Int32, &T_clsContrato80::QXKE_HORAS_CONV},
      {"QXKE_VALIDADO", FieldType::Boolean, &T_clsContrato80::QXKE_VALIDADO},
  }};
};

// QXKE_IMPORTE is a stored column beside QXKE_HORAS and QXKE_IMPHORA. Nothing in the list links
// them: with 10 hours at 20.5, an amount of 205 is stored only if the record already holds 205, so
// code that changes the hours or the rate must set the amount as well.
template <>
struct RecordFields<T_clsGasto1> {
  static constexpr std::array<Field<T_clsGasto1>, 10> list{{
      {"QXKE_NIF", FieldType::Text, &T_clsGasto1::QXKE_NIF},
      {"QXKE_DISCRIMI", FieldType::Text, &T_clsGasto1::QXKE_DISCRIMI},
      {"QXKE_SUBTIPO", FieldType::Text, &T_clsGasto1::QXKE_SUBTIPO},
      {"QXKE_IDPRO", FieldType::Int32, &T_clsGasto1::QXKE_IDPRO},
      {"QXKE_IDGASTO", FieldType::Int32, &T_clsGasto1::QXKE_IDGASTO},
      {"QXKE_NOMBRE", FieldType::Text, &T_clsGasto1::QXKE_NOMBRE},
      {"QXKE_CATEGORIA", FieldType::Text, &T_clsGasto1::QXKE_CATEGORIA},
      {"QXKE_HORAS", FieldType::Int32, &T_clsGasto1::QXKE_HORAS},
      {"QXKE_IMPHORA", FieldType::Double, &T_clsGasto1::QXKE_IMPHORA},
      {"QXKE_IMPORTE", FieldType::Double, &T_clsGasto1::QXKE_IMPORTE},
  }};
};

// The return type is deduced because the array length is part of the type and varies by record,
// for example 24 for T_clsRV and 2 for Totales. Callers take it as const auto& and use size()
// instead of a fixed count.
template <class R>
constexpr const auto& fieldsOf() {
  // Returns the static list itself and not a copy. readRow hands the address of the list to
  // rs.positions to identify the record kind, so that address has to be the same on every call;
  // returning by value would give it a temporary array each time.
  return RecordFields<R>::list;
}

}  // namespace KEIL05LIB
