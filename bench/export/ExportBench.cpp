// The teacher's two workbook commands through the program's own code, database included, each
// against a floor measured in the same run:
// - "导出到EXCEL" of a 1,000-student grade table (the controller's command: read the table,
//   build the framed report, save it as .xls), against writing the same texts as CSV;
// - "导入" of a 10,000-name class list from .xlsx on the import tab (open the workbook, list its
//   sheets, read the sheet into the preview, then replace both score tables in one transaction),
//   against `unzip -p` of the parts the reader must inflate and against reading the file's bytes.

#include "BenchSupport.h"
#include "app/AppController.h"
#include "app/UserMessage.h"
#include "export/ScoreReport.h"
#include "roster/RosterSchema.h"
#include "settings/ImportPage.h"
#include "sqlite/SqliteConnection.h"
#include "sqlite/SqliteError.h"
#include "sqlite/SqliteStatement.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>
#include <utility>
#include <vector>

namespace {

constexpr int kReportStudents = 1000;
constexpr int kImportNames = 10000;
constexpr int kRuns = 5;

// Keeps the messages instead of showing boxes; the last one tells whether a command worked.
// Every question is answered with its first button: 确定 after an export, 导入 before an import
// over the scored roster.
class LastMessage : public MessageSink {
public:
    void Show(const QString&, const QString& text, MessageIcon, const QString&) override {
        m_text = text;
    }
    int Ask(const QString&, const QString& text, MessageIcon, const QStringList&, int,
            int) override {
        m_text = text;
        return 0;
    }
    QString Take() { return std::exchange(m_text, QString()); }

private:
    QString m_text;
};

void Exec(SqliteConnection& connection, const QByteArray& sql) {
    try {
        connection.Execute(QString::fromUtf8(sql));
    } catch (const SqliteError& error) {
        Bench::Fail(error.Message());
    }
}

// The grade table of kReportStudents students with scores; returns the rows as the report holds
// them (header first), for the CSV floor.
std::vector<QStringList> FillGradeTable(SqliteConnection& connection) {
    const std::vector<QStringList> rows = Bench::GradeTable(kReportStudents);
    QByteArray sql = "BEGIN;DELETE FROM _name_abc;";
    for (size_t k = 1; k < rows.size(); ++k) {
        const QStringList& row = rows[k];
        sql += QStringLiteral("INSERT INTO _name_abc VALUES(%1,'%2',%3,%4,%5,%6,'%7');")
                   .arg(row[0], row[1], row[2], row[3], row[4], row[5], row[6])
                   .toUtf8();
    }
    Exec(connection, sql + "COMMIT;");
    return rows;
}

int RowCount(SqliteConnection& connection, const QString& table) {
    SqliteStatement& count =
        connection.Prepared(QStringLiteral("select count(*) from %1").arg(table));
    count.Step();
    const int rows = int(count.Integer(0));
    count.Reset();
    return rows;
}

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir runtimeDir;
    Bench::UseOffscreenPlatform(runtimeDir.path());
    QApplication app(argc, argv);
    LastMessage messages;
    const ScopedMessageSink sink(&messages);

    // student.mdb lives in the working directory.
    QTemporaryDir workDir;
    QDir::setCurrent(workDir.path());
    AppController controller;
    if (const RosterStatus failure = controller.Store().Open(QStringLiteral("ptkz")))
        Bench::Fail(failure->detail);
    SqliteConnection& connection = controller.Store().Connection();

    std::printf("bench_export: median of %d runs\n", kRuns);

    // Export.
    const std::vector<QStringList> rows = FillGradeTable(connection);
    QTemporaryDir programFolder;
    int second = 0;
    controller.SetReportClock(
        [&] { return QDateTime(QDate(2024, 1, 1), QTime(8, 0, 0)).addSecs(second++); });
    controller.SetProgramFolder(programFolder.path());
    ScoreReport::PrepareAhead(controller.ReportBook());
    controller.Config().SetScoring(ScoringMode::Grade);
    const double exportMs = Bench::MedianMs(kRuns, [&] {
        controller.ExportScores();
        if (!messages.Take().startsWith(QStringLiteral("导出完成！")))
            Bench::Fail(QStringLiteral("the export failed"));
    });
    const QString csv = workDir.filePath(QStringLiteral("report.csv"));
    const double csvMs = Bench::MedianMs(kRuns, [&] { Bench::WriteReportCsv(csv, rows); });
    Bench::Report("export 1,000-student grade table (.xls)", exportMs, "same texts as CSV", csvMs);
    const QStringList reports = QDir(programFolder.path()).entryList(QDir::Files);
    if (reports.size() != kRuns)
        Bench::Fail(QStringLiteral("expected %1 reports").arg(kRuns));
    std::printf("  file sizes: .xls %lld bytes, CSV %lld bytes\n",
                QFile(programFolder.filePath(reports.first())).size(), QFile(csv).size());

    // Import.
    const QString classList = workDir.filePath(QStringLiteral("class.xlsx"));
    Bench::WriteClassListXlsx(classList, kImportNames);
    ImportPage::s_chooseWorkbook = [&](QWidget*) { return classList; };
    double readMs = 0;
    const double importMs = Bench::MedianMs(kRuns, [&] {
        ImportPage page(controller.Store(), controller.RollCall());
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
            Bench::Fail(QStringLiteral("the import failed"));
    });
    if (RowCount(connection, QString::fromUtf8(Roster::kTenTable)) != kImportNames ||
        RowCount(connection, QString::fromUtf8(Roster::kGradeTable)) != kImportNames)
        Bench::Fail(QStringLiteral("the import did not write every name"));
    const double rawMs = Bench::MedianMs(kRuns, [&] {
        QFile file(classList);
        if (!file.open(QIODevice::ReadOnly) || file.readAll().isEmpty())
            Bench::Fail(QStringLiteral("cannot read %1").arg(classList));
    });
    Bench::PrintFigure("import 10,000-name class list (.xlsx)", importMs);
    std::printf("  of which opening and previewing the sheet  %9.1f ms (mean)\n", readMs / kRuns);
    if (Bench::UnzipInstalled()) {
        const double inflateMs =
            Bench::MedianMs(kRuns, [&] { Bench::InflateSheetAndStrings(classList); });
        Bench::PrintFloor("unzip -p sheet and strings", inflateMs, importMs);
    } else {
        std::printf("  floor: unzip is not installed, no unzip floor measured\n");
    }
    Bench::PrintFloor("read the file's bytes", rawMs, importMs);
    std::printf("  file size: .xlsx %lld bytes\n", QFile(classList).size());

    ImportPage::s_chooseWorkbook = &ImportPage::AskForWorkbook;
    controller.Store().Close();
    return 0;
}
