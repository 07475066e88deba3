#!/usr/bin/python3
"""Makes the class lists of the import tests. Run by hand from this folder after changing it; the
file it writes is committed. Needs Debian's python3-openpyxl.

overlong.xlsx: sheet "超长" holds a name of 21 characters between two short ones (the importer
must refuse it before touching the roster); sheet "二十字" holds a name of exactly 20."""
import openpyxl

TWENTY = "阿" * 19 + "名"
TWENTY_ONE = "欧阳" * 10 + "娜"

SHEETS = {
    "超长": [("学号", "姓名"), (1, "张三"), (2, TWENTY_ONE), (3, "李四")],
    "二十字": [("姓名",), ("王五",), (TWENTY,)],
}


def main():
    book = openpyxl.Workbook()
    book.remove(book.active)
    for name, rows in SHEETS.items():
        sheet = book.create_sheet(name)
        for row in rows:
            sheet.append(row)
    book.save("overlong.xlsx")


if __name__ == "__main__":
    main()
