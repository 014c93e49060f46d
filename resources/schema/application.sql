-- Tables of the application database.
--
-- The admin tool creates a new application database from this file. Column names and order
-- follow the records that the program and the library exchange; text -> TEXT, integers ->
-- INTEGER, doubles -> REAL, Yes/No -> BOOLEAN (stored 1/0). Dates are kept as the text the
-- user typed, in TEXT columns; an empty date is Null. Codes are TEXT and compare as text.
-- Every table carries the key by which its rows are found as its PRIMARY KEY, so that a second
-- row with the same key is refused.

-- ---------------------------------------------------------------------------------------
-- Entity data, filled by the import of a general-data file and copied by the export. The
-- column order is part of the format: some lists address these columns by position.

-- General data of an entity: name, registered and fiscal address; one row per entity.
CREATE TABLE TBQXDAGE (
  DAGEFJ           TEXT,
  DAGEFJE          TEXT,
  DAGENIF          TEXT NOT NULL,
  DAGEDISCRI       TEXT NOT NULL,
  DAGEDISMC        TEXT,
  DAGENREF         INTEGER,
  DAGERAZSOCIAL    TEXT,
  DAGEDEPARTAMENTO TEXT,
  DAGEDOMSOCIAL    TEXT,
  DAGEMUNSOCIAL    TEXT,
  DAGECPOSSOCIAL   TEXT,
  DAGEWEBSOCIAL    TEXT,
  DAGEEMAILSOCIAL  TEXT,
  DAGETFNOSOCIAL   TEXT,
  DAGETFNOSOCIAL2  TEXT,
  DAGEFAXSOCIAL    TEXT,
  DAGEDOMFISCAL    TEXT,
  DAGEMUNFISCAL    TEXT,
  DAGECPOSFISCAL   TEXT,
  DAGEEMAILFISCAL  TEXT,
  DAGETFNOFISCAL   TEXT,
  DAGETFNOFISCAL2  TEXT,
  DAGEFAXFISCAL    TEXT,
  DAGEDATOSCOR     BOOLEAN DEFAULT 0,
  PRIMARY KEY (DAGENIF, DAGEDISCRI)
);

-- Representatives of an entity; any number per entity.
-- No key is stated for these rows; chosen: the entity and the representative's identity number.
CREATE TABLE TBQXREPR (
  REPRFJ     TEXT,
  REPRNIF    TEXT NOT NULL,
  REPRDISCRI TEXT NOT NULL,
  REPRDNI    TEXT NOT NULL,
  REPRLETRA  TEXT,
  REPRNOMBRE TEXT,
  REPRTIRE   TEXT,
  PRIMARY KEY (REPRNIF, REPRDISCRI, REPRDNI)
);

-- Economic activities of an entity; any number per entity.
-- No key is stated for these rows; chosen: the entity and the activity code.
CREATE TABLE TBQXCNAE (
  CNAEFJ     TEXT,
  CNAENIF    TEXT NOT NULL,
  CNAEDISCRI TEXT NOT NULL,
  CNAECOD    TEXT NOT NULL,
  CNAEDESC   TEXT,
  CNAEREEF   BOOLEAN DEFAULT 0,
  PRIMARY KEY (CNAENIF, CNAEDISCRI, CNAECOD)
);

-- Bank accounts of an entity, numbered within the entity.
-- No key is stated for these rows; chosen: the entity and the account number.
CREATE TABLE TBQXCUBA (
  CUBAFJ     TEXT,
  CUBANIF    TEXT NOT NULL,
  CUBADISCRI TEXT NOT NULL,
  CUBANCU    INTEGER NOT NULL,
  CUBACEF    TEXT,
  CUBACS     TEXT,
  CUBADIGC   TEXT,
  CUBANCB    TEXT,
  CUBACGAS   BOOLEAN DEFAULT 0,
  CUBAACT    BOOLEAN DEFAULT 0,
  PRIMARY KEY (CUBANIF, CUBADISCRI, CUBANCU)
);

-- Documents of an entity's application and whether each was delivered.
-- No key is stated for these rows; chosen: the entity and the document code.
CREATE TABLE TBQXDOCU (
  DOCUFJ        TEXT,
  DOCUNIF       TEXT NOT NULL,
  DOCUDISCRI    TEXT NOT NULL,
  DOCUCODDOC    TEXT NOT NULL,
  DOCUENTREGADO BOOLEAN DEFAULT 0,
  PRIMARY KEY (DOCUNIF, DOCUDISCRI, DOCUCODDOC)
);

-- Contact person of an entity for notifications, with the notification address; one
-- row per entity.
CREATE TABLE TBQXPECO (
  PECOFJ     TEXT,
  PECONIF    TEXT NOT NULL,
  PECODISCRI TEXT NOT NULL,
  PECODNI    TEXT,
  PECOLETRA  TEXT,
  PECONOMBRE TEXT,
  PECODOM    TEXT,
  PECOMUN    TEXT,
  PECOCPOS   TEXT,
  PECOEMAIL  TEXT,
  PECOTFNO   TEXT,
  PECOTFNO2  TEXT,
  PECOFAX    TEXT,
  PRIMARY KEY (PECONIF, PECODISCRI)
);

-- ---------------------------------------------------------------------------------------
-- Application data of an entity that the import leaves alone.

-- Bank account chosen for the application; one row per entity. QXKENCU is the account's
-- number within the entity, as text.
CREATE TABLE TBQXILCB (
  QXKECEF    TEXT,
  QXKECS     TEXT,
  QXKEDIGC   TEXT,
  QXKENCB    TEXT,
  QXKEFJ     TEXT,
  QXKENIF    TEXT NOT NULL,
  QXKEDISCRI TEXT NOT NULL,
  QXKENCU    TEXT,
  PRIMARY KEY (QXKENIF, QXKEDISCRI)
);

-- Premises of the entity's promoter centre and its completeness flag; one row per entity.
-- The answer columns hold 0 for yes, 1 for no and Null while unanswered; QXTRPROVAL is 1 when
-- the centre is complete, else 0.
CREATE TABLE TBQXCPROM (
  QXTRPRONIF        TEXT NOT NULL,
  QXTRPRODISCRI     TEXT NOT NULL,
  QXTRPROFJ         TEXT,
  QXTRPROLETRA      TEXT,
  QXTRPRORAZSOC     TEXT,
  QXTRPROSUPERFI    INTEGER,
  QXTRPRODESPACHOS  INTEGER,
  QXTRPROSRNUM      INTEGER,
  QXTRPROSRM        INTEGER,
  QXTRPROTFNO       TEXT,
  QXTRPROIMPRES     INTEGER,
  QXTRPROORDEN      INTEGER,
  QXTRPROSECRETARIA INTEGER,
  QXTRPROASEOS      INTEGER,
  QXTRPROFOTOCOP    INTEGER,
  QXTRPROSCAN       INTEGER,
  QXTRPROVAL        INTEGER,
  PRIMARY KEY (QXTRPRONIF, QXTRPRODISCRI)
);

-- Staff of the promoter centre, numbered within the entity. QXTRPROTIPOCONTR holds 0 for
-- a temporary contract, 1 for a permanent one, Null when not given.
CREATE TABLE TBQXCPROMPERS (
  QXTRPRONIF        TEXT NOT NULL,
  QXTRPRODISCRI     TEXT NOT NULL,
  QXTRPROIDPERS     INTEGER NOT NULL,
  QXTRPROAPELLIDO1  TEXT,
  QXTRPROAPELLIDO2  TEXT,
  QXTRPRONOMBRE     TEXT,
  QXTRPROTITULACION TEXT,
  QXTRPROTIPOCONTR  INTEGER,
  PRIMARY KEY (QXTRPRONIF, QXTRPRODISCRI, QXTRPROIDPERS)
);

-- ---------------------------------------------------------------------------------------
-- Labour-insertion projects and their child rows. A child row carries the key of its project.

-- Projects of an entity, of both kinds (insertion and contracting). Project numbers run
-- over all of an entity's projects. QXKE_BLOQUEO is the edit lock: 1 while a user has the
-- project open for modification, else 0.
CREATE TABLE TBQXILPR (
  QXKE_NIF         TEXT NOT NULL,
  QXKE_DISCRIMI    TEXT NOT NULL,
  QXKE_IDPRO       INTEGER NOT NULL,
  QXKE_SERV        TEXT,
  QXKE_TIPO        TEXT,
  QXKE_SUBTIPO     TEXT NOT NULL,
  QXKE_ANIO        TEXT,
  QXKE_NUMEXP      INTEGER,
  QXKE_ACCI        TEXT,
  QXKE_DENCOR      TEXT,
  QXKE_IN_TIPO     TEXT,
  QXKE_OBJESPACC   TEXT,
  QXKE_AREATEMA    TEXT,
  QXKE_RESP        TEXT,
  QXKE_TELRES      TEXT,
  QXKE_PROSPECCION TEXT,
  QXKE_NPAR        INTEGER,
  QXKE_HORAS_PROSP INTEGER,
  QXKE_FINI_PROSP  TEXT,
  QXKE_FFIN_PROSP  TEXT,
  QXKE_DESCFORM    TEXT,
  QXKE_MEDIDAS     TEXT,
  QXKE_FINI        TEXT,
  QXKE_FFIN        TEXT,
  QXKE_HORAS       INTEGER,
  QXKE_CENTROFORMA TEXT,
  QXKE_COLEC       TEXT,
  QXKE_DESC_RIESG  TEXT,
  QXKE_NUMINS      REAL,
  QXKE_PORINS      REAL,
  QXKE_NPAR_H      INTEGER,
  QXKE_NPAR_M      INTEGER,
  QXKE_GASTO1      REAL,
  QXKE_GASTO2      REAL,
  QXKE_IMPPRE      REAL,
  QXKE_INGENT      REAL,
  QXKE_INGPRO      REAL,
  QXKE_TOTAL       REAL,
  QXKE_FJUPRO      TEXT,
  QXKE_NIFPRO      TEXT,
  QXKE_LETPRO      TEXT,
  QXKE_DISPRO      TEXT,
  QXKE_RAZPRO      TEXT,
  QXKE_ANIO_CONT   TEXT,
  QXKE_NUMEXP_CONT INTEGER,
  QXKE_PROYECTO    INTEGER,
  QXKE_VALIDADO    BOOLEAN DEFAULT 0,
  QXKE_BLOQUEO     INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, QXKE_IDPRO)
);

-- Contracts of a contracting project signed up to the application date, numbered within
-- the project.
CREATE TABLE TBQXILDC (
  QXKE_NIF              TEXT NOT NULL,
  QXKE_DISCRIMI         TEXT NOT NULL,
  QXKE_SUBTIPO          TEXT NOT NULL,
  QXKE_IDPRO            INTEGER NOT NULL,
  QXKE_IDCON            INTEGER NOT NULL,
  QXKE_NOMBRE           TEXT,
  QXKE_APELLIDO1        TEXT,
  QXKE_APELLIDO2        TEXT,
  QXKE_SEXO             INTEGER,
  QXKE_DOMICILIO        TEXT,
  QXKE_MUNICIPIO        TEXT,
  QXKE_CP               TEXT,
  QXKE_DNI              TEXT,
  QXKE_DNILTR           TEXT,
  QXKE_FECNAC           TEXT,
  QXKE_TIEMDES          INTEGER,
  QXKE_TITACA           TEXT,
  QXKE_TITESP           TEXT,
  QXKE_PARENTESCO       TEXT,
  QXKE_TIPCON           TEXT,
  QXKE_FECINI           TEXT,
  QXKE_FECFIN           TEXT,
  QXKE_CENTRO_DOMICILIO TEXT,
  QXKE_CENTRO_MUNICIPIO TEXT,
  QXKE_CENTRO_CP        TEXT,
  QXKE_PUESTO           TEXT,
  QXKE_OCUPACION        TEXT,
  QXKE_JORNADA          INTEGER,
  QXKE_CONV             BOOLEAN DEFAULT 0,
  QXKE_CONVENIO         TEXT,
  QXKE_GRUCOT           TEXT,
  QXKE_RETRIBUCION      REAL,
  QXKE_SALARIO          REAL,
  QXKE_PAGEXTRA         REAL,
  QXKE_COSTSS           REAL,
  QXKE_MINUS            BOOLEAN DEFAULT 0,
  QXKE_RIESG            BOOLEAN DEFAULT 0,
  QXKE_DESC_RIESG       TEXT,
  QXKE_VALIDADO         BOOLEAN DEFAULT 0,
  PRIMARY KEY (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, QXKE_IDPRO, QXKE_IDCON)
);

-- Contracts of a contracting project after the application date, numbered within the
-- project.
CREATE TABLE TBQXILCP (
  QXKE_NIF        TEXT NOT NULL,
  QXKE_DISCRIMI   TEXT NOT NULL,
  QXKE_SUBTIPO    TEXT NOT NULL,
  QXKE_IDPRO      INTEGER NOT NULL,
  QXKE_IDCON      INTEGER NOT NULL,
  QXKE_TIPCON     TEXT,
  QXKE_CNO        TEXT,
  QXKE_SEXO       INTEGER,
  QXKE_COLEC      TEXT,
  QXKE_DESC_RIESG TEXT,
  QXKE_DURA       INTEGER,
  QXKE_MUNI       TEXT,
  QXKE_IMPCON     REAL,
  QXKE_VALIDADO   BOOLEAN DEFAULT 0,
  PRIMARY KEY (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, QXKE_IDPRO, QXKE_IDCON)
);

-- Expenses of an insertion project. One number sequence covers both kinds ("1" training,
-- "2" management), so the kind is not part of the key.
CREATE TABLE TBQXILGC (
  QXKE_NIF      TEXT NOT NULL,
  QXKE_DISCRIMI TEXT NOT NULL,
  QXKE_SUBTIPO  TEXT NOT NULL,
  QXKE_IDPRO    INTEGER NOT NULL,
  QXKE_TIPO     TEXT,
  QXKE_IDGASTO  INTEGER NOT NULL,
  QXKE_CONCEPTO TEXT,
  QXKE_IMPORTE  REAL,
  QXKE_IMPIMP   REAL,
  PRIMARY KEY (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, QXKE_IDPRO, QXKE_IDGASTO)
);

-- Incomes of an insertion project from other funding bodies, numbered within the project.
CREATE TABLE TBQXILIN (
  QXKE_NIF      TEXT NOT NULL,
  QXKE_DISCRIMI TEXT NOT NULL,
  QXKE_SUBTIPO  TEXT NOT NULL,
  QXKE_IDPRO    INTEGER NOT NULL,
  QXKE_IDING    INTEGER NOT NULL,
  QXKE_ENTIDAD  TEXT,
  QXKE_IMPORTE  REAL,
  PRIMARY KEY (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, QXKE_IDPRO, QXKE_IDING)
);

-- Participant statistics of an insertion project: one row per sex ("M", "H") and age band
-- ("1", "2", "3", "9"), eight rows per project.
CREATE TABLE TBQXILCO (
  QXKE_NIF       TEXT NOT NULL,
  QXKE_DISCRIMI  TEXT NOT NULL,
  QXKE_SUBTIPO   TEXT NOT NULL,
  QXKE_IDPRO     INTEGER NOT NULL,
  QXKE_SEXO      TEXT NOT NULL,
  QXKE_EDAD      TEXT NOT NULL,
  QXKE_PART      INTEGER,
  QXKE_DESE_6    INTEGER,
  QXKE_DESE_612  INTEGER,
  QXKE_DESE_1224 INTEGER,
  QXKE_DESE_24   INTEGER,
  QXKE_DESE_0    INTEGER,
  QXKE_DISCA     INTEGER,
  QXKE_EXCLU     INTEGER,
  QXKE_RESTO     INTEGER,
  QXKE_EST_I     INTEGER,
  QXKE_EST_II    INTEGER,
  QXKE_EST_III   INTEGER,
  QXKE_EST_IV    INTEGER,
  PRIMARY KEY (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, QXKE_IDPRO, QXKE_SEXO, QXKE_EDAD)
);

-- A project's rows are found by its number alone (the numbering is shared by both lines),
-- which the keys above cannot serve with the subtype before the number: the export copies
-- every project's rows through these. The export also creates them in a database made
-- before they were added here.
CREATE INDEX TBQXILPR_PROYECTO ON TBQXILPR (QXKE_NIF, QXKE_DISCRIMI, QXKE_IDPRO);
CREATE INDEX TBQXILIN_PROYECTO ON TBQXILIN (QXKE_NIF, QXKE_DISCRIMI, QXKE_IDPRO);
CREATE INDEX TBQXILGC_PROYECTO ON TBQXILGC (QXKE_NIF, QXKE_DISCRIMI, QXKE_IDPRO);
CREATE INDEX TBQXILDC_PROYECTO ON TBQXILDC (QXKE_NIF, QXKE_DISCRIMI, QXKE_IDPRO);
CREATE INDEX TBQXILCP_PROYECTO ON TBQXILCP (QXKE_NIF, QXKE_DISCRIMI, QXKE_IDPRO);
CREATE INDEX TBQXILCO_PROYECTO ON TBQXILCO (QXKE_NIF, QXKE_DISCRIMI, QXKE_IDPRO);

-- ---------------------------------------------------------------------------------------
-- Older record kinds of the library. The program does not use them; the library reaches them
-- in whichever database its caller names, without a password.

-- Social-economy project of an entity; one per entity and subtype.
CREATE TABLE DBQXESPR (
  QXKE_NIF           TEXT NOT NULL,
  QXKE_DISCRIMI      TEXT NOT NULL,
  QXKE_SERV          TEXT,
  QXKE_TIPO          TEXT,
  QXKE_SUBTIPO       TEXT NOT NULL,
  QXKE_ANIO          TEXT,
  QXKE_NUMEXP        INTEGER,
  QXKE_DNIRESP       TEXT,
  QXKE_LETRARESP     TEXT,
  QXKE_RESP          TEXT,
  QXKE_FECINSC       TEXT,
  QXKE_IMPESCRITUCON REAL,
  QXKE_IMPDESEMBCON  REAL,
  QXKE_IMPESCRITU02  REAL,
  QXKE_IMPDESEMB02   REAL,
  QXKE_DESCRIP       TEXT,
  QXKE_DOMICILIO     TEXT,
  QXKE_MUNICIPIO     TEXT,
  QXKE_CP            TEXT,
  QXKE_IVCONSTITU    REAL,
  QXKE_IVCONSTRUC    REAL,
  QXKE_IVEQU_INST    REAL,
  QXKE_IVMOBILIA     REAL,
  QXKE_IVOTRASINV    REAL,
  QXKE_FCAPITALPR    REAL,
  QXKE_FCAPITALAJ    REAL,
  QXKE_GCOMPRAS      REAL,
  QXKE_GSALARIOS     REAL,
  QXKE_GSEGSOCIAL    REAL,
  QXKE_GGENERALES    REAL,
  QXKE_GAMORTIZA     REAL,
  QXKE_GOTROSGAS     REAL,
  QXKE_IGVENTAS      REAL,
  QXKE_IGOTROSING    REAL,
  QXKE_VALIDADO      BOOLEAN DEFAULT 0,
  PRIMARY KEY (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO)
);

-- Partners of a social-economy project, numbered within entity and subtype, with the
-- capital each has paid up.
CREATE TABLE DBQXESSO (
  QXKE_NIF        TEXT NOT NULL,
  QXKE_DISCRIMI   TEXT NOT NULL,
  QXKE_SUBTIPO    TEXT NOT NULL,
  QXKE_IDSO       INTEGER NOT NULL,
  QXKE_DNI        TEXT,
  QXKE_DNILTR     TEXT,
  QXKE_NOMBRE     TEXT,
  QXKE_APELLIDO1  TEXT,
  QXKE_APELLIDO2  TEXT,
  QXKE_FECNAC     TEXT,
  QXKE_SEXO       INTEGER,
  QXKE_DOMICILIO  TEXT,
  QXKE_MUNICIPIO  TEXT,
  QXKE_CP         TEXT,
  QXKE_FORMAC     TEXT,
  QXKE_EXPERIEN   TEXT,
  QXKE_DESEMBOL   REAL,
  QXKE_COLEC1     BOOLEAN DEFAULT 0,
  QXKE_COLEC2     BOOLEAN DEFAULT 0,
  QXKE_COLEC3     BOOLEAN DEFAULT 0,
  QXKE_COLEC4     BOOLEAN DEFAULT 0,
  QXKE_COLEC5     BOOLEAN DEFAULT 0,
  QXKE_COLEC6     BOOLEAN DEFAULT 0,
  QXKE_DESC_RIESG TEXT,
  QXKE_VALIDADO   BOOLEAN DEFAULT 0,
  PRIMARY KEY (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, QXKE_IDSO)
);

-- Line-80 project of an entity; one per entity and subtype, without a project number.
CREATE TABLE DBQX80PR (
  QXKE_NIF       TEXT NOT NULL,
  QXKE_DISCRIMI  TEXT NOT NULL,
  QXKE_SERV      TEXT,
  QXKE_TIPO      TEXT,
  QXKE_SUBTIPO   TEXT NOT NULL,
  QXKE_ANIO      TEXT,
  QXKE_NUMEXP    INTEGER,
  QXKE_DNIRESP   TEXT,
  QXKE_LETRARESP TEXT,
  QXKE_RESP      TEXT,
  QXKE_DESC_CAS  TEXT,
  QXKE_DESC_EUS  TEXT,
  QXKE_VALIDADO  BOOLEAN DEFAULT 0,
  PRIMARY KEY (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO)
);

-- Contracts of a line-80 project, numbered within entity and subtype.
CREATE TABLE DBQX80DC (
  QXKE_NIF              TEXT NOT NULL,
  QXKE_DISCRIMI         TEXT NOT NULL,
  QXKE_SUBTIPO          TEXT NOT NULL,
  QXKE_IDCON            INTEGER NOT NULL,
  QXKE_NOMBRE           TEXT,
  QXKE_APELLIDO1        TEXT,
  QXKE_APELLIDO2        TEXT,
  QXKE_SEXO             INTEGER,
  QXKE_DOMICILIO        TEXT,
  QXKE_MUNICIPIO        TEXT,
  QXKE_CP               TEXT,
  QXKE_DNI              TEXT,
  QXKE_DNILTR           TEXT,
  QXKE_FECNAC           TEXT,
  QXKE_TITACA           TEXT,
  QXKE_TITESP           TEXT,
  QXKE_PARENTESCO       TEXT,
  QXKE_TIPCON           TEXT,
  QXKE_FECINI           TEXT,
  QXKE_FECFIN           TEXT,
  QXKE_CENTRO_DOMICILIO TEXT,
  QXKE_CENTRO_MUNICIPIO TEXT,
  QXKE_CENTRO_CP        TEXT,
  QXKE_PUESTO           TEXT,
  QXKE_OCUPACION        TEXT,
  QXKE_JORNADA          INTEGER,
  QXKE_CONV             BOOLEAN DEFAULT 0,
  QXKE_CONVENIO         TEXT,
  QXKE_GRUCOT           TEXT,
  QXKE_RETRIBUCION      REAL,
  QXKE_SALARIO          REAL,
  QXKE_PAGEXTRA         REAL,
  QXKE_COSTSS           REAL,
  QXKE_MINUS            BOOLEAN DEFAULT 0,
  QXKE_RIESG            BOOLEAN DEFAULT 0,
  QXKE_DESC_RIESG       TEXT,
  QXKE_FEC_CONV         TEXT,
  QXKE_HORAS_CONT       INTEGER,
  QXKE_HORAS_CONV       INTEGER,
  QXKE_VALIDADO         BOOLEAN DEFAULT 0,
  PRIMARY KEY (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, QXKE_IDCON)
);

-- Personnel expenses of a project: one row per person charged to it, numbered within the
-- project.
CREATE TABLE DBQXILGP (
  QXKE_NIF       TEXT NOT NULL,
  QXKE_DISCRIMI  TEXT NOT NULL,
  QXKE_SUBTIPO   TEXT NOT NULL,
  QXKE_IDPRO     INTEGER NOT NULL,
  QXKE_IDGASTO   INTEGER NOT NULL,
  QXKE_NOMBRE    TEXT,
  QXKE_CATEGORIA TEXT,
  QXKE_HORAS     INTEGER,
  QXKE_IMPHORA   REAL,
  QXKE_IMPORTE   REAL,
  PRIMARY KEY (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, QXKE_IDPRO, QXKE_IDGASTO)
);

-- Contracts whose gross annual pay (QXKE_RETRIBUCION) is summed as a project's remuneration.
-- Only the project key and QXKE_RETRIBUCION are read from it. No further columns or key are
-- stated; chosen: the layout of TBQXILDC, keyed by the project and a contract number.
CREATE TABLE DBQXILDC (
  QXKE_NIF              TEXT NOT NULL,
  QXKE_DISCRIMI         TEXT NOT NULL,
  QXKE_SUBTIPO          TEXT NOT NULL,
  QXKE_IDPRO            INTEGER NOT NULL,
  QXKE_IDCON            INTEGER NOT NULL,
  QXKE_NOMBRE           TEXT,
  QXKE_APELLIDO1        TEXT,
  QXKE_APELLIDO2        TEXT,
  QXKE_SEXO             INTEGER,
  QXKE_DOMICILIO        TEXT,
  QXKE_MUNICIPIO        TEXT,
  QXKE_CP               TEXT,
  QXKE_DNI              TEXT,
  QXKE_DNILTR           TEXT,
  QXKE_FECNAC           TEXT,
  QXKE_TIEMDES          INTEGER,
  QXKE_TITACA           TEXT,
  QXKE_TITESP           TEXT,
  QXKE_PARENTESCO       TEXT,
  QXKE_TIPCON           TEXT,
  QXKE_FECINI           TEXT,
  QXKE_FECFIN           TEXT,
  QXKE_CENTRO_DOMICILIO TEXT,
  QXKE_CENTRO_MUNICIPIO TEXT,
  QXKE_CENTRO_CP        TEXT,
  QXKE_PUESTO           TEXT,
  QXKE_OCUPACION        TEXT,
  QXKE_JORNADA          INTEGER,
  QXKE_CONV             BOOLEAN DEFAULT 0,
  QXKE_CONVENIO         TEXT,
  QXKE_GRUCOT           TEXT,
  QXKE_RETRIBUCION      REAL,
  QXKE_SALARIO          REAL,
  QXKE_PAGEXTRA         REAL,
  QXKE_COSTSS           REAL,
  QXKE_MINUS            BOOLEAN DEFAULT 0,
  QXKE_RIESG            BOOLEAN DEFAULT 0,
  QXKE_DESC_RIESG       TEXT,
  QXKE_VALIDADO         BOOLEAN DEFAULT 0,
  PRIMARY KEY (QXKE_NIF, QXKE_DISCRIMI, QXKE_SUBTIPO, QXKE_IDPRO, QXKE_IDCON)
);

-- ---------------------------------------------------------------------------------------
-- Program settings and export history.

-- Language chosen by each user of the computer: IDIOMA "C" Spanish, "E" Basque. NEGRITA is
-- set when the row is created and not read.
CREATE TABLE CONFIGURA (
  USUARIO TEXT NOT NULL,
  IDIOMA  TEXT,
  NEGRITA BOOLEAN DEFAULT 0,
  PRIMARY KEY (USUARIO)
);

-- Last export of each entity: where the package went, its file name and its time stamp
-- ("dd/mm/yyyy hh:mm:ss").
CREATE TABLE EXPORTA (
  NIF       TEXT NOT NULL,
  DISCRI    TEXT NOT NULL,
  UBICACION TEXT,
  FICHERO   TEXT,
  FECHAEXP  TEXT,
  PRIMARY KEY (NIF, DISCRI)
);

-- ---------------------------------------------------------------------------------------
-- Code tables, delivered filled and never written by the program: a code (text, compared as
-- text) with its Spanish and Basque descriptions. The lookups list the description of the
-- user's language; the pages look a typed code up by CODIGO.

-- Target collectives of a project or a contract; "9" stands for any other collective.
CREATE TABLE Tabla_Colectivos_Contratos_IL (
  CODIGO   TEXT NOT NULL,
  DESC_CAS TEXT,
  DESC_EUS TEXT,
  PRIMARY KEY (CODIGO)
);

-- Academic degrees, two-character codes.
CREATE TABLE T01_Titulaciones_Academicas (
  CODIGO   TEXT NOT NULL,
  DESC_CAS TEXT,
  DESC_EUS TEXT,
  PRIMARY KEY (CODIGO)
);

-- Contract types, codes of up to four digits.
CREATE TABLE Tabla_Tipo_Contrato (
  CODIGO   TEXT NOT NULL,
  DESC_CAS TEXT,
  DESC_EUS TEXT,
  PRIMARY KEY (CODIGO)
);

-- Social-security contribution groups, two-character codes.
CREATE TABLE Tabla_Categorias_Profesionales (
  CODIGO   TEXT NOT NULL,
  DESC_CAS TEXT,
  DESC_EUS TEXT,
  PRIMARY KEY (CODIGO)
);

-- Documents that an entity may have to deliver with its application: the document code of
-- TBQXDOCU (DOCUCODDOC) with its Spanish and Basque descriptions. Installation data.
CREATE TABLE Tabla_Documentos (
  CODIGO   TEXT NOT NULL,
  DESC_CAS TEXT,
  DESC_EUS TEXT,
  PRIMARY KEY (CODIGO)
);

-- The documents of every entity with their descriptions; a code the table above lacks gives
-- Null descriptions. The documents page addresses the columns by position, so their order is
-- part of the format.
CREATE VIEW CONENDOC AS
SELECT D.DOCUFJ AS DOCUFJ, D.DOCUNIF AS DOCUNIF, D.DOCUDISCRI AS DOCUDISCRI,
       D.DOCUCODDOC AS DOCUCODDOC, T.DESC_CAS AS DESC_CAS, T.DESC_EUS AS DESC_EUS,
       D.DOCUENTREGADO AS DOCUENTREGADO
  FROM TBQXDOCU AS D LEFT JOIN Tabla_Documentos AS T ON T.CODIGO = D.DOCUCODDOC;
