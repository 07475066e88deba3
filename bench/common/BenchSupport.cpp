/*
 * Gives the benchmarks their clock, their printed lines and their input data. A piece of work is
 * run several times and reduced to a median, which is then printed next to the time of a cheaper
 * floor and their ratio. The student data is computed from row numbers alone, so repeated runs
 * work on identical names, grades and files. Errors end the process through Fail instead of being
 * returned, so callers need no checks of their own.
 */
#include "BenchSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace Bench {

// The name printed in front comes from QCoreApplication. std::exit does not unwind the stack, so
// destructors of the callers' local objects do not run.
void Fail(const QString& what) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()),
                 qPrintable(what));
    std::exit(1);
}

void UseOffscreenPlatform(const QString& runtimeDir) {
    // A variable that is set but empty counts as not chosen. The runtime folder below, in
    // contrast, is replaced whatever it was before.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_RUNTIME_DIR", runtimeDir.toLocal8Bit());
}

// Takes a copy because sorting reorders it. The values must not be empty. With an even count the
// upper of the two middle values is returned, not their mean: 1, 2, 3, 4 gives index 2, so 3.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// runs must be at least 1, since Median needs a value. Only the call to work lies between start
// and reading the timer; storing the result is not timed.
double MedianMs(int runs, const std::function<void()>& work) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    return Median(std::move(times));
}

std::pair<double, double> AlternateMedianMs(int runs, const std::function<void()>& work,
                                            const std::function<void()>& floor) {
    std::vector<double> workTimes;
    std::vector<double> floorTimes;
    for (int run = 0; run < runs; ++run) {
        // A median over a single run is just that run's time, so MedianMs serves here as a
        // stopwatch.
        workTimes.push_back(MedianMs(1, work));
        floorTimes.push_back(MedianMs(1, floor));
    }
    return {Median(std::move(workTimes)), Median(std::move(floorTimes))};
}

void PrintFigure(const char* what, double ms) {
    std::printf("%-46s %9.1f ms\n", what, ms);
}

void PrintFloor(const char* what, double floorMs, double figureMs) {
    std::printf("  floor: %-38s %9.1f ms   ratio %.1fx\n", what, floorMs, figureMs / floorMs);
}

// ms is used twice: as the printed figure and as the numerator of the floor's ratio.
void Report(const char* what, double ms, const char* floorWhat, double floorMs) {
    PrintFigure(what, ms);
    PrintFloor(floorWhat, floorMs, ms);
}

// i must not be negative, as it becomes an index. The family name changes with each i, the second
// character every 7, and a third is added unless i is divisible by 3. So 9 gives 陈芳, and 10 gives
// 褚芳敏: family 10, given 10 / 7 = 1, given 10 / 3 = 3.
QString StudentName(int i) {
    static const QString family = QStringLiteral("赵钱孙李周吴郑王冯陈褚卫蒋沈韩杨");
    static const QString given = QStringLiteral("伟芳娜敏静丽强磊军洋勇艳杰娟涛明超秀霞平");
    QString name = family[i % family.size()];
    name += given[(i / 7) % given.size()];
    if (i % 3)
        name += given[(i / 3) % given.size()];
    return name;
}

std::vector<QStringList> GradeTable(int students) {
    std::vector<QStringList> rows{{QStringLiteral("序号"), QStringLiteral("姓名"),
                                   QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                   QStringLiteral("D"), QStringLiteral("今日")}};
    // The grades cycle with different periods, so columns do not repeat in step. For k = 5 the row
    // is 6, the name, 0, 5, 2, 1, B.
    for (int k = 0; k < students; ++k) {
        rows.push_back({QString::number(k + 1), StudentName(k), QString::number(k % 5),
                        QString::number(k % 7), QString::number(k % 3), QString::number(k % 2),
                        QStringLiteral("ABCD").mid(k % 4, 1)});
    }
    return rows;
}

// Cells are joined without quoting, so they must hold no comma, quote or line break; those of
// GradeTable hold none. A short write counts as a failure just as a failed open does.
void WriteReportCsv(const QString& path, const std::vector<QStringList>& rows) {
    QByteArray bytes = QStringLiteral("等级制成绩表单\n").toUtf8();
    for (const QStringList& row : rows)
        bytes += row.join(u',').toUtf8() + '\n';
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        Fail(QStringLiteral("cannot write %1").arg(path));
}

QString ClassListCell(int row, int column) {
    if (row == 1)
        return QStringList{QStringLiteral("序号"), QStringLiteral("姓名"),
                           QStringLiteral("性别")}[column - 1];
    // Row 2 is student 0, shown with number 1 and 女; odd indexes get 男. Columns run from 1 to 3.
    const int i = row - 2;
    return column == 1   ? QString::number(i + 1)
           : column == 2 ? StudentName(i)
                         : (i % 2 ? QStringLiteral("男") : QStringLiteral("女"));
}

void WriteClassListXlsx(const QString& path, int students) {
    QStringList strings;
    QHash<QString, int> index;
    // Returns the text's position in the shared strings, adding it on first use. A repeated text,
    // such as 男, is stored once and keeps its number, because strings only grows at the end.
    auto shared = [&](const QString& text) {
        if (!index.contains(text)) {
            index.insert(text, int(strings.size()));
            strings << text;
        }
        return QByteArray::number(index.value(text));
    };
    QByteArray sheet =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<worksheet "
        "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
    for (int row = 1; row <= students + 1; ++row) {
        sheet += "<row r=\"" + QByteArray::number(row) + "\">";
        for (int column = 1; column <= 3; ++column) {
            // One letter is enough for the column: column 3 in row 12 gives C12.
            const QByteArray ref = QByteArray(1, char('A' + column - 1)) + QByteArray::number(row);
            if (row > 1 && column == 1)
                sheet += "<c r=\"" + ref + "\"><v>" + QByteArray::number(row - 1) + "</v></c>";
            else
                sheet += "<c r=\"" + ref + "\" t=\"s\"><v>" + shared(ClassListCell(row, column)) +
                         "</v></c>";
        }
        sheet += "</row>";
    }
    sheet += "</sheetData></worksheet>";
    // Built only after the sheet is complete, because writing the cells is what fills strings. The
    // order must stay as it is: cells refer to entries by position. Texts go in without XML
    // escaping, so they must hold no markup characters.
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
    // ZIP_TRUNCATE drops the entries of an existing file, so the archive holds just the parts
    // above.
    zip_t* archive =
        zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        Fail(QStringLiteral("cannot create %1").arg(path));
    for (const auto& [name, bytes] : parts) {
        // The final 0 leaves the buffer with the caller: libzip neither copies nor frees it and
        // reads it in zip_close. parts must therefore outlive that call.
        zip_source_t* source = zip_source_buffer(archive, bytes.constData(), bytes.size(), 0);
        if (!source || zip_file_add(archive, name, source, ZIP_FL_ENC_UTF_8) < 0)
            Fail(QStringLiteral("cannot add %1").arg(QString::fromUtf8(name)));
    }
    // The data is compressed and written here, so a full disk shows up at this point and not when
    // the parts are added.
    if (zip_close(archive) != 0)
        Fail(QStringLiteral("cannot write %1").arg(path));
}

namespace {

QString Unzip() {
    // The path is searched for once and kept, so later timed calls do not pay for the search. It
    // is empty when the program is not found.
    static const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    return unzip;
}

}  // namespace

bool UnzipInstalled() {
    return !Unzip().isEmpty();
}

// Callers check UnzipInstalled first. The time includes starting the process and passing its
// output through a pipe. Running into waitForFinished's default time limit or getting no output is
// a failure.
void InflateSheetAndStrings(const QString& xlsx) {
    QProcess process;
    process.start(Unzip(), {QStringLiteral("-p"), xlsx, QStringLiteral("xl/worksheets/sheet1.xml"),
                            QStringLiteral("xl/sharedStrings.xml")});
    if (!process.waitForFinished() || process.readAllStandardOutput().isEmpty())
        Fail(QStringLiteral("unzip failed"));
}

}  // namespace Bench
