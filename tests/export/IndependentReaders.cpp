/*
 * Reads .xls files for the tests in two ways: through the FreeXL library, and through a Python
 * script whose JSON output is parsed. The lookup functions walk that JSON from sheet to cell to
 * border and turn the callers' rows and columns, counted from 1, into the script's, counted from
 * 0. Trouble is recorded as a non-fatal failure with an empty result, so a test goes on after it.
 */
#include "IndependentReaders.h"
#include "support/TestPaths.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

#include <freexl.h>
#include <gtest/gtest.h>

std::vector<FreeXlSheet> ReadWithFreeXl(const QString& path) {
    std::vector<FreeXlSheet> sheets;
    const void* handle = nullptr;
    const int opened = freexl_open(QFile::encodeName(path).constData(), &handle);
    EXPECT_EQ(opened, FREEXL_OK) << path.toStdString();
    unsigned count = 0;
    if (opened == FREEXL_OK &&
        freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count) == FREEXL_OK) {
        for (unsigned short i = 0; i < count; ++i) {
            FreeXlSheet sheet;
            const char* name = nullptr;
            freexl_get_worksheet_name(handle, i, &name);
            sheet.name = QString::fromUtf8(name);
            unsigned rows = 0;
            unsigned short columns = 0;
            // Dimensions and cell values refer to the active worksheet, so it has to be selected
            // before either is asked for.
            freexl_select_active_worksheet(handle, i);
            freexl_worksheet_dimensions(handle, &rows, &columns);
            for (unsigned r = 0; r < rows; ++r) {
                for (unsigned short c = 0; c < columns; ++c) {
                    FreeXL_CellValue value;
                    if (freexl_get_cell_value(handle, r, c, &value) != FREEXL_OK)
                        continue;
                    // FreeXL counts from 0, so its first cell becomes (1, 1). Cells of a kind not
                    // handled below get no entry in the map.
                    const std::pair<int, int> at{int(r) + 1, int(c) + 1};
                    if (value.type == FREEXL_CELL_TEXT || value.type == FREEXL_CELL_SST_TEXT) {
                        sheet.cells[at] = QString::fromUtf8(value.value.text_value);
                    } else if (value.type == FREEXL_CELL_INT) {
                        sheet.cells[at] = QString::number(value.value.int_value);
                        sheet.numbers.insert(at);
                    } else if (value.type == FREEXL_CELL_DOUBLE) {
                        // Seventeen significant digits keep different doubles apart, so 0.1 is
                        // stored as 0.10000000000000001.
                        sheet.cells[at] = QString::number(value.value.double_value, 'g', 17);
                        sheet.numbers.insert(at);
                    }
                }
            }
            sheets.push_back(std::move(sheet));
        }
    }
    freexl_close(handle);
    return sheets;
}

std::optional<QJsonObject> ReadWithXlrd(const QString& path) {
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {TestPaths::Source() + QStringLiteral("/tests/excel/xlrd_dump.py"), path});
    // Also false when Python could not be started. The empty object keeps this a failure, as an
    // empty optional would make callers skip.
    if (!python.waitForFinished(120000)) {
        ADD_FAILURE() << "xlrd_dump.py did not finish: " << python.errorString().toStdString();
        return QJsonObject();
    }
    // The script's sign that xlrd is missing, tested before the general check that treats other
    // non-zero codes as failures.
    if (python.exitCode() == 2)
        return std::nullopt;
    const QJsonDocument json = QJsonDocument::fromJson(python.readAllStandardOutput());
    if (python.exitCode() != 0 || !json.isObject()) {
        ADD_FAILURE() << "xlrd could not read " << path.toStdString() << ":\n"
                      << python.readAllStandardError().toStdString();
        return QJsonObject();
    }
    return json.object();
}

QJsonObject XlrdSheet(const QJsonObject& dump, const QString& name) {
    for (const QJsonValue& sheet : dump[QStringLiteral("sheets")].toArray()) {
        if (sheet[QStringLiteral("name")].toString() == name)
            return sheet.toObject();
    }
    ADD_FAILURE() << "xlrd found no sheet " << name.toStdString();
    return {};
}

QJsonObject XlrdCell(const QJsonObject& sheet, int row, int column) {
    for (const QJsonValue& cell : sheet[QStringLiteral("cells")].toArray()) {
        // Row 2, column 3 of the caller is row 1, col 2 in the JSON.
        if (cell[QStringLiteral("row")].toInt() == row - 1 &&
            cell[QStringLiteral("col")].toInt() == column - 1)
            return cell.toObject();
    }
    ADD_FAILURE() << "xlrd found no cell " << row << "," << column;
    return {};
}

int XlrdBorder(const QJsonObject& sheet, int row, int column, const char* side) {
    // A missing border gives -1, which matches none of the line constants, so it cannot pass for a
    // cell without a line.
    return XlrdCell(sheet, row, column)[QStringLiteral("border")][QLatin1String(side)].toInt(-1);
}
