#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

// Runs the scope in a fresh, empty working directory (Config.ini and student.mdb live in the
// working directory), and returns to the previous one afterwards.
class ScopedWorkDir {
public:
    ScopedWorkDir();
    ~ScopedWorkDir();
    ScopedWorkDir(const ScopedWorkDir&) = delete;
    ScopedWorkDir& operator=(const ScopedWorkDir&) = delete;

    QString Path() const { return m_dir.path(); }
    QString FilePath(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

// Sets (or, with no value, unsets) an environment variable for the scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<QByteArray> value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
    std::optional<QByteArray> m_previous;
};

// Reads a whole file as UTF-8 text ("" when it cannot be read).
QString ReadTextFile(const QString& path);
// Writes text as UTF-8, replacing the file.
void WriteTextFile(const QString& path, const QString& text);

// "学生1" … "学生<count>": a class whose 序号 N is 学生N.
QStringList NumberedStudents(int count);
