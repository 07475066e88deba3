#!/usr/bin/python3
"""Makes the workbook fixtures of the workbook tests. Run by hand from this folder after changing
it; the files it writes are committed. Needs Debian's python3-openpyxl and python3-xlwt.

roster.xlsx (openpyxl) and roster.xls (xlwt) hold the same sheets, so one reader test runs over
both. features.xlsx is written part by part, for what openpyxl never writes: inline strings,
rich-text runs with phonetic text, escaped characters, cells without references, a chart sheet
and parts listed out of order. The broken files stand for what teachers and attackers send."""
import io
import zipfile

import openpyxl
import xlwt

# Sheet name -> {(row, column): value}, rows and columns from 1.
ROSTER = {
    "名单": {
        (1, 1): "序号", (1, 2): "姓名", (1, 3): "性别",
        (2, 1): 1, (2, 2): "张三", (2, 3): "男",
        (3, 1): 2, (3, 2): "李四", (3, 3): "女",
        (4, 1): 3, (4, 2): "欧阳修", (4, 3): "男",
        (5, 1): 4, (5, 2): "Zoë O'Neil", (5, 3): "女",
    },
    "空白": {(2, 2): "A1 is empty"},
    "仅表头": {(1, 1): "姓名", (1, 2): "学号"},
    "Gaps": {
        (1, 1): "姓名", (2, 1): "甲", (3, 1): "乙", (4, 2): "orphan",
        (5, 1): "丙", (7, 3): "far",
    },
    "数字": {
        (1, 1): "值", (2, 1): 1, (3, 1): 2.5, (4, 1): -3, (5, 1): 1234567890123,
        (6, 1): 0.1, (7, 1): 1e20, (8, 1): "0042",
    },
}


def make_roster_xlsx():
    book = openpyxl.Workbook()
    book.remove(book.active)
    for name, cells in ROSTER.items():
        sheet = book.create_sheet(name)
        for (row, column), value in cells.items():
            sheet.cell(row=row, column=column, value=value)
    book.save("roster.xlsx")


def make_roster_xls():
    book = xlwt.Workbook(encoding="utf-8")
    for name, cells in ROSTER.items():
        sheet = book.add_sheet(name)
        for (row, column), value in cells.items():
            sheet.write(row - 1, column - 1, value)
    book.save("roster.xls")


CONTENT_TYPES = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>
</Types>"""

ROOT_RELS = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="/xl/workbook.xml"/>
</Relationships>"""

WORKBOOK = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<x:workbook xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:rel="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<x:bookViews><x:workbookView activeTab="2"/></x:bookViews>
<x:sheets>
<x:sheet name="Second part first" sheetId="7" rel:id="rIdB"/>
<x:sheet name="图表" sheetId="8" rel:id="rIdChart"/>
<x:sheet name="特性" sheetId="9" rel:id="rIdA"/>
</x:sheets>
</x:workbook>"""

WORKBOOK_RELS = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rIdA" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>
<Relationship Id="rIdB" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/../worksheets/sheet2.xml"/>
<Relationship Id="rIdChart" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/chartsheet" Target="chartsheets/sheet1.xml"/>
<Relationship Id="rIdS" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>
</Relationships>"""

SHARED_STRINGS = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="3" uniqueCount="3">
<si><t>共享</t></si>
<si><r><t>富</t></r><r><rPr><b/></rPr><t xml:space="preserve">文本 </t></r><rPh sb="0" eb="1"><t>ふ</t></rPh></si>
<si><t>line_x000D_break</t></si>
</sst>"""

SHEET1 = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<sheetData>
<row r="1">
<c r="A1" t="inlineStr"><is><t>内联</t></is></c>
<c r="B1" t="s"><v>1</v></c>
<c r="C1" t="b"><v>1</v></c>
<c r="D1" t="b"><v>0</v></c>
<c r="E1" t="str"><f>UPPER("x")</f><v>X</v></c>
<c r="F1" t="e"><v>#N/A</v></c>
<c r="G1" t="s"><v>2</v></c>
</row>
<row>
<c><v>7</v></c><c t="s"><v>0</v></c><c r="E2"><v>0.25</v></c><c><v>1E3</v></c>
</row>
<row r="5"><c r="B5" t="inlineStr"><is><r><t>甲</t></r><r><t>乙</t></r></is></c><c r="C5"/></row>
</sheetData>
</worksheet>"""

SHEET2 = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<sheetData><row r="3"><c r="C3"><v>42</v></c></row></sheetData>
</worksheet>"""


def write_zip(path, parts, compression=zipfile.ZIP_DEFLATED):
    with zipfile.ZipFile(path, "w", compression) as archive:
        for name, text in parts.items():
            archive.writestr(name, text)


def package(sheet1, shared=SHARED_STRINGS):
    return {
        "[Content_Types].xml": CONTENT_TYPES,
        "_rels/.rels": ROOT_RELS,
        "xl/workbook.xml": WORKBOOK,
        "xl/_rels/workbook.xml.rels": WORKBOOK_RELS,
        "xl/sharedStrings.xml": shared,
        "xl/worksheets/sheet1.xml": sheet1,
        "xl/worksheets/sheet2.xml": SHEET2,
    }


def make_features_xlsx():
    write_zip("features.xlsx", package(SHEET1))


def make_broken_files():
    with open("not-a-workbook.xls", "w") as f:
        f.write("序号,姓名\n1,张三\n")
    with open("roster.xls", "rb") as f:
        data = f.read()
    with open("truncated.xls", "wb") as f:
        f.write(data[:len(data) // 2])
    with open("roster.xlsx", "rb") as f:
        data = f.read()
    with open("truncated.xlsx", "wb") as f:
        f.write(data[:len(data) // 2])

    # A zip whose compressed data was overwritten: the archive opens, its parts do not inflate.
    buffer = io.BytesIO()
    write_zip(buffer, package(SHEET1))
    damaged = bytearray(buffer.getvalue())
    offset = damaged.find(b"xl/worksheets/sheet1.xml") + len("xl/worksheets/sheet1.xml")
    damaged[offset:offset + 40] = b"\xff" * 40
    with open("corrupt.xlsx", "wb") as f:
        f.write(bytes(damaged))

    # A zip that holds no workbook.
    write_zip("no-workbook.xlsx", {"readme.txt": "not a workbook"})

    # Malformed XML in a sheet.
    write_zip("bad-xml.xlsx", package(SHEET1.replace("</sheetData>", "")))

    # A shared string index beyond the table.
    write_zip("bad-string-index.xlsx", package(SHEET1.replace("<v>2</v>", "<v>99</v>")))

    # Cells beyond the largest sheet.
    write_zip("absurd-row.xlsx", package(SHEET1.replace('<row r="5">', '<row r="2000000">')
                                         .replace('r="B5"', 'r="B2000000"')))
    write_zip("absurd-column.xlsx", package(SHEET1.replace('r="G1"', 'r="XFE1"')))

    # A sheet part that inflates to 70 MB (over the 64 MB limit of one part) from about 70 kB.
    padding = " " * (70 << 20)
    write_zip("zip-bomb.xlsx", package(SHEET1.replace("<sheetData>", "<sheetData>" + padding)))


if __name__ == "__main__":
    make_roster_xlsx()
    make_roster_xls()
    make_features_xlsx()
    make_broken_files()
