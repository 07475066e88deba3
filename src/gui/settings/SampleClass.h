#pragma once

class RosterStore;

// The sample class that ships inside the program (docs/sample-class.xlsx as a resource): forty
// made-up students, so that a first roll call can happen before any class list is at hand.
namespace SampleClass {

// The workbook, as the importer reads it.
inline constexpr char kWorkbook[] = ":/settings/sample-class.xlsx";

// Imports its 姓名 column into the roster the way the import page does, backup included; what
// goes wrong is told to the teacher. True when the roster holds the forty students.
bool Load(RosterStore& store);

}  // namespace SampleClass
