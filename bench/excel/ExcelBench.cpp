// Times the workbook layer on the sizes a large school could reach, each against a floor measured
// in the same run:
// - writing a 10,000-row, 7-column score report through CExcelBook the way the export does
//   (merged title, fonts, borders, text format, fitted columns, save as .xls), against writing
//   the same texts as CSV;
// - reading a 10,000-row class list from .xlsx (open, list sheets, read every cell the importer
//   reads) against `unzip -p` of the parts the reader must inflate, and from .xls against reading
//   the file's bytes and against FreeXL alone fetching every cell (the library the reader uses).

#include "EXECL/ExcelBook.h"
#include "EXECL/Workbook.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <freexl.h>
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

constexpr int kRows = 10000;
constexpr int kRuns = 5;
const QStringList kHeader = {QStringLiteral("序号"), QStringLiteral("姓名"), QStringLiteral("A"),
                             QStringLiteral("B"),    QStringLiteral("C"),    QStringLiteral("D"),
                             QStringLiteral("今日")};

QString StudentName(int i) {
    static const QString family = QStringLiteral("赵钱孙李周吴郑王冯陈褚卫蒋沈韩杨");
    static const QString given = QStringLiteral("伟芳娜敏静丽强磊军洋勇艳杰娟涛明超秀霞平");
    QString name = family[i % family.size()];
    name += given[(i / 7) % given.size()];
    if (i % 3)
        name += given[(i / 3) % given.size()];
    return name;
}

QStringList ReportRow(int k) {
    return {QString::number(k + 1),
            StudentName(k),
            QString::number(k % 5),
            QString::number(k % 7),
            QString::number(k % 3),
            QString::number(k % 2),
            QStringLiteral("ABCD").mid(k % 4, 1)};
}

double MedianMs(const std::function<void()>& work) {
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void Fail(const QString& what) {
    std::fprintf(stderr, "bench_excel: %s\n", qPrintable(what));
    std::exit(1);
}

void Report(const char* what, double ms, const char* floorWhat, double floorMs) {
    std::printf("%-44s %9.1f ms\n", what, ms);
    std::printf("  floor: %-36s %9.1f ms   ratio %.1fx\n", floorWhat, floorMs, ms / floorMs);
}

// The export's steps, for the grade table (columns A to G).
void WriteReport(const QString& path) {
    CExcelBook excel;
    excel.StartNewBook();
    excel.AddSheet(QStringLiteral("成绩报表"));
    const CellAlignment align{ExcelCode::kCentre, ExcelCode::kVerticalTop};
    CellNumberFormat text;
    text.Text();
    CellFont font;
    font.name = QStringLiteral("黑体");
    font.size = 16;
    font.colour = 0xC83737;
    font.bold = 1;
    font.shadow = 1;
    const CellBorder line;
    excel.SelectRange(QStringLiteral("A1"), QStringLiteral("G1"));
    excel.MergeCells(1);
    excel.SetAlignment(align);
    excel.SetNumberFormat(text.code);
    excel.SetCellText(1, 1, QStringLiteral("等级制成绩表单"));
    excel.SetFont(font);
    for (int index : {9, 7, 10, 8, 12, 11})
        excel.SetBorder(index, line);
    excel.SelectRange(QStringLiteral("A2"), QStringLiteral("G2"));
    excel.SetAlignment(align);
    excel.SetNumberFormat(text.code);
    for (int i = 0; i < kHeader.size(); ++i)
        excel.SetCellText(1, i + 1, kHeader[i]);
    for (int k = 0; k < kRows; ++k) {
        const int row = k + 3;
        excel.SelectRange(QStringLiteral("A%1").arg(row), QStringLiteral("G%1").arg(row));
        excel.SetAlignment(align);
        excel.SetNumberFormat(text.code);
        const QStringList cells = ReportRow(k);
        for (int column = 0; column < cells.size(); ++column)
            excel.SetCellText(1, column + 1, cells[column]);
    }
    excel.SelectRange(QStringLiteral("A2"), QStringLiteral("G%1").arg(kRows + 2));
    for (int index : {9, 7, 10, 8})
        excel.SetBorder(index, line);
    const CellBorder dotted{ExcelCode::kLineDotted, ExcelCode::kWeightThin, 0};
    excel.SetBorder(12, dotted);
    excel.SetBorder(11, dotted);
    excel.SelectAllCells();
    excel.AutoFitColumns();
    excel.SaveAs(path);
    excel.CloseExcel();
}

void WriteCsv(const QString& path) {
    QByteArray bytes =
        QStringLiteral("等级制成绩表单\n").toUtf8() + kHeader.join(u',').toUtf8() + '\n';
    for (int k = 0; k < kRows; ++k)
        bytes += ReportRow(k).join(u',').toUtf8() + '\n';
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        Fail(QStringLiteral("cannot write %1").arg(path));
}

// A class list: header row, then number, name and gender for each student.
QString CellText(int row, int column) {
    if (row == 1)
        return QStringList{QStringLiteral("序号"), QStringLiteral("姓名"),
                           QStringLiteral("性别")}[column - 1];
    const int i = row - 2;
    return column == 1   ? QString::number(i + 1)
           : column == 2 ? StudentName(i)
                         : (i % 2 ? QStringLiteral("男") : QStringLiteral("女"));
}

void WriteRosterXls(const QString& path) {
    CWorkbook book;
    auto sheet = book.AddSheet(QStringLiteral("名单"));
    for (int row = 1; row <= kRows + 1; ++row)
        for (int column = 1; column <= 3; ++column) {
            if (row > 1 && column == 1)
                sheet->SetValue(row, column, double(row - 1));
            else
                sheet->SetValue(row, column, CellText(row, column));
        }
    book.SaveAs(path);
}

// The parts a spreadsheet program writes, with names and genders in the shared strings.
void WriteRosterXlsx(const QString& path) {
    QStringList strings;
    QHash<QString, int> index;
    auto shared = [&](const QString& text) {
        if (!index.contains(text)) {
            index.insert(text, int(strings.size()));
            strings << text;
        }
        return index.value(text);
    };
    QByteArray sheet =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<worksheet "
        "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
    for (int row = 1; row <= kRows + 1; ++row) {
        sheet += "<row r=\"" + QByteArray::number(row) + "\">";
        for (int column = 1; column <= 3; ++column) {
            const QByteArray ref = QByteArray(1, char('A' + column - 1)) + QByteArray::number(row);
            if (row > 1 && column == 1)
                sheet += "<c r=\"" + ref + "\"><v>" + QByteArray::number(row - 1) + "</v></c>";
            else
                sheet += "<c r=\"" + ref + "\" t=\"s\"><v>" +
                         QByteArray::number(shared(CellText(row, column))) + "</v></c>";
        }
        sheet += "</row>";
    }
    sheet += "</sheetData></worksheet>";
    QByteArray sst =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<sst "
        "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
    for (const QString& text : strings)
        sst += "<si><t>" + text.toUtf8() + "</t></si>";
    sst += "</sst>";
    const std::pair<const char*, QByteArray> parts[] = {
        {"[Content_Types].xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
        {"_rels/.rels",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
         "Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
         "relationships/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
        {"xl/workbook.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook "
         "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
         "<sheets><sheet name=\"名单\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
         "Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
         "relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" "
         "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
         "sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>"},
        {"xl/worksheets/sheet1.xml", sheet},
        {"xl/sharedStrings.xml", sst},
    };
    int error = 0;
    zip_t* archive =
        zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        Fail(QStringLiteral("cannot create %1").arg(path));
    for (const auto& [name, bytes] : parts) {
        zip_source_t* source = zip_source_buffer(archive, bytes.constData(), bytes.size(), 0);
        if (!source || zip_file_add(archive, name, source, ZIP_FL_ENC_UTF_8) < 0)
            Fail(QStringLiteral("cannot add %1").arg(QString::fromUtf8(name)));
    }
    if (zip_close(archive) != 0)
        Fail(QStringLiteral("cannot write %1").arg(path));
}

// What the importer does: open, list the sheets, read the field names and every row.
qint64 ReadLikeTheImporter(const QString& path) {
    CExcelBook excel;
    excel.OpenBook(path);
    QStringList names;
    for (int i = 1; i <= excel.m_sheets->Count(); ++i) {
        excel.m_sheet = excel.m_sheets->Item(i);
        names << excel.m_sheet->Name();
    }
    excel.SelectSheet(names.first());
    excel.SelectAllCells();
    int fields = 0;
    while (!excel.GetCellText(1, fields + 1).isEmpty())
        ++fields;
    qint64 characters = 0;
    for (int row = 2; !excel.GetCellText(row, 1).isEmpty(); ++row)
        for (int column = 1; column <= fields; ++column)
            characters += excel.GetCellText(row, column).size();
    excel.CloseExcel();
    if (characters == 0)
        Fail(QStringLiteral("read nothing from %1").arg(path));
    return characters;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString report = dir.filePath(QStringLiteral("report.xls"));
    const QString csv = dir.filePath(QStringLiteral("report.csv"));
    const QString xls = dir.filePath(QStringLiteral("roster.xls"));
    const QString xlsx = dir.filePath(QStringLiteral("roster.xlsx"));

    std::printf("bench_excel: %d rows, median of %d runs\n", kRows, kRuns);
    try {
        const double write = MedianMs([&] { WriteReport(report); });
        const double writeCsv = MedianMs([&] { WriteCsv(csv); });
        Report("write 7-column report (.xls)", write, "same texts as CSV", writeCsv);
        std::printf("  file sizes: .xls %lld bytes, CSV %lld bytes\n", QFile(report).size(),
                    QFile(csv).size());

        WriteRosterXls(xls);
        WriteRosterXlsx(xlsx);
        const double readXls = MedianMs([&] { ReadLikeTheImporter(xls); });
        const double rawXls = MedianMs([&] {
            QFile file(xls);
            if (!file.open(QIODevice::ReadOnly) || file.readAll().isEmpty())
                Fail(QStringLiteral("cannot read %1").arg(xls));
        });
        Report("read 3-column class list (.xls)", readXls, "read the file's bytes", rawXls);
        const double freeXl = MedianMs([&] {
            const void* handle = nullptr;
            unsigned rows = 0;
            unsigned short columns = 0;
            if (freexl_open(QFile::encodeName(xls).constData(), &handle) != FREEXL_OK ||
                freexl_select_active_worksheet(handle, 0) != FREEXL_OK ||
                freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK)
                Fail(QStringLiteral("FreeXL cannot read %1").arg(xls));
            FreeXL_CellValue value;
            for (unsigned row = 0; row < rows; ++row)
                for (unsigned short column = 0; column < columns; ++column)
                    freexl_get_cell_value(handle, row, column, &value);
            freexl_close(handle);
        });
        std::printf("  floor: %-36s %9.1f ms   ratio %.1fx\n", "FreeXL alone, every cell", freeXl,
                    readXls / freeXl);

        const double readXlsx = MedianMs([&] { ReadLikeTheImporter(xlsx); });
        const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
        if (unzip.isEmpty()) {
            std::printf("%-44s %9.1f ms\n  floor: unzip is not installed, no floor measured\n",
                        "read 3-column class list (.xlsx)", readXlsx);
        } else {
            const double inflate = MedianMs([&] {
                QProcess process;
                process.start(
                    unzip, {QStringLiteral("-p"), xlsx, QStringLiteral("xl/worksheets/sheet1.xml"),
                            QStringLiteral("xl/sharedStrings.xml")});
                if (!process.waitForFinished() || process.readAllStandardOutput().isEmpty())
                    Fail(QStringLiteral("unzip failed"));
            });
            Report("read 3-column class list (.xlsx)", readXlsx, "unzip -p sheet and strings",
                   inflate);
        }
    } catch (const CExcelError& error) {
        Fail(error.Description());
    }
    return 0;
}
