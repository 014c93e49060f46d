#!/usr/bin/env python3
"""Writes the seven report templates of the application forms (RPT01.json ... RPT07.json).

The templates are JSON files of the program's report engine (platform/report). Edit this
script and run it from its folder; the JSON files are committed beside it.
"""
import json

STYLE = (
    "table { border-collapse: collapse; } "
    "td { vertical-align: top; } "
    ".l { color: #4a4a4a; font-size: 6.5pt; } "
    ".v { font-weight: bold; } "
    ".h { background-color: #1f4e79; color: #ffffff; font-weight: bold; font-size: 9pt; } "
    ".s { background-color: #dce6f0; font-weight: bold; } "
    ".t { font-size: 13pt; font-weight: bold; color: #1f4e79; } "
    ".n { font-size: 7pt; color: #333333; } "
)

ADMIN = ("URDALIAKO FORU ALDUNDIA<br>DIPUTACIÓN FORAL DE URDALIA<br>"
         "<span style=\"font-weight: normal;\">Enplegu eta Garapen Saila<br>Departamento de Empleo y Desarrollo</span>")
TITLE = ("SOLICITUD DE AYUDAS PARA LA INSERCIÓN LABORAL<br>"
         "LAN-MUNDURATZERAKO LAGUNTZEN ESKAERA")


def page_header(form_es, form_eu, right=""):
    return ('<table width="100%" cellpadding="2" cellspacing="0"><tr>'
            f'<td width="32%" class="n"><b>{ADMIN}</b></td>'
            f'<td width="50%" align="center" class="n"><b>{TITLE}</b></td>'
            f'<td width="18%" align="right" class="n"><b>{form_es}</b><br><i>{form_eu}</i>{right}</td>'
            '</tr></table><hr>')


def page_footer(numbered):
    pages = ("Página / Orria {=PAGINI+PageNumber-1} / {@TOTPAG}" if numbered
             else "Página / Orria {PageNumber} / {PageCount}")
    return ('<hr><table width="100%" cellspacing="0" cellpadding="1"><tr>'
            '<td width="70%" class="n">Sello de la solicitud / Eskaeraren zigilua: <b>{@SELLO}</b></td>'
            f'<td width="30%" align="right" class="n">{pages}</td></tr></table>')


def heading(es, eu):
    return (f'<table width="100%" cellpadding="3" cellspacing="0"><tr><td class="h">{es}'
            f' &nbsp;/&nbsp; <i>{eu}</i></td></tr></table>')


def sub_heading(es, eu):
    return (f'<table width="100%" cellpadding="2" cellspacing="0"><tr><td class="s">{es} / <i>{eu}</i>'
            '</td></tr></table>')


def cell(es, eu, value, span=1, width=None):
    w = f' width="{width}%"' if width else ""
    c = f' colspan="{span}"' if span > 1 else ""
    return (f'<td{w}{c} style="border: 1px solid #8c8c8c;"><span class="l">{es} / {eu}</span><br>'
            f'<span class="v">{value}&nbsp;</span></td>')


def grid(rows):
    """rows: list of lists of cell() texts."""
    out = '<table width="100%" cellpadding="3" cellspacing="0" border="1" style="border-color: #8c8c8c;">'
    for r in rows:
        out += "<tr>" + "".join(r) + "</tr>"
    return out + "</table>"


def list_table(columns, fields):
    """columns: [(es, eu, width%, align)], fields: placeholders, one per column."""
    # The head row repeats at the top of every page the list runs over.
    head = '<table width="100%" cellpadding="2" cellspacing="0" border="1" style="border-color: #8c8c8c;"><thead><tr>'
    for es, eu, w, a in columns:
        head += f'<td width="{w}%" align="{a}" bgcolor="#eef2f7"><span class="l"><b>{es}</b><br>{eu}</span></td>'
    head += "</tr></thead>"
    row = "<tr>" + "".join(f'<td align="{c[3]}">{f}</td>' for c, f in zip(columns, fields)) + "</tr>"
    return head, row, "</table>"


def empty_row(es, eu, cols):
    return f'<tr><td colspan="{cols}"><i>{es} / {eu}</i></td></tr></table>'


def gap(mm=3):
    return f'<p style="font-size: {mm * 2}pt;">&nbsp;</p>'


SI_NO = "|bool:SÍ / BAI:NO / EZ"
NO_SI = "|bool:NO / EZ:SÍ / BAI"  # answer columns of the promoter centre: 0 yes, 1 no

# Coded columns print what the code means, in both languages. The queries translate them: the
# fixed codes with CASE, the codes of a code table by looking the code up. A code that is not
# known prints as stored, so that nothing is hidden or made up.
SIN_INDICAR = "SIN INDICAR / ADIERAZI GABE"
SEXO = [("1", "HOMBRE / GIZONA"), ("2", "MUJER / EMAKUMEA"), ("0", SIN_INDICAR)]  # contracts
JORNADA = [("1", "COMPLETA / OSOA"), ("2", "PARCIAL / PARTZIALA"), ("0", SIN_INDICAR)]
TIPO_INSERCION = [("'CA'", "CUENTA AJENA / INOREN KONTURA"), ("'CP'", "CUENTA PROPIA / NORBERAREN KONTURA")]


def case(column, meanings, name):
    whens = " ".join(f"WHEN {code} THEN '{text}'" for code, text in meanings)
    return f"CASE {column} {whens} ELSE {column} END AS {name}"


def described(table, column, prefix):
    """The Spanish and Basque descriptions of a code of a code table (application database)."""
    return (f"(SELECT DESC_CAS FROM {table} WHERE CODIGO = {column}) AS {prefix}_CAS, "
            f"(SELECT DESC_EUS FROM {table} WHERE CODIGO = {column}) AS {prefix}_EUS")


def collective(column, prefix):
    # "9" is any other collective, named without reading the table.
    t = "Tabla_Colectivos_Contratos_IL"
    return (f"CASE WHEN {column} = '9' THEN 'OTROS' ELSE (SELECT DESC_CAS FROM {t} WHERE CODIGO = {column}) "
            f"END AS {prefix}_CAS, CASE WHEN {column} = '9' THEN 'BESTE BATZUK' ELSE (SELECT DESC_EUS FROM {t} "
            f"WHERE CODIGO = {column}) END AS {prefix}_EUS")


def code_text(code, prefix):
    """A code followed by its meaning in Spanish and, below it, in Basque."""
    return f"{{{code}}} {{{prefix}_CAS}}<br><i>{{{prefix}_EUS}}</i>"

PAGE = {"size": "A4", "orientation": "portrait", "margins_mm": [10, 14, 10, 14],
        "header_mm": 17, "footer_mm": 11, "font": "DejaVu Sans", "font_pt": 8}
FORMULAS = {"SELLO": "G11 - ", "FECHA": "", "PAGINI": "1", "TOTPAG": ""}

PROTECCION = {
    "name": "PROTECCION_DATOS",
    "header": [gap(4), sub_heading("Protección de datos", "Datuen babesa"),
               '<p class="n">Los datos de esta solicitud se incorporan al registro de ayudas del Departamento '
               'de Empleo y Desarrollo y se tratan solo para tramitarla. La entidad solicitante puede ejercer '
               'sus derechos de acceso, rectificación, supresión y oposición ante el propio Departamento.</p>',
               '<p class="n"><i>Eskaera honetako datuak Enplegu eta Garapen Sailaren laguntzen erregistroan '
               'sartzen dira, eta eskaera izapidetzeko baino ez dira erabiltzen. Eskatzaileak datuak ikusteko, '
               'zuzentzeko, ezabatzeko eta aurka egiteko eskubideak erabil ditzake Sail berean.</i></p>'],
}


def write(name, doc):
    with open(name, "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=1)
        f.write("\n")


# --- report 1: the entity ---------------------------------------------------------------
rep_head, rep_row, rep_end = list_table(
    [("DNI / NIF", "NAN / IFZ", 18, "left"), ("Nombre y apellidos", "Izen-abizenak", 52, "left"),
     ("Cargo o título", "Kargua edo titulua", 30, "left")],
    ["{REPRDNI}{REPRLETRA}", "{REPRNOMBRE}", "{REPRTIRE}"])
act_head, act_row, act_end = list_table(
    [("Código", "Kodea", 12, "left"), ("Actividad", "Jarduera", 40, "left"),
     ("Jarduera", "Actividad", 36, "left"), ("Efectiva", "Benetakoa", 12, "center")],
    ["{CNAECOD}", "{ACT_CAS}", "<i>{ACT_EUS}</i>", "{CNAEREEF" + SI_NO + "}"])
staff_head, staff_row, staff_end = list_table(
    [("Nº", "Zk.", 6, "right"), ("Primer apellido", "Lehen abizena", 22, "left"),
     ("Segundo apellido", "Bigarren abizena", 22, "left"), ("Nombre", "Izena", 18, "left"),
     ("Titulación", "Titulazioa", 18, "left"), ("Contrato", "Kontratua", 14, "left")],
    ["{QXTRPROIDPERS}", "{QXTRPROAPELLIDO1}", "{QXTRPROAPELLIDO2}", "{QXTRPRONOMBRE}",
     "{QXTRPROTITULACION}", "{QXTRPROTIPOCONTR|bool:INDEFINIDO / MUGAGABEA:TEMPORAL / ALDI BATERAKOA}"])

write("RPT01.json", {
    "page": PAGE, "style": STYLE, "formulas": FORMULAS,
    "page_header": page_header("Impreso 1", "1. inprimakia"),
    "page_footer": page_footer(False),
    "tables": ["TBQXDAGE"],
    "query": "SELECT TBQXDAGE.* FROM TBQXDAGE WHERE {SELECTION}",
    "detail": [
        '<p class="t">DATOS DE LA ENTIDAD SOLICITANTE<br><i>ERAKUNDE ESKATZAILEAREN DATUAK</i></p>',
        heading("1. Datos generales", "Datu orokorrak"),
        grid([[cell("NIF", "IFZ", "{DAGEFJ}{DAGENIF}", width=22), cell("Discriminante", "Bereizlea", "{DAGEDISCRI}", width=14),
               cell("Forma jurídica", "Forma juridikoa", "{DAGEFJE}", width=16),
               cell("Nº de referencia", "Erreferentzia zk.", "{DAGENREF}", width=16),
               cell("Datos correctos", "Datu zuzenak", "{DAGEDATOSCOR" + SI_NO + "}", width=32)],
              [cell("Razón social", "Izen soziala", "{DAGERAZSOCIAL}", span=5)],
              [cell("Departamento", "Saila", "{DAGEDEPARTAMENTO}", span=5)]]),
        gap(), heading("2. Representantes", "Ordezkariak"),
        "{#sub:REPRESENTANTES}",
        "{#sub:CENTRO}",
        "{#sub:FIRMA}",
        "{#sub:PROTECCION_DATOS}"],
    "empty": '<p>No hay datos de la entidad / <i>Ez dago erakundearen daturik</i></p>',
    "subreports": [
        PROTECCION,
        {"name": "REPRESENTANTES", "tables": ["TBQXREPR"],
         "query": "SELECT * FROM TBQXREPR WHERE REPRNIF = :DAGENIF AND REPRDISCRI = :DAGEDISCRI ORDER BY REPRNOMBRE",
         "header": rep_head, "detail": rep_row, "footer": rep_end,
         "empty": rep_head + empty_row("Sin representantes", "Ordezkaririk ez", 3)},
        {"name": "FIRMA", "tables": ["TBQXILCB"],
         "query": "SELECT * FROM TBQXILCB WHERE QXKENIF = :DAGENIF AND QXKEDISCRI = :DAGEDISCRI",
         "header": [gap(), heading("6. Cuenta bancaria de la solicitud", "Eskaeraren banku-kontua")],
         "detail": grid([[cell("Entidad", "Erakundea", "{QXKECEF}", width=20), cell("Sucursal", "Bulegoa", "{QXKECS}", width=20),
                          cell("D.C.", "K.D.", "{QXKEDIGC}", width=12), cell("Número de cuenta", "Kontu-zenbakia", "{QXKENCB}", width=48)]]),
         "empty": [gap(), heading("6. Cuenta bancaria de la solicitud", "Eskaeraren banku-kontua"),
                   '<p><i>No se ha elegido cuenta / Ez da konturik aukeratu</i></p>'],
         "parts": [{"header": [
             gap(5),
             '<p>La persona abajo firmante, en representación de la entidad, declara que son ciertos los datos '
             'de esta solicitud y solicita las ayudas que en ella se indican.<br><i>Behean sinatzen duenak, '
             'erakundearen izenean, eskaera honetako datuak egiazkoak direla adierazten du, eta bertan adierazitako '
             'laguntzak eskatzen ditu.</i></p>',
             '<table width="100%" cellpadding="4" cellspacing="0"><tr>'
             '<td width="50%" style="border: 1px solid #8c8c8c;"><span class="l">Fecha / Data</span><br>'
             '<span class="v">{@FECHA}</span></td>'
             '<td width="50%" style="border: 1px solid #8c8c8c;" height="90"><span class="l">Firma y sello de la '
             'entidad / Erakundearen sinadura eta zigilua</span><br><br><br><br><br></td></tr></table>']}]},
        {"name": "CENTRO",
         "tables": ["TBQXCNAE", "TBQXCPROM", "TBQXCPROMPERS", "TBQXMUNI", "TBQXCNAE93"],
         "query": ("SELECT :DAGEDOMSOCIAL AS DOMS, :DAGECPOSSOCIAL AS CPS, :DAGEMUNSOCIAL AS MUNS, "
                   "(SELECT MUNIMUNI FROM TBQXMUNI WHERE MUNICINE = :DAGEMUNSOCIAL) AS MUNSN, "
                   "(SELECT MUNIPROV FROM TBQXMUNI WHERE MUNICINE = :DAGEMUNSOCIAL) AS PROVS, "
                   ":DAGEDOMFISCAL AS DOMF, :DAGECPOSFISCAL AS CPF, :DAGEMUNFISCAL AS MUNF, "
                   "(SELECT MUNIMUNI FROM TBQXMUNI WHERE MUNICINE = :DAGEMUNFISCAL) AS MUNFN, "
                   "(SELECT MUNIPROV FROM TBQXMUNI WHERE MUNICINE = :DAGEMUNFISCAL) AS PROVF, "
                   ":DAGETFNOSOCIAL AS TF1, :DAGETFNOSOCIAL2 AS TF2, :DAGEFAXSOCIAL AS FAX, "
                   ":DAGEEMAILSOCIAL AS EMAIL, :DAGEWEBSOCIAL AS WEB"),
         "header": [gap(), heading("3. Domicilio y contacto", "Helbidea eta harremanetarako datuak")],
         "detail": [sub_heading("Domicilio social", "Helbide soziala"),
                    grid([[cell("Domicilio", "Helbidea", "{DOMS}", span=3)],
                          [cell("Código postal", "Posta-kodea", "{CPS}", width=20),
                           cell("Municipio", "Udalerria", "{MUNS} {MUNSN}", width=50),
                           cell("Provincia", "Probintzia", "{PROVS}", width=30)]]),
                    sub_heading("Domicilio fiscal", "Helbide fiskala"),
                    grid([[cell("Domicilio", "Helbidea", "{DOMF}", span=3)],
                          [cell("Código postal", "Posta-kodea", "{CPF}", width=20),
                           cell("Municipio", "Udalerria", "{MUNF} {MUNFN}", width=50),
                           cell("Provincia", "Probintzia", "{PROVF}", width=30)]]),
                    sub_heading("Contacto", "Harremana"),
                    grid([[cell("Teléfono", "Telefonoa", "{TF1}", width=20), cell("Teléfono 2", "2. telefonoa", "{TF2}", width=20),
                           cell("Fax", "Faxa", "{FAX}", width=20), cell("Correo electrónico", "Helbide elektronikoa", "{EMAIL}", width=40)],
                          [cell("Página web", "Web orria", "{WEB}", span=4)]])],
         "parts": [
             {"query": ("SELECT CNAECOD, CNAEREEF, COALESCE(CNAE93DG, CNAEDESC) AS ACT_CAS, CNAE93DE AS ACT_EUS "
                        "FROM TBQXCNAE LEFT JOIN TBQXCNAE93 ON ID_CNAE93 = CNAECOD "
                        "WHERE CNAENIF = :DAGENIF AND CNAEDISCRI = :DAGEDISCRI ORDER BY CNAECOD"),
              "header": gap() + heading("4. Actividades económicas", "Jarduera ekonomikoak") + act_head,
              "detail": act_row, "footer": act_end,
              "empty": gap() + heading("4. Actividades económicas", "Jarduera ekonomikoak") + act_head +
                       empty_row("Sin actividades", "Jarduerarik ez", 4)},
             {"query": "SELECT * FROM TBQXCPROM WHERE QXTRPRONIF = :DAGENIF AND QXTRPRODISCRI = :DAGEDISCRI",
              "header": gap() + heading("5. Centro promotor", "Sustapen-zentroa"),
              "detail": grid([
                  [cell("Superficie (m²)", "Azalera (m²)", "{QXTRPROSUPERFI}", width=20),
                   cell("Despachos", "Bulegoak", "{QXTRPRODESPACHOS}", width=20),
                   cell("Salas de reunión", "Bilera-gelak", "{QXTRPROSRNUM}", width=20),
                   cell("Superficie de las salas (m²)", "Gelen azalera (m²)", "{QXTRPROSRM}", width=20),
                   cell("Teléfono", "Telefonoa", "{QXTRPROTFNO}", width=20)],
                  [cell("Impresoras", "Inprimagailuak", "{QXTRPROIMPRES}"),
                   cell("Ordenadores", "Ordenagailuak", "{QXTRPROORDEN}"),
                   cell("Secretaría", "Idazkaritza", "{QXTRPROSECRETARIA" + NO_SI + "}"),
                   cell("Aseos", "Komunak", "{QXTRPROASEOS" + NO_SI + "}"),
                   cell("Fotocopiadora / escáner", "Fotokopiagailua / eskanerra",
                        "{QXTRPROFOTOCOP" + NO_SI + "} &middot; {QXTRPROSCAN" + NO_SI + "}")],
                  [cell("Centro completo", "Zentroa osatuta", "{QXTRPROVAL" + SI_NO + "}", span=5)]]),
              "empty": gap() + heading("5. Centro promotor", "Sustapen-zentroa") +
                       '<p><i>Sin datos del centro promotor / Sustapen-zentroaren daturik ez</i></p>'},
             {"query": ("SELECT * FROM TBQXCPROMPERS WHERE QXTRPRONIF = :DAGENIF AND QXTRPRODISCRI = :DAGEDISCRI "
                        "ORDER BY QXTRPROIDPERS"),
              "header": sub_heading("Personal del centro promotor", "Sustapen-zentroko langileak") + staff_head,
              "detail": staff_row, "footer": staff_end,
              "empty": sub_heading("Personal del centro promotor", "Sustapen-zentroko langileak") + staff_head +
                       empty_row("Sin personal", "Langilerik ez", 6)}]},
    ],
})

# --- report 2: the contracting line ------------------------------------------------------
con_head, con_row, con_end = list_table(
    [("Nº", "Zk.", 4, "right"), ("Persona contratada", "Kontratatutako pertsona", 23, "left"),
     ("DNI", "NAN", 11, "left"), ("Tipo de contrato", "Kontratu mota", 23, "left"), ("Inicio", "Hasiera", 10, "left"),
     ("Fin", "Amaiera", 10, "left"), ("Coste S.S.", "G.S. kostua", 10, "right"), ("Validado", "Baliozkotua", 9, "center")],
    ["{QXKE_IDCON}", "{QXKE_NOMBRE} {QXKE_APELLIDO1} {QXKE_APELLIDO2}", "{QXKE_DNI}{QXKE_DNILTR}",
     code_text("QXKE_TIPCON", "TIPO"), "{QXKE_FECINI}", "{QXKE_FECFIN}", "{QXKE_COSTSS|money}",
     "{QXKE_VALIDADO" + SI_NO + "}"])
post_head, post_row, post_end = list_table(
    [("Nº", "Zk.", 4, "right"), ("Tipo de contrato", "Kontratu mota", 19, "left"), ("Ocupación (CNO)", "Lanbidea (CNO)", 16, "left"),
     ("Sexo", "Sexua", 10, "left"), ("Colectivo", "Kolektiboa", 18, "left"), ("Meses", "Hilak", 6, "right"),
     ("Municipio", "Udalerria", 11, "left"), ("Importe", "Zenbatekoa", 8, "right"), ("Validado", "Baliozkotua", 8, "center")],
    ["{QXKE_IDCON}", code_text("QXKE_TIPCON", "TIPO"), "{QXKE_CNO} {OCUPACION_T}", "{SEXO_T}",
     code_text("QXKE_COLEC", "COLEC") + "<br>{QXKE_DESC_RIESG}", "{QXKE_DURA}", "{QXKE_MUNI} {MUNI_T}",
     "{QXKE_IMPCON|money}", "{QXKE_VALIDADO" + SI_NO + "}"])
LINK_PROJECT = ("QXKE_NIF = :QXKE_NIF AND QXKE_DISCRIMI = :QXKE_DISCRIMI AND QXKE_SUBTIPO = :QXKE_SUBTIPO "
                "AND QXKE_IDPRO = :QXKE_IDPRO")
POSTERIORES = sub_heading("Contratos posteriores", "Geroko kontratuak")

write("RPT02.json", {
    "page": PAGE, "style": STYLE, "formulas": FORMULAS,
    "page_header": page_header("Impreso 2", "2. inprimakia"),
    "page_footer": page_footer(False),
    "tables": ["TBQXDAGE", "TBQXILPR"],
    "query": ("SELECT TBQXDAGE.*, TBQXILPR.* FROM TBQXDAGE JOIN TBQXILPR ON QXKE_NIF = DAGENIF AND "
              "QXKE_DISCRIMI = DAGEDISCRI WHERE QXKE_ACCI = 'C' AND {SELECTION} ORDER BY QXKE_IDPRO"),
    "header": ['<p class="t">LÍNEA DE CONTRATACIÓN<br><i>KONTRATAZIO LERROA</i></p>',
               grid([[cell("NIF", "IFZ", "{DAGEFJ}{DAGENIF}", width=25), cell("Razón social", "Izen soziala", "{DAGERAZSOCIAL}", width=75)]])],
    "detail": [
        gap(), heading("Proyecto de contratación nº {QXKE_IDPRO}", "{QXKE_IDPRO}. kontratazio proiektua"),
        grid([[cell("Denominación", "Izena", "{QXKE_DENCOR}", span=4)],
              [cell("Convocatoria", "Deialdia", "{QXKE_ANIO}", width=20),
               cell("Expediente anterior", "Aurreko espedientea", "{QXKE_ANIO_CONT} {QXKE_NUMEXP_CONT}", width=25),
               cell("Responsable", "Arduraduna", "{QXKE_RESP}", width=35),
               cell("Validado", "Baliozkotua", "{QXKE_VALIDADO" + SI_NO + "}", width=20)],
              [cell("Entidad promotora", "Erakunde sustatzailea", "{QXKE_FJUPRO}{QXKE_NIFPRO}{QXKE_LETPRO} {QXKE_RAZPRO}", span=4)]]),
        sub_heading("Contratos a fecha de solicitud", "Eskaera-datara arteko kontratuak"),
        # The later contracts print from the subreport that reads the auxiliary database too
        # (occupations and municipalities), after the details of the contracts to date.
        "{#sub:CONTRATOS}", "{#sub:DETALLE_CONTRATOS}", "{#sub:RESUMEN_CONTRATOS}"],
    "footer": "{#sub:NOTAS}",
    "subreports": [
        {"name": "NOTAS",
         "header": [gap(4), sub_heading("Notas", "Oharrak"),
                    '<p class="n">Cada contrato a fecha debe acompañarse de su copia y del alta en la Seguridad Social. '
                    'Los contratos posteriores se acreditarán en la justificación de la ayuda.<br><i>Data arteko '
                    'kontratu bakoitzarekin batera haren kopia eta Gizarte Segurantzako alta aurkeztu behar dira. '
                    'Geroko kontratuak laguntza justifikatzean egiaztatuko dira.</i></p>']},
        {"name": "CONTRATOS", "tables": ["TBQXILDC"],
         "query": ("SELECT d.*, " + described("Tabla_Tipo_Contrato", "d.QXKE_TIPCON", "TIPO") +
                   " FROM TBQXILDC d WHERE " + LINK_PROJECT + " ORDER BY QXKE_IDCON"),
         "header": con_head, "detail": con_row, "footer": con_end,
         "empty": con_head + empty_row("Sin contratos a fecha", "Data arteko kontraturik ez", 8)},
        {"name": "RESUMEN_CONTRATOS", "tables": ["TBQXILDC"],
         "query": ("SELECT (SELECT COUNT(*) FROM TBQXILDC WHERE " + LINK_PROJECT + ") AS N_FECHA, "
                   "(SELECT SUM(QXKE_COSTSS) FROM TBQXILDC WHERE " + LINK_PROJECT + ") AS COSTE_FECHA, "
                   "(SELECT COUNT(*) FROM TBQXILCP WHERE " + LINK_PROJECT + ") AS N_POST, "
                   "(SELECT SUM(QXKE_IMPCON) FROM TBQXILCP WHERE " + LINK_PROJECT + ") AS IMPORTE_POST"),
         "detail": [gap(2), grid([[
             cell("Contratos a fecha", "Data arteko kontratuak", "{N_FECHA}", width=25),
             cell("Coste S.S. de los contratos a fecha", "Data arteko kontratuen G.S. kostua", "{COSTE_FECHA|money}", width=25),
             cell("Contratos posteriores", "Geroko kontratuak", "{N_POST}", width=25),
             cell("Importe de los contratos posteriores", "Geroko kontratuen zenbatekoa", "{IMPORTE_POST|money}", width=25)]])]},
        {"name": "DETALLE_CONTRATOS",
         "tables": ["TBQXILDC", "Tabla_Tipo_Contrato", "T01_Titulaciones_Academicas", "Tabla_Categorias_Profesionales",
                    "MUNI_PERSONA=TBQXMUNI", "MUNI_CENTRO=TBQXMUNI", "TBQXCNO"],
         "query": ("SELECT d.*, tc.DESC_CAS AS TIPO_CAS, tc.DESC_EUS AS TIPO_EUS, ti.DESC_CAS AS TIT_CAS, "
                   "ti.DESC_EUS AS TIT_EUS, gc.DESC_CAS AS GRUPO_CAS, gc.DESC_EUS AS GRUPO_EUS, "
                   "mp.MUNIMUNI AS MUNI_P, mc.MUNIMUNI AS MUNI_C, cno.CNO_T AS OCUPACION_T, " +
                   case("d.QXKE_SEXO", SEXO, "SEXO_T") + ", " + case("d.QXKE_JORNADA", JORNADA, "JORNADA_T") + " "
                   "FROM TBQXILDC d LEFT JOIN Tabla_Tipo_Contrato tc ON tc.CODIGO = d.QXKE_TIPCON "
                   "LEFT JOIN T01_Titulaciones_Academicas ti ON ti.CODIGO = d.QXKE_TITACA "
                   "LEFT JOIN Tabla_Categorias_Profesionales gc ON gc.CODIGO = d.QXKE_GRUCOT "
                   "LEFT JOIN MUNI_PERSONA mp ON mp.MUNICINE = d.QXKE_MUNICIPIO "
                   "LEFT JOIN MUNI_CENTRO mc ON mc.MUNICINE = d.QXKE_CENTRO_MUNICIPIO "
                   "LEFT JOIN TBQXCNO cno ON cno.ID_CNO = d.QXKE_OCUPACION "
                   "WHERE d.QXKE_NIF = :QXKE_NIF AND d.QXKE_DISCRIMI = :QXKE_DISCRIMI AND "
                   "d.QXKE_SUBTIPO = :QXKE_SUBTIPO AND d.QXKE_IDPRO = :QXKE_IDPRO ORDER BY d.QXKE_IDCON"),
         "detail": [gap(2), grid([
             [cell("Contrato nº", "Kontratu zk.", "{QXKE_IDCON}", width=14),
              cell("Persona", "Pertsona", "{QXKE_NOMBRE} {QXKE_APELLIDO1} {QXKE_APELLIDO2}", width=46),
              cell("Nacimiento", "Jaiotza", "{QXKE_FECNAC}", width=20),
              cell("Meses en paro", "Langabezian hilak", "{QXKE_TIEMDES}", width=20)],
             [cell("Domicilio", "Helbidea", "{QXKE_DOMICILIO}, {QXKE_CP} {QXKE_MUNICIPIO} {MUNI_P}", span=2),
              cell("Titulación", "Titulazioa", code_text("QXKE_TITACA", "TIT") + "<br>{QXKE_TITESP}", span=2)],
             [cell("Sexo", "Sexua", "{SEXO_T}"), cell("Parentesco", "Ahaidetasuna", "{QXKE_PARENTESCO}"),
              cell("Discapacidad", "Desgaitasuna", "{QXKE_MINUS" + SI_NO + "}"),
              cell("Riesgo de exclusión", "Bazterketa-arriskua", "{QXKE_RIESG" + SI_NO + "}<br>{QXKE_DESC_RIESG}")],
             [cell("Tipo de contrato", "Kontratu mota", code_text("QXKE_TIPCON", "TIPO"), span=2),
              cell("Jornada", "Lanaldia", "{JORNADA_T}"),
              cell("Grupo de cotización", "Kotizazio taldea", code_text("QXKE_GRUCOT", "GRUPO"))],
             [cell("Centro de trabajo", "Lantokia",
                   "{QXKE_CENTRO_DOMICILIO}, {QXKE_CENTRO_CP} {QXKE_CENTRO_MUNICIPIO} {MUNI_C}", span=2),
              cell("Puesto / ocupación", "Lanpostua / lanbidea", "{QXKE_PUESTO}<br>{QXKE_OCUPACION} {OCUPACION_T}", span=2)],
             [cell("Convenio colectivo", "Hitzarmen kolektiboa", "{QXKE_CONV" + SI_NO + "}<br>{QXKE_CONVENIO}", span=2),
              cell("Validado", "Baliozkotua", "{QXKE_VALIDADO" + SI_NO + "}", span=2)],
             [cell("Retribución", "Ordainsaria", "{QXKE_RETRIBUCION|money}"), cell("Salario", "Soldata", "{QXKE_SALARIO|money}"),
              cell("Pagas extra", "Aparteko ordainsariak", "{QXKE_PAGEXTRA|money}"),
              cell("Coste S.S.", "G.S. kostua", "{QXKE_COSTSS|money}")]])],
         "parts": [{
             "query": ("SELECT p.*, " + described("Tabla_Tipo_Contrato", "p.QXKE_TIPCON", "TIPO") + ", " +
                       collective("p.QXKE_COLEC", "COLEC") + ", " + case("p.QXKE_SEXO", SEXO, "SEXO_T") + ", "
                       "cno.CNO_T AS OCUPACION_T, mu.MUNIMUNI AS MUNI_T FROM TBQXILCP p "
                       "LEFT JOIN TBQXCNO cno ON cno.ID_CNO = p.QXKE_CNO "
                       "LEFT JOIN MUNI_PERSONA mu ON mu.MUNICINE = p.QXKE_MUNI "
                       "WHERE p.QXKE_NIF = :QXKE_NIF AND p.QXKE_DISCRIMI = :QXKE_DISCRIMI AND "
                       "p.QXKE_SUBTIPO = :QXKE_SUBTIPO AND p.QXKE_IDPRO = :QXKE_IDPRO ORDER BY p.QXKE_IDCON"),
             "header": POSTERIORES + post_head, "detail": post_row, "footer": post_end,
             "empty": POSTERIORES + post_head + empty_row("Sin contratos posteriores", "Geroko kontraturik ez", 9)}]},
    ],
})

# --- report 3: the insertion line's cover -------------------------------------------------
write("RPT03.json", {
    "page": PAGE, "style": STYLE, "formulas": FORMULAS,
    "page_header": page_header("Impreso 3", "3. inprimakia"),
    "page_footer": page_footer(False),
    "header": [
        gap(30), gap(30), '<p align="center" class="t" style="font-size: 20pt;">LÍNEA DE INSERCIÓN</p>',
        '<p align="center" class="t" style="font-size: 20pt;"><i>LAN-MUNDURATZE LERROA</i></p>', gap(10),
        '<p align="center" style="font-size: 11pt;">Proyectos de inserción validados de la solicitud<br>'
        '<i>Eskaeraren lan-munduratze proiektu baliozkotuak</i></p>',
        gap(12), '<table align="center" width="70%" cellpadding="6" cellspacing="0" border="1">'
        '<tr><td class="s">Por cada proyecto se acompañan / <i>Proiektu bakoitzeko hauek doaz</i></td></tr>'
        '<tr><td>1. Datos generales del proyecto / <i>Proiektuaren datu orokorrak</i></td></tr>'
        '<tr><td>2. Estadística de participantes / <i>Parte-hartzaileen estatistika</i></td></tr>'
        '<tr><td>3. Gastos de formación y de gestión / <i>Prestakuntza- eta kudeaketa-gastuak</i></td></tr>'
        '<tr><td>4. Datos económicos e ingresos / <i>Datu ekonomikoak eta diru-sarrerak</i></td></tr></table>',
        gap(12), '<p align="center" class="n">Las páginas de los proyectos se numeran de forma '
        'correlativa.<br><i>Proiektuen orriak segidan zenbakitzen dira.</i></p>'],
})

# --- reports 4 to 7: one set per checked insertion project ---------------------------------
PROJECT_QUERY = ("SELECT TBQXDAGE.*, TBQXILPR.* FROM TBQXDAGE JOIN TBQXILPR ON QXKE_NIF = DAGENIF AND "
                 "QXKE_DISCRIMI = DAGEDISCRI WHERE {SELECTION}")


def project_header(form_es, form_eu):
    return page_header(form_es, form_eu, "<br>Proyecto / Proiektua {QXKE_IDPRO}")


def project_title(es, eu):
    return ('<p class="t">' + es + '<br><i>' + eu + '</i></p>' +
            grid([[cell("NIF", "IFZ", "{DAGEFJ}{DAGENIF}", width=20), cell("Entidad", "Erakundea", "{DAGERAZSOCIAL}", width=50),
                   cell("Proyecto nº", "Proiektu zk.", "{QXKE_IDPRO}", width=15),
                   cell("Validado", "Baliozkotua", "{QXKE_VALIDADO" + SI_NO + "}", width=15)],
                  [cell("Denominación del proyecto", "Proiektuaren izena", "{QXKE_DENCOR}", span=4)]]))


write("RPT04.json", {
    "page": PAGE, "style": STYLE, "formulas": FORMULAS,
    "page_header": project_header("Impreso 4", "4. inprimakia"),
    "page_footer": page_footer(True),
    "tables": ["TBQXDAGE", "TBQXILPR"],
    "query": PROJECT_QUERY.replace(" FROM ", ", " + case("QXKE_IN_TIPO", TIPO_INSERCION, "IN_TIPO_T") + ", " +
                                   collective("QXKE_COLEC", "COLEC") + " FROM ", 1),
    "detail": [
        project_title("PROYECTO DE INSERCIÓN: DATOS GENERALES", "LAN-MUNDURATZE PROIEKTUA: DATU OROKORRAK"),
        gap(), heading("1. Identificación", "Identifikazioa"),
        grid([[cell("Servicio", "Zerbitzua", "{QXKE_SERV}", width=15), cell("Tipo", "Mota", "{QXKE_TIPO}", width=15),
               cell("Convocatoria", "Deialdia", "{QXKE_ANIO}", width=15), cell("Tipo de inserción", "Munduratze mota", "{IN_TIPO_T}", width=20),
               cell("Colectivo", "Kolektiboa", code_text("QXKE_COLEC", "COLEC"), width=35)],
              [cell("Responsable", "Arduraduna", "{QXKE_RESP}", span=3), cell("Teléfono", "Telefonoa", "{QXKE_TELRES}", span=2)],
              [cell("Área temática", "Gai-arloa", "{QXKE_AREATEMA}", span=5)],
              [cell("Objetivos específicos", "Helburu zehatzak", "{QXKE_OBJESPACC}", span=5)]]),
        gap(), heading("2. Prospección", "Prospekzioa"),
        grid([[cell("Participantes", "Parte-hartzaileak", "{QXKE_NPAR}", width=25), cell("Horas", "Orduak", "{QXKE_HORAS_PROSP}", width=25),
               cell("Inicio", "Hasiera", "{QXKE_FINI_PROSP}", width=25), cell("Fin", "Amaiera", "{QXKE_FFIN_PROSP}", width=25)],
              [cell("Descripción", "Deskribapena", "{QXKE_PROSPECCION}", span=4)]]),
        gap(), heading("3. Formación", "Prestakuntza"),
        grid([[cell("Inicio", "Hasiera", "{QXKE_FINI}", width=25), cell("Fin", "Amaiera", "{QXKE_FFIN}", width=25),
               cell("Horas", "Orduak", "{QXKE_HORAS}", width=20), cell("Centro de formación", "Prestakuntza-zentroa", "{QXKE_CENTROFORMA}", width=30)],
              [cell("Descripción de la formación", "Prestakuntzaren deskribapena", "{QXKE_DESCFORM}", span=4)],
              [cell("Medidas de acompañamiento", "Laguntza-neurriak", "{QXKE_MEDIDAS}", span=4)],
              [cell("Riesgo de exclusión", "Bazterketa-arriskua", "{QXKE_DESC_RIESG}", span=4)]])],
})

CELLS = [("M", "1"), ("M", "2"), ("M", "3"), ("M", "9"), ("H", "1"), ("H", "2"), ("H", "3"), ("H", "9")]
INDICATORS = [("PART", "Participantes", "Parte-hartzaileak"), ("DESE_6", "Parados menos de 3 meses", "3 hilabete baino gutxiago langabezian"),
              ("DESE_612", "Parados de 3 a 12 meses", "3-12 hilabete langabezian"),
              ("DESE_1224", "Parados de 12 a 24 meses", "12-24 hilabete langabezian"),
              ("DESE_24", "Parados más de 24 meses", "24 hilabete baino gehiago langabezian"),
              ("DESE_0", "Tiempo en paro no consta", "Langabezian emandako denbora ez da ageri"), ("DISCA", "Con discapacidad", "Desgaitasuna dutenak"),
              ("EXCLU", "En riesgo de exclusión", "Bazterketa-arriskuan"), ("RESTO", "Resto", "Gainerakoak"),
              ("EST_I", "Sin estudios", "Ikasketarik gabe"), ("EST_II", "Secundaria obligatoria", "Derrigorrezko bigarren hezkuntza"),
              ("EST_III", "Secundaria", "Bigarren hezkuntza"), ("EST_IV", "Universitarios", "Unibertsitateko ikasketak")]
stat_select = ", ".join(f'{s}{e}.QXKE_{ind} AS {s}{e}_{ind}' for s, e in CELLS for ind, _, _ in INDICATORS)
stat_from = " ".join(
    f"LEFT JOIN CO_{s}{e} {s}{e} ON {s}{e}.QXKE_NIF = p.QXKE_NIF AND {s}{e}.QXKE_DISCRIMI = p.QXKE_DISCRIMI AND "
    f"{s}{e}.QXKE_SUBTIPO = p.QXKE_SUBTIPO AND {s}{e}.QXKE_IDPRO = p.QXKE_IDPRO AND {s}{e}.QXKE_SEXO = '{s}' AND "
    f"{s}{e}.QXKE_EDAD = '{e}'" for s, e in CELLS)
AGES = {"1": "&lt; 25", "2": "25 - 45", "3": "&gt; 45", "9": "No consta<br>Ageri ezina"}
stat_table = ('<table width="100%" cellpadding="2" cellspacing="0" border="1" style="border-color: #8c8c8c;">'
              '<tr><td width="28%" rowspan="2" bgcolor="#eef2f7"><span class="l"><b>Indicador</b><br>Adierazlea</span></td>'
              '<td colspan="4" align="center" bgcolor="#eef2f7"><span class="l"><b>Mujeres</b> / Emakumeak</span></td>'
              '<td colspan="4" align="center" bgcolor="#eef2f7"><span class="l"><b>Hombres</b> / Gizonak</span></td></tr><tr>'
              + "".join(f'<td width="9%" align="center" bgcolor="#eef2f7"><span class="l">{AGES[e]}</span></td>' for s, e in CELLS)
              + "</tr>")
for ind, es, eu in INDICATORS:
    stat_table += (f'<tr><td>{es}<br><span class="l">{eu}</span></td>' +
                   "".join(f'<td align="right">{{{s}{e}_{ind}}}</td>' for s, e in CELLS) + "</tr>")
stat_table += "</table>"

write("RPT05.json", {
    "page": PAGE, "style": STYLE, "formulas": FORMULAS,
    "page_header": project_header("Impreso 5", "5. inprimakia"),
    "page_footer": page_footer(True),
    "tables": ["TBQXDAGE", "TBQXILPR", "TBQXILCO"],
    "query": ("SELECT TBQXDAGE.*, TBQXILPR.*, (SELECT SUM(QXKE_PART) FROM TBQXILCO c WHERE c.QXKE_NIF = TBQXILPR.QXKE_NIF "
              "AND c.QXKE_DISCRIMI = TBQXILPR.QXKE_DISCRIMI AND c.QXKE_SUBTIPO = TBQXILPR.QXKE_SUBTIPO AND "
              "c.QXKE_IDPRO = TBQXILPR.QXKE_IDPRO) AS TOTAL_PART FROM TBQXDAGE JOIN TBQXILPR ON QXKE_NIF = DAGENIF AND "
              "QXKE_DISCRIMI = DAGEDISCRI WHERE {SELECTION}"),
    "detail": [
        project_title("PROYECTO DE INSERCIÓN: ESTADÍSTICA", "LAN-MUNDURATZE PROIEKTUA: ESTATISTIKA"),
        gap(), heading("Participantes", "Parte-hartzaileak"),
        grid([[cell("Participantes", "Parte-hartzaileak", "{TOTAL_PART|int}", width=20),
               cell("Hombres", "Gizonak", "{QXKE_NPAR_H}", width=20), cell("Mujeres", "Emakumeak", "{QXKE_NPAR_M}", width=20),
               cell("Inserciones previstas", "Aurreikusitako munduratzeak", "{QXKE_NUMINS}", width=20),
               cell("% de inserción", "Munduratze %", "{QXKE_PORINS}", width=20)]]),
        gap(), heading("Estadística por sexo y edad", "Estatistika sexuaren eta adinaren arabera"),
        "{#sub:ESTADISTICA}", "{#sub:NOTA_ESTADISTICA}"],
    "subreports": [
        {"name": "ESTADISTICA", "tables": ["TBQXILPR"] + [f"CO_{s}{e}=TBQXILCO" for s, e in CELLS],
         "query": (f"SELECT {stat_select} FROM TBQXILPR p {stat_from} WHERE p.QXKE_NIF = :QXKE_NIF AND "
                   "p.QXKE_DISCRIMI = :QXKE_DISCRIMI AND p.QXKE_SUBTIPO = :QXKE_SUBTIPO AND p.QXKE_IDPRO = :QXKE_IDPRO"),
         "detail": stat_table},
        {"name": "NOTA_ESTADISTICA",
         "header": '<p class="n">Edad en años cumplidos al inicio del proyecto. Niveles de estudios según la '
                   'clasificación de la convocatoria.<br><i>Adina, proiektuaren hasieran betetako urteak. Ikasketa-mailak, '
                   'deialdiaren sailkapenaren arabera.</i></p>'},
    ],
})

exp_head, exp_row, exp_end = list_table(
    [("Nº", "Zk.", 8, "right"), ("Concepto", "Kontzeptua", 56, "left"), ("Importe", "Zenbatekoa", 18, "right"),
     ("Imputado", "Egotzitakoa", 18, "right")],
    ["{QXKE_IDGASTO}", "{QXKE_CONCEPTO}", "{QXKE_IMPORTE|money}", "{QXKE_IMPIMP|money}"])


def expense_sub(name, kind, es, eu):
    total = ('<tr><td colspan="3" align="right"><b>Total imputado / Egotzitakoa guztira</b></td>'
             '<td align="right"><b>{TOTAL|money}</b></td></tr></table>')
    return {"name": name, "tables": ["TBQXILGC"],
            "query": ("SELECT g.*, (SELECT SUM(QXKE_IMPIMP) FROM TBQXILGC t WHERE t.QXKE_NIF = g.QXKE_NIF AND "
                      "t.QXKE_DISCRIMI = g.QXKE_DISCRIMI AND t.QXKE_SUBTIPO = g.QXKE_SUBTIPO AND t.QXKE_IDPRO = g.QXKE_IDPRO "
                      f"AND t.QXKE_TIPO = '{kind}') AS TOTAL FROM TBQXILGC g WHERE g.QXKE_NIF = :QXKE_NIF AND "
                      "g.QXKE_DISCRIMI = :QXKE_DISCRIMI AND g.QXKE_SUBTIPO = :QXKE_SUBTIPO AND g.QXKE_IDPRO = :QXKE_IDPRO "
                      f"AND g.QXKE_TIPO = '{kind}' ORDER BY g.QXKE_IDGASTO"),
            "header": gap() + heading(es, eu) + exp_head, "detail": exp_row, "footer": total,
            "empty": gap() + heading(es, eu) + exp_head + empty_row("Sin gastos", "Gasturik ez", 4)}


write("RPT06.json", {
    "page": PAGE, "style": STYLE, "formulas": FORMULAS,
    "page_header": project_header("Impreso 6", "6. inprimakia"),
    "page_footer": page_footer(True),
    "tables": ["TBQXDAGE", "TBQXILPR"],
    "query": PROJECT_QUERY,
    "detail": [project_title("PROYECTO DE INSERCIÓN: GASTOS", "LAN-MUNDURATZE PROIEKTUA: GASTUAK"),
               "{#sub:GASTOS_FORMACION}", "{#sub:GASTOS_GESTION}", "{#sub:RESUMEN_GASTOS}", "{#sub:NOTA_GASTOS}"],
    "subreports": [
        expense_sub("GASTOS_FORMACION", "1", "1. Gastos de formación", "Prestakuntza-gastuak"),
        expense_sub("GASTOS_GESTION", "2", "2. Gastos de gestión", "Kudeaketa-gastuak"),
        {"name": "RESUMEN_GASTOS", "tables": ["TBQXILPR"],
         "query": "SELECT * FROM TBQXILPR WHERE " + LINK_PROJECT,
         "header": gap() + heading("3. Resumen de gastos", "Gastuen laburpena"),
         "detail": grid([[cell("Gastos de formación", "Prestakuntza-gastuak", "{QXKE_GASTO1|money}", width=33),
                          cell("Gastos de gestión", "Kudeaketa-gastuak", "{QXKE_GASTO2|money}", width=33),
                          cell("Presupuesto total", "Aurrekontua guztira", "{QXKE_IMPPRE|money}", width=34)]])},
        {"name": "NOTA_GASTOS",
         "header": '<p class="n">Importes en euros. Se imputa al proyecto la parte del gasto que le corresponde.<br>'
                   '<i>Zenbatekoak eurotan. Gastuaren proiektuari dagokion zatia egozten zaio proiektuari.</i></p>'},
    ],
})

inc_head, inc_row, inc_end = list_table(
    [("Nº", "Zk.", 8, "right"), ("Entidad que financia", "Finantzatzen duen erakundea", 70, "left"), ("Importe", "Zenbatekoa", 22, "right")],
    ["{QXKE_IDING}", "{QXKE_ENTIDAD}", "{QXKE_IMPORTE|money}"])

write("RPT07.json", {
    "page": PAGE, "style": STYLE, "formulas": FORMULAS,
    "page_header": project_header("Impreso 7", "7. inprimakia"),
    "page_footer": page_footer(True),
    "tables": ["TBQXDAGE", "TBQXILPR"],
    "query": PROJECT_QUERY,
    "detail": [project_title("PROYECTO DE INSERCIÓN: DATOS ECONÓMICOS", "LAN-MUNDURATZE PROIEKTUA: DATU EKONOMIKOAK"),
               "{#sub:COLECTIVO}", "{#sub:INGRESOS}", "{#sub:DATOS_ECONOMICOS}"],
    "subreports": [
        {"name": "INGRESOS", "tables": ["TBQXILIN"],
         "query": "SELECT * FROM TBQXILIN WHERE " + LINK_PROJECT + " ORDER BY QXKE_IDING",
         "header": gap() + heading("2. Ingresos de otras entidades", "Beste erakunde batzuen diru-sarrerak") + inc_head,
         "detail": inc_row, "footer": inc_end,
         "empty": gap() + heading("2. Ingresos de otras entidades", "Beste erakunde batzuen diru-sarrerak") + inc_head +
                  empty_row("Sin ingresos", "Diru-sarrerarik ez", 3)},
        {"name": "DATOS_ECONOMICOS", "tables": ["TBQXILPR"],
         "query": "SELECT * FROM TBQXILPR WHERE " + LINK_PROJECT,
         "header": gap() + heading("3. Datos económicos", "Datu ekonomikoak"),
         "detail": grid([[cell("Presupuesto total", "Aurrekontua guztira", "{QXKE_IMPPRE|money}", width=25),
                          cell("Ingresos propios", "Berezko diru-sarrerak", "{QXKE_INGPRO|money}", width=25),
                          cell("Ingresos de otras entidades", "Beste erakundeen diru-sarrerak", "{QXKE_INGENT|money}", width=25),
                          cell("Ayuda solicitada", "Eskatutako laguntza", "{QXKE_TOTAL|money}", width=25)]])},
        {"name": "COLECTIVO", "tables": ["Tabla_Colectivos_Contratos_IL"],
         "query": "SELECT :QXKE_COLEC AS CODIGO, " + collective(":QXKE_COLEC", "COLEC"),
         "header": gap() + heading("1. Colectivo destinatario", "Xede-kolektiboa"),
         "detail": grid([[cell("Código", "Kodea", "{CODIGO}", width=15), cell("Colectivo", "Kolektiboa", "{COLEC_CAS}", width=42),
                          cell("Kolektiboa", "Colectivo", "<i>{COLEC_EUS}</i>", width=43)]])},
    ],
})
