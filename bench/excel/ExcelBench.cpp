// Times the workbook layer on the sizes a large school could reach, each against a floor measured
// in the same run:
// - writing a 10,000-row, 7-column score report through WorkbookEditor the way the export does
//   (merged title, fonts, borders, text format, fitted columns, save as .xls), against writing
//   the same texts as CSV;
// - reading a 10,000-row class list from .xlsx (open, list sheets, read every cell the importer
//   reads) against `unzip -p` of the parts the reader must inflate, and from .xls against reading
//   the file's bytes and against FreeXL, a reader of its own, fetching every cell.

#include "BenchSupport.h"
#include "excel/Workbook.h"
#include "excel/WorkbookEditor.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <freexl.h>

#include <cstdio>
#include <vector>

namespace {

constexpr int kRows = 10000;
constexpr int kRuns = 5;
// The write is timed in turn with its floor, over more runs: it is the figure nearest its goal.
constexpr int kWriteRuns = 15;

// The export's steps, for the grade table (columns A to G).
void WriteReport(const QString& path) {
    WorkbookEditor excel;
    excel.NewBook();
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
    const std::vector<QStringList> table = Bench::GradeTable(kRows);
    for (int i = 0; i < table[0].size(); ++i)
        excel.SetCellText(1, i + 1, table[0][i]);
    for (int k = 0; k < kRows; ++k) {
        const int row = k + 3;
        excel.SelectRange(QStringLiteral("A%1").arg(row), QStringLiteral("G%1").arg(row));
        excel.SetAlignment(align);
        excel.SetNumberFormat(text.code);
        const QStringList& cells = table[k + 1];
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
    excel.CloseBook();
}

void WriteRosterXls(const QString& path) {
    Workbook book;
    auto sheet = book.AddSheet(QStringLiteral("名单"));
    for (int row = 1; row <= kRows + 1; ++row)
        for (int column = 1; column <= 3; ++column) {
            if (row > 1 && column == 1)
                sheet->SetValue(row, column, double(row - 1));
            else
                sheet->SetValue(row, column, Bench::ClassListCell(row, column));
        }
    book.SaveAs(path);
}

// What the importer does: open, list the sheets, read the field names and every row.
qint64 ReadLikeTheImporter(const QString& path) {
    WorkbookEditor excel;
    excel.OpenBook(path);
    const QStringList names = excel.Book()->SheetNames();
    excel.SelectSheet(names.first());
    excel.SelectAllCells();
    int fields = 0;
    while (!excel.GetCellText(1, fields + 1).isEmpty())
        ++fields;
    qint64 characters = 0;
    for (int row = 2; !excel.GetCellText(row, 1).isEmpty(); ++row)
        for (int column = 1; column <= fields; ++column)
            characters += excel.GetCellText(row, column).size();
    excel.CloseBook();
    if (characters == 0)
        Bench::Fail(QStringLiteral("read nothing from %1").arg(path));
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

    std::printf("bench_excel: %d rows, median of %d runs (the write: %d, in turn with its floor)\n",
                kRows, kRuns, kWriteRuns);
    try {
        const auto [write, writeCsv] = Bench::AlternateMedianMs(
            kWriteRuns, [&] { WriteReport(report); },
            [&] { Bench::WriteReportCsv(csv, Bench::GradeTable(kRows)); });
        Bench::Report("write 7-column report (.xls)", write, "same texts as CSV", writeCsv);
        std::printf("  file sizes: .xls %lld bytes, CSV %lld bytes\n", QFile(report).size(),
                    QFile(csv).size());

        WriteRosterXls(xls);
        Bench::WriteClassListXlsx(xlsx, kRows);
        const double readXls = Bench::MedianMs(kRuns, [&] { ReadLikeTheImporter(xls); });
        const double rawXls = Bench::MedianMs(kRuns, [&] {
            QFile file(xls);
            if (!file.open(QIODevice::ReadOnly) || file.readAll().isEmpty())
                Bench::Fail(QStringLiteral("cannot read %1").arg(xls));
        });
        Bench::Report("read 3-column class list (.xls)", readXls, "read the file's bytes", rawXls);
        const double freeXl = Bench::MedianMs(kRuns, [&] {
            const void* handle = nullptr;
            unsigned rows = 0;
            unsigned short columns = 0;
            if (freexl_open(QFile::encodeName(xls).constData(), &handle) != FREEXL_OK ||
                freexl_select_active_worksheet(handle, 0) != FREEXL_OK ||
                freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK)
                Bench::Fail(QStringLiteral("FreeXL cannot read %1").arg(xls));
            FreeXL_CellValue value;
            for (unsigned row = 0; row < rows; ++row)
                for (unsigned short column = 0; column < columns; ++column)
                    freexl_get_cell_value(handle, row, column, &value);
            freexl_close(handle);
        });
        Bench::PrintFloor("FreeXL alone, every cell", freeXl, readXls);

        const double readXlsx = Bench::MedianMs(kRuns, [&] { ReadLikeTheImporter(xlsx); });
        if (Bench::UnzipInstalled()) {
            const double inflate =
                Bench::MedianMs(kRuns, [&] { Bench::InflateSheetAndStrings(xlsx); });
            Bench::Report("read 3-column class list (.xlsx)", readXlsx,
                          "unzip -p sheet and strings", inflate);
        } else {
            Bench::PrintFigure("read 3-column class list (.xlsx)", readXlsx);
            std::printf("  floor: unzip is not installed, no floor measured\n");
        }
    } catch (const ExcelError& error) {
        Bench::Fail(error.Description());
    }
    return 0;
}
