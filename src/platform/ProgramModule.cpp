#include "platform/ProgramModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace ProgramModule {

QStringList Folders() {
    const QDir program(QCoreApplication::applicationDirPath());
    return {QDir::cleanPath(program.filePath(QStringLiteral(KESTOVA_MODULE_FOLDER))),
            program.path()};
}

QFunctionPointer Resolve(const QStringList& folders, const QString& name, const char* entry,
                         QString* error) {
    const QString file = QStringLiteral("libkestova_%1.so").arg(name);
    QStringList failures;
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(file);
        if (!QFileInfo::exists(path))
            continue;
        QLibrary library(path);
        // Loaded first: a failed resolve of a library that did not load says only "Unknown
        // error".
        if (!library.load()) {
            failures << library.errorString();
            continue;
        }
        if (const QFunctionPointer function = library.resolve(entry))
            return function;
        // Qt says only "Unknown error" of a name the library lacks.
        failures << QStringLiteral("%1 has no entry point %2").arg(path, QLatin1String(entry));
    }
    if (failures.isEmpty())
        failures
            << QStringLiteral("%1 is in none of: %2").arg(file, folders.join(QStringLiteral(", ")));
    *error = failures.join(QLatin1Char('\n'));
    return nullptr;
}

}  // namespace ProgramModule
