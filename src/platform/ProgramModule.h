#pragma once

#include <QFunctionPointer>
#include <QString>
#include <QStringList>

#include <memory>

// A part of the program kept in a library of its own, libkestova_<name>.so, and loaded the first
// time it is needed: a start then pays neither the memory nor the time of libraries (Qt Charts,
// GIO) that a lesson may never use. Loaded once and never unloaded.
namespace ProgramModule {

// Where the modules are looked for: the installed folder (lib/kestova beside the program's bin)
// and, in a build tree, the program's own folder. Never the working directory.
QStringList Folders();

// The module's entry point of that name, looked for in folders in turn; nullptr with error set
// to what the loader said when no folder holds a module that has it.
QFunctionPointer Resolve(const QStringList& folders, const QString& name, const char* entry,
                         QString* error);

// What the module's entry point makes: entry is its extern "C" function that takes nothing and
// returns a new T. Empty, with error set, when the module cannot be loaded or lacks the entry.
template <typename T>
std::unique_ptr<T> Make(const QString& name, const char* entry, QString* error) {
    using Entry = T* (*)();
    const auto make = reinterpret_cast<Entry>(Resolve(Folders(), name, entry, error));
    return std::unique_ptr<T>(make ? make() : nullptr);
}

}  // namespace ProgramModule
