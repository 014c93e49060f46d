-- Tables of the auxiliary database: the read-only lookups of municipalities, activity codes,
-- occupations and legal forms that the program consults.
--
-- The admin tool creates a new auxiliary database from this file, then fills its lookups.
-- Same conventions as the application database: text -> TEXT, integers -> INTEGER,
-- doubles -> REAL, Yes/No -> BOOLEAN (stored 1/0); codes are TEXT and compare as text.

-- Municipalities: five-character code, name and province name.
CREATE TABLE TBQXMUNI (
  MUNICINE TEXT NOT NULL,
  MUNIMUNI TEXT,
  MUNIPROV TEXT,
  PRIMARY KEY (MUNICINE)
);

-- Occupations of the national occupation classification, with the rows of its two upper
-- levels: a first-level heading has no CNO_1, a second-level heading has no CNO_2. An
-- occupation carries the codes of both levels above it (CNO_1, CNO_2) and the text of its
-- first-level group (CNO_G).
CREATE TABLE TBQXCNO (
  ID_CNO TEXT NOT NULL,
  CNO_T  TEXT,
  CNO_1  TEXT,
  CNO_2  TEXT,
  CNO_G  TEXT,
  PRIMARY KEY (ID_CNO)
);

-- Economic activity codes: the code and the two texts shown after it (Spanish, Basque).
CREATE TABLE TBQXCNAE93 (
  ID_CNAE93 TEXT NOT NULL,
  CNAE93DG  TEXT,
  CNAE93DE  TEXT,
  PRIMARY KEY (ID_CNAE93)
);

-- Legal forms: the letter of the tax code and its descriptions. The pages list the letters in
-- the order the table returns them.
CREATE TABLE TBQXFORJUR (
  id_letra TEXT NOT NULL,
  DESC_CAS TEXT,
  DESC_EUS TEXT,
  PRIMARY KEY (id_letra)
);
