#!/usr/bin/python3
"""Reads an .xls file with xlrd (an implementation independent of ours) and prints what it found
as JSON: sheets with their window state, merged areas, column widths, row heights and every cell
with its value and formatting, and whether the EXTSST index points at the strings it lists.

With --stream CONTAINER EXPECTED it only reads the "Workbook" stream out of a compound file with
xlrd's own container reader and tells whether it equals the bytes of EXPECTED.

Exit code 2 when this Python lacks xlrd."""
import json
import struct
import sys

try:
    import xlrd
except ImportError:
    print("xlrd is not installed for " + sys.executable)
    sys.exit(2)


def colour(book, index):
    rgb = book.colour_map.get(index)
    return list(rgb) if rgb else None


def cell_info(book, sheet, row, col):
    cell = sheet.cell(row, col)
    xf = book.xf_list[cell.xf_index]
    font = book.font_list[xf.font_index]
    border = xf.border
    return {
        "row": row,
        "col": col,
        "type": cell.ctype,
        "value": cell.value,
        "font": {
            "name": font.name,
            "height": font.height,
            "bold": font.bold,
            "weight": font.weight,
            "struck": font.struck_out,
            "italic": font.italic,
            "shadow": font.shadow,
            "underline": font.underline_type,
            "colour": colour(book, font.colour_index),
        },
        "format": book.format_map[xf.format_key].format_str,
        "align": {"h": xf.alignment.hor_align, "v": xf.alignment.vert_align,
                  "wrap": xf.alignment.text_wrapped},
        "border": {
            "left": border.left_line_style, "top": border.top_line_style,
            "right": border.right_line_style, "bottom": border.bottom_line_style,
            "leftColour": colour(book, border.left_colour_index),
            "bottomColour": colour(book, border.bottom_colour_index),
        },
        "fill": {"pattern": xf.background.fill_pattern,
                 "colour": colour(book, xf.background.pattern_colour_index)},
    }


def workbook_stream(path):
    from xlrd import compdoc
    with open(path, "rb") as f:
        return compdoc.CompDoc(f.read(), logfile=sys.stderr).get_named_stream("Workbook")


def records(stream):
    pos = 0
    while pos + 4 <= len(stream):
        kind, size = struct.unpack_from("<HH", stream, pos)
        yield pos, kind, stream[pos + 4:pos + 4 + size]
        pos += 4 + size


def shared_strings(stream):
    """The SST as xlrd's own decoder reads it from the SST record and its CONTINUE records."""
    parts = []
    for _, kind, data in records(stream):
        if kind == 0x00FC or (parts and kind == 0x003C):
            parts.append(data)
        elif parts:
            break
    count = struct.unpack_from("<I", parts[0], 4)[0]
    return xlrd.book.unpack_SST_table(parts, count)[0]


def check_extsst(stream):
    """Each EXTSST bucket must point at the header of the string it stands for."""
    strings = shared_strings(stream)
    starts = {pos: kind for pos, kind, _ in records(stream)}
    for pos, kind, data in records(stream):
        if kind != 0x00FF:
            continue
        per_bucket = struct.unpack_from("<H", data, 0)[0]
        for i in range((len(data) - 2) // 8):
            ib, cb = struct.unpack_from("<IH", data, 2 + 8 * i)
            record_start = ib - cb
            if starts.get(record_start) not in (0x00FC, 0x003C):
                return "bucket %d: no SST or CONTINUE record at %d" % (i, record_start)
            cch, flags = struct.unpack_from("<HB", stream, ib)
            text = strings[i * per_bucket]
            width = 2 if flags & 1 else 1
            raw = stream[ib + 3:ib + 3 + min(cch, 8) * width]
            head = raw.decode("utf-16-le" if width == 2 else "latin-1")
            if cch != len(text) or not text.startswith(head):
                return "bucket %d points at %r, not at %r" % (i, head, text[:8])
        return "ok"
    return "no EXTSST record"


def main(path):
    book = xlrd.open_workbook(path, formatting_info=True, on_demand=False)
    sheets = []
    for sheet in book.sheets():
        sheets.append({
            "name": sheet.name,
            "selected": sheet.sheet_selected,
            "shown": sheet.sheet_visible,
            "rows": sheet.nrows,
            "cols": sheet.ncols,
            "merged": [list(m) for m in sheet.merged_cells],
            "widths": {str(c): info.width for c, info in sheet.colinfo_map.items()},
            "heights": {str(r): info.height for r, info in sheet.rowinfo_map.items()
                        if info.height_mismatch},
            "cells": [cell_info(book, sheet, r, c)
                      for r in range(sheet.nrows) for c in range(sheet.ncols)
                      if sheet.cell_type(r, c) != xlrd.XL_CELL_EMPTY
                      or sheet.cell_xf_index(r, c) != 15],
        })
    extsst = check_extsst(workbook_stream(path))
    print(json.dumps({"sheets": sheets, "extsst": extsst}, ensure_ascii=False))


def compare_stream(container, expected):
    with open(expected, "rb") as f:
        wanted = f.read()
    got = workbook_stream(container)
    print(json.dumps({"equal": got == wanted, "size": len(got)}))


if __name__ == "__main__":
    if sys.argv[1] == "--stream":
        compare_stream(sys.argv[2], sys.argv[3])
    else:
        main(sys.argv[1])
