#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

// What the benchmarks share: timing, printing a figure beside its floor, and the class lists and
// grade tables they work on.
namespace Bench {

// Prints the benchmark's name and what went wrong on stderr and ends with exit code 1.
[[noreturn]] void Fail(const QString& what);

// A widget program without a display: the offscreen platform (unless one is chosen) and a private
// runtime folder. Call before the application object is made.
void UseOffscreenPlatform(const QString& runtimeDir);

double Median(std::vector<double> values);
// The median wall time of one run of work over runs runs, in milliseconds.
double MedianMs(int runs, const std::function<void()>& work);
// The median wall times of work and of floor in milliseconds, their runs taken in turn, so that a
// change in the machine's load hits both alike.
std::pair<double, double> AlternateMedianMs(int runs, const std::function<void()>& work,
                                            const std::function<void()>& floor);

// "what   12.3 ms"
void PrintFigure(const char* what, double ms);
// "  floor: what   1.2 ms   ratio 10.3x", the ratio of figureMs to floorMs.
void PrintFloor(const char* what, double floorMs, double figureMs);
// A figure and its floor.
void Report(const char* what, double ms, const char* floorWhat, double floorMs);

// A name of two or three characters; neighbouring students have different ones.
QString StudentName(int i);
// The grade table of students students with scores, as the report shows it: the header
// (序号, 姓名, A, B, C, D, 今日), then a row a student.
std::vector<QStringList> GradeTable(int students);
// The rows under the report's title as CSV: the floor of writing a report.
void WriteReportCsv(const QString& path, const std::vector<QStringList>& rows);

// A cell of a class list: row 1 holds 序号, 姓名, 性别, row r > 1 student r - 1.
QString ClassListCell(int row, int column);
// The class list of students students as a spreadsheet program writes it as .xlsx: the numbers
// as numbers, the texts in the shared strings.
void WriteClassListXlsx(const QString& path, int students);
// Whether unzip is installed, for the floor of reading an .xlsx class list.
bool UnzipInstalled();
// `unzip -p` of the parts the .xlsx reader must inflate.
void InflateSheetAndStrings(const QString& xlsx);

}  // namespace Bench
