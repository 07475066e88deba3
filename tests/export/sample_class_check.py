#!/usr/bin/python3
"""Checks the sample class built into Kestova: docs/sample-class.xlsx holds exactly the parts that
docs/make-sample-class.py writes, its archive is sound, and openpyxl (a reader that shares no code
with ours) reads forty distinct students numbered 1 to 40 under the fields 学号 and 姓名.

    sample_class_check.py <docs folder>     exit 77 (skipped) without Debian's python3-openpyxl
"""
import os
import subprocess
import sys
import tempfile
import zipfile

try:
    import openpyxl
except ImportError:
    print("/usr/bin/python3 has no openpyxl (Debian package python3-openpyxl)")
    sys.exit(77)


def parts(path):
    with zipfile.ZipFile(path) as book:
        return {name: book.read(name) for name in book.namelist()}


def main():
    docs = sys.argv[1]
    committed = os.path.join(docs, "sample-class.xlsx")
    with tempfile.TemporaryDirectory() as folder:
        written = os.path.join(folder, "sample-class.xlsx")
        subprocess.run([sys.executable, os.path.join(docs, "make-sample-class.py"), written],
                       check=True)
        assert parts(committed) == parts(written), \
            "sample-class.xlsx is not what make-sample-class.py writes: run it and commit the file"
    with zipfile.ZipFile(committed) as book:
        assert book.testzip() is None, "a damaged part"

    book = openpyxl.load_workbook(committed, read_only=True)
    assert book.sheetnames == ["示例班级"], book.sheetnames
    rows = list(book.worksheets[0].iter_rows(values_only=True))
    assert rows[0] == ("学号", "姓名"), rows[0]
    assert [row[0] for row in rows[1:]] == list(range(1, 41)), [row[0] for row in rows[1:]]
    names = [row[1] for row in rows[1:]]
    assert len(set(names)) == 40, names
    assert all(isinstance(name, str) and 2 <= len(name) <= 3 for name in names), names
    print("sample-class.xlsx: 40 students, as make-sample-class.py writes them")


if __name__ == "__main__":
    main()
