// The teacher's two workbook commands through the program's own code, database included, each
// against a floor measured in the same run:
// - "导出到EXCEL" of a 1,000-student grade table (the main window's command: read the table,
//   build the framed report, save it as .xls), against writing the same texts as CSV;
// - "导入" of a 10,000-name class list from .xlsx on the import tab (open the workbook, list its
//   sheets, read the sheet into the preview, then replace both score tables in one transaction),
//   against `unzip -p` of the parts the reader must inflate and against reading the file's bytes.

#include "app/Globals.h"
#include "app/KestovaDlg.h"
#include "app/UserMessage.h"
#include "db/DbConnection.h"
#include "db/DbRecordset.h"
#include "db/RosterBootstrap.h"
#include "db/RosterSchema.h"
#include "settings/TabInclude.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

namespace {

constexpr int kReportStudents = 1000;
constexpr int kImportNames = 10000;
constexpr int kRuns = 5;

void Fail(const QString& what) {
    std::fprintf(stderr, "bench_export: %s\n", qPrintable(what));
    std::exit(1);
}

// Keeps the messages instead of showing boxes; the last one tells whether a command worked.
class LastMessage : public MessageSink {
public:
    void Show(const QString&, const QString& text, MessageIcon) override { m_text = text; }
    QString Take() { return std::exchange(m_text, QString()); }

private:
    QString m_text;
};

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

void Report(const char* what, double ms, const char* floorWhat, double floorMs) {
    std::printf("%-46s %9.1f ms\n", what, ms);
    std::printf("  floor: %-38s %9.1f ms   ratio %.1fx\n", floorWhat, floorMs, ms / floorMs);
}

QString StudentName(int i) {
    static const QString family = QStringLiteral("赵钱孙李周吴郑王冯陈褚卫蒋沈韩杨");
    static const QString given = QStringLiteral("伟芳娜敏静丽强磊军洋勇艳杰娟涛明超秀霞平");
    QString name = family[i % family.size()];
    name += given[(i / 7) % given.size()];
    if (i % 3)
        name += given[(i / 3) % given.size()];
    return name;
}

void Exec(const QByteArray& sql) {
    char* error = nullptr;
    if (sqlite3_exec(SharedConnection().GetConnection(), sql.constData(), nullptr, nullptr,
                     &error) != SQLITE_OK)
        Fail(QString::fromUtf8(error ? error : "sqlite3_exec failed"));
}

// The grade table of kReportStudents students with scores; returns the rows as the report holds
// them (header first), for the CSV floor.
std::vector<QStringList> FillGradeTable() {
    std::vector<QStringList> rows{{QStringLiteral("序号"), QStringLiteral("姓名"),
                                   QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                   QStringLiteral("D"), QStringLiteral("今日")}};
    QByteArray sql = "BEGIN;DELETE FROM _name_abc;";
    for (int k = 0; k < kReportStudents; ++k) {
        const QStringList row{QString::number(k + 1),
                              StudentName(k),
                              QString::number(k % 5),
                              QString::number(k % 7),
                              QString::number(k % 3),
                              QString::number(k % 2),
                              QStringLiteral("ABCD").mid(k % 4, 1)};
        sql += QStringLiteral("INSERT INTO _name_abc VALUES(%1,'%2',%3,%4,%5,%6,'%7');")
                   .arg(row[0], row[1], row[2], row[3], row[4], row[5], row[6])
                   .toUtf8();
        rows.push_back(row);
    }
    Exec(sql + "COMMIT;");
    return rows;
}

void WriteCsv(const std::vector<QStringList>& rows, const QString& path) {
    QByteArray bytes = QStringLiteral("等级制成绩表单\n").toUtf8();
    for (const QStringList& row : rows)
        bytes += row.join(u',').toUtf8() + '\n';
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        Fail(QStringLiteral("cannot write %1").arg(path));
}

// A class list as a spreadsheet program writes it: number, name and gender of each student, the
// texts in the shared strings.
void WriteClassList(const QString& path) {
    QStringList strings;
    QHash<QString, int> index;
    auto shared = [&](const QString& text) {
        if (!index.contains(text)) {
            index.insert(text, int(strings.size()));
            strings << text;
        }
        return QByteArray::number(index.value(text));
    };
    QByteArray sheet =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<worksheet "
        "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>" +
        shared(QStringLiteral("序号")) + "</v></c><c r=\"B1\" t=\"s\"><v>" +
        shared(QStringLiteral("姓名")) + "</v></c><c r=\"C1\" t=\"s\"><v>" +
        shared(QStringLiteral("性别")) + "</v></c></row>";
    for (int i = 0; i < kImportNames; ++i) {
        const QByteArray row = QByteArray::number(i + 2);
        sheet += "<row r=\"" + row + "\"><c r=\"A" + row + "\"><v>" + QByteArray::number(i + 1) +
                 "</v></c><c r=\"B" + row + "\" t=\"s\"><v>" + shared(StudentName(i)) +
                 "</v></c><c r=\"C" + row + "\" t=\"s\"><v>" +
                 shared(i % 2 ? QStringLiteral("男") : QStringLiteral("女")) + "</v></c></row>";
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

int RowCount(const QString& table) {
    CDbRecordset& recordset = SharedRecordset();
    recordset.Open(Roster::SelectAll(table), SharedConnection(), adOpenStatic, adLockOptimistic,
                   adCmdText);
    const int count = recordset.GetRecordCount();
    recordset.Close();
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir runtimeDir;
    qputenv("XDG_RUNTIME_DIR", runtimeDir.path().toLocal8Bit());
    QApplication app(argc, argv);
    LastMessage messages;
    const ScopedMessageSink sink(&messages);

    // student.mdb lives in the working directory.
    QTemporaryDir workDir;
    QDir::setCurrent(workDir.path());
    QString reason;
    g_bRosterAvailable = Roster::Bootstrap(SharedConnection(), SharedRecordset(),
                                           QString::fromUtf8(Roster::kDefaultPassword), &reason);
    if (!g_bRosterAvailable)
        Fail(reason);

    std::printf("bench_export: median of %d runs\n", kRuns);

    // Export.
    const std::vector<QStringList> rows = FillGradeTable();
    QTemporaryDir programFolder;
    CKestovaDlg window;
    int second = 0;
    window.SetReportClock(
        [&] { return QDateTime(QDate(2024, 1, 1), QTime(8, 0, 0)).addSecs(second++); });
    window.SetProgramFolder(programFolder.path());
    window.InitReport();
    g_nScoring = 2;
    const double exportMs = MedianMs([&] {
        window.OnExportExcel();
        if (!messages.Take().startsWith(QStringLiteral("导出完成！")))
            Fail(QStringLiteral("the export failed"));
    });
    const QString csv = workDir.filePath(QStringLiteral("report.csv"));
    const double csvMs = MedianMs([&] { WriteCsv(rows, csv); });
    Report("export 1,000-student grade table (.xls)", exportMs, "same texts as CSV", csvMs);
    const QStringList reports = QDir(programFolder.path()).entryList(QDir::Files);
    if (reports.size() != kRuns)
        Fail(QStringLiteral("expected %1 reports").arg(kRuns));
    std::printf("  file sizes: .xls %lld bytes, CSV %lld bytes\n",
                QFile(programFolder.filePath(reports.first())).size(), QFile(csv).size());

    // Import.
    const QString classList = workDir.filePath(QStringLiteral("class.xlsx"));
    WriteClassList(classList);
    CTabInclude::s_chooseWorkbook = [&](QWidget*) { return classList; };
    double readMs = 0;
    const double importMs = MedianMs([&] {
        CTabInclude page;
        QElapsedTimer reading;
        reading.start();
        page.OnChooseWorkbook();
        page.OnChooseSheet(0);
        readMs += reading.nsecsElapsed() / 1e6;
        page.findChild<QComboBox*>(QStringLiteral("fieldList"))->setCurrentIndex(1);
        for (QPushButton* button : page.findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("导入"))
                button->click();
        }
        if (messages.Take() != QStringLiteral("导入完成！"))
            Fail(QStringLiteral("the import failed"));
    });
    if (RowCount(QString::fromUtf8(Roster::kTenTable)) != kImportNames ||
        RowCount(QString::fromUtf8(Roster::kGradeTable)) != kImportNames)
        Fail(QStringLiteral("the import did not write every name"));
    const double rawMs = MedianMs([&] {
        QFile file(classList);
        if (!file.open(QIODevice::ReadOnly) || file.readAll().isEmpty())
            Fail(QStringLiteral("cannot read %1").arg(classList));
    });
    std::printf("%-46s %9.1f ms\n", "import 10,000-name class list (.xlsx)", importMs);
    std::printf("  of which opening and previewing the sheet  %9.1f ms (mean)\n", readMs / kRuns);
    const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    if (unzip.isEmpty()) {
        std::printf("  floor: unzip is not installed, no unzip floor measured\n");
    } else {
        const double inflateMs = MedianMs([&] {
            QProcess process;
            process.start(
                unzip, {QStringLiteral("-p"), classList, QStringLiteral("xl/worksheets/sheet1.xml"),
                        QStringLiteral("xl/sharedStrings.xml")});
            if (!process.waitForFinished() || process.readAllStandardOutput().isEmpty())
                Fail(QStringLiteral("unzip failed"));
        });
        std::printf("  floor: %-38s %9.1f ms   ratio %.1fx\n", "unzip -p sheet and strings",
                    inflateMs, importMs / inflateMs);
    }
    std::printf("  floor: %-38s %9.1f ms   ratio %.1fx\n", "read the file's bytes", rawMs,
                importMs / rawMs);
    std::printf("  file size: .xlsx %lld bytes\n", QFile(classList).size());

    CTabInclude::s_chooseWorkbook = &CTabInclude::AskForWorkbook;
    SharedConnection().Close();
    return 0;
}
