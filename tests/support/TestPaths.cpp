/*
 * Turns compile-time macros into paths; nothing here checks that a path exists or creates the
 * output folder.
 */
#include "TestPaths.h"

namespace TestPaths {

QString Source() {
    return QStringLiteral(KESTOVA_SOURCE_DIR);
}

QString Data() {
    return Source() + QStringLiteral("/tests/data");
}

QString Output() {
    return QStringLiteral(KESTOVA_BINARY_DIR "/test-output");
}

QString Program() {
    return QStringLiteral(KESTOVA_PROGRAM);
}

}  // namespace TestPaths
