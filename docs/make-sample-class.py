#!/usr/bin/python3
"""Writes sample-class.xlsx, the sample class built into Kestova: one sheet, 示例班级, with the
fields 学号 and 姓名 in row 1 and forty students below, the layout the importer reads.

The names are made up: common family names with given names chosen so that the list names no one
in particular. Run it from anywhere after changing it and commit what it writes; only Python's
standard library is needed (the parts are written by hand, with fixed times, so the same list
gives the same parts).

    docs/make-sample-class.py [output]    (default: sample-class.xlsx beside this script)
"""
import os
import sys
import zipfile
from xml.sax.saxutils import escape

SHEET = "示例班级"
FIELDS = ("学号", "姓名")
NAMES = (
    "王思远", "李若溪", "张一帆", "刘子墨", "陈语桐", "杨浩然", "赵欣怡", "黄嘉树",
    "周雨萱", "吴承泽", "徐静姝", "孙明轩", "胡清扬", "朱晓棠", "高逸飞", "林书瑶",
    "何泽宇", "郭梦琪", "马天翊", "罗芷晴", "梁景行", "叶蓁", "郑博文", "谢婉清",
    "韩子轩", "唐诗雨", "冯嘉禾", "于晨曦", "董一鸣", "萧若水", "程启航", "曹欣然",
    "袁方舟", "邓佳琪", "许星辰", "傅子涵", "沈安然", "曾可馨", "彭柏霖", "潘越",
)

MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
RELATIONSHIPS = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PACKAGE_RELATIONSHIPS = "http://schemas.openxmlformats.org/package/2006/relationships"
CONTENT_TYPE = "application/vnd.openxmlformats-officedocument.spreadsheetml."
HEADER = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'


def relationships(*targets):
    items = "".join(
        f'<Relationship Id="rId{i}" Type="{RELATIONSHIPS}/{kind}" Target="{target}"/>'
        for i, (kind, target) in enumerate(targets, start=1))
    return f'{HEADER}<Relationships xmlns="{PACKAGE_RELATIONSHIPS}">{items}</Relationships>'


def content_types():
    overrides = (("/xl/workbook.xml", "sheet.main+xml"),
                 ("/xl/worksheets/sheet1.xml", "worksheet+xml"),
                 ("/xl/sharedStrings.xml", "sharedStrings+xml"),
                 ("/xl/styles.xml", "styles+xml"))
    return (f'{HEADER}<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
            '<Default Extension="rels" '
            'ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
            '<Default Extension="xml" ContentType="application/xml"/>' +
            "".join(f'<Override PartName="{part}" ContentType="{CONTENT_TYPE}{kind}"/>'
                    for part, kind in overrides) +
            '</Types>')


def workbook():
    return (f'{HEADER}<workbook xmlns="{MAIN}" xmlns:r="{RELATIONSHIPS}"><sheets>'
            f'<sheet name="{escape(SHEET)}" sheetId="1" r:id="rId1"/></sheets></workbook>')


def styles():
    return (f'{HEADER}<styleSheet xmlns="{MAIN}">'
            '<fonts count="1"><font><sz val="11"/><name val="宋体"/><charset val="134"/></font>'
            '</fonts><fills count="2"><fill><patternFill patternType="none"/></fill>'
            '<fill><patternFill patternType="gray125"/></fill></fills>'
            '<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border>'
            '</borders><cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" '
            'borderId="0"/></cellStyleXfs><cellXfs count="1"><xf numFmtId="0" fontId="0" '
            'fillId="0" borderId="0" xfId="0"/></cellXfs><cellStyles count="1">'
            '<cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles></styleSheet>')


def shared_strings(texts):
    items = "".join(f"<si><t>{escape(text)}</t></si>" for text in texts)
    return (f'{HEADER}<sst xmlns="{MAIN}" count="{len(texts)}" uniqueCount="{len(texts)}">'
            f'{items}</sst>')


def worksheet():
    # Row 1 holds the field names (strings 0 and 1); each student's row a number and a name.
    rows = ['<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c></row>']
    for number, _ in enumerate(NAMES, start=1):
        row = number + 1
        rows.append(f'<row r="{row}"><c r="A{row}"><v>{number}</v></c>'
                    f'<c r="B{row}" t="s"><v>{number + 1}</v></c></row>')
    return (f'{HEADER}<worksheet xmlns="{MAIN}"><dimension ref="A1:B{len(NAMES) + 1}"/>'
            '<cols><col min="1" max="1" width="8" customWidth="1"/>'
            '<col min="2" max="2" width="12" customWidth="1"/></cols>'
            f'<sheetData>{"".join(rows)}</sheetData></worksheet>')


def parts():
    return (
        ("[Content_Types].xml", content_types()),
        ("_rels/.rels", relationships(("officeDocument", "xl/workbook.xml"))),
        ("xl/workbook.xml", workbook()),
        ("xl/_rels/workbook.xml.rels",
         relationships(("worksheet", "worksheets/sheet1.xml"),
                       ("sharedStrings", "sharedStrings.xml"), ("styles", "styles.xml"))),
        ("xl/worksheets/sheet1.xml", worksheet()),
        ("xl/sharedStrings.xml", shared_strings(FIELDS + NAMES)),
        ("xl/styles.xml", styles()),
    )


def main():
    assert len(NAMES) == 40 and len(set(NAMES)) == 40
    here = os.path.dirname(os.path.abspath(__file__))
    output = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "sample-class.xlsx")
    with zipfile.ZipFile(output, "w", zipfile.ZIP_DEFLATED) as book:
        for name, text in parts():
            book.writestr(zipfile.ZipInfo(name, date_time=(1980, 1, 1, 0, 0, 0)),
                          text.encode("utf-8"), zipfile.ZIP_DEFLATED)


if __name__ == "__main__":
    main()
