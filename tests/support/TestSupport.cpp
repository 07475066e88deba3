/*
 * Helpers that change the working directory or environment for a scope, and read, write or make up
 * test data.
 */
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QStringList>

ScopedWorkDir::ScopedWorkDir() : m_previous(QDir::currentPath()) {
    QDir::setCurrent(m_dir.path());
}

// The body runs before the members are destroyed, so the process has left the temporary directory
// when it is deleted.
ScopedWorkDir::~ScopedWorkDir() {
    QDir::setCurrent(m_previous);
}

ScopedEnv::ScopedEnv(const char* name, std::optional<QByteArray> value) : m_name(name) {
    // Testing for set, not for empty, lets a variable that was set but empty come back as such.
    if (qEnvironmentVariableIsSet(name))
        m_previous = qgetenv(name);
    if (value)
        qputenv(name, *value);
    else
        qunsetenv(name);
}

ScopedEnv::~ScopedEnv() {
    if (m_previous)
        qputenv(m_name, *m_previous);
    else
        qunsetenv(m_name);
}

QString ReadTextFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

void WriteTextFile(const QString& path, const QString& text) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(text.toUtf8());
}

QStringList NumberedStudents(int count) {
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names << QStringLiteral("学生%1").arg(i);
    return names;
}
