/*
 * Runs one SQL query over several encrypted roster files in a single sqlcipher process and sorts
 * the printed rows by file. Query writes a script that keys the first file, attaches the others
 * one at a time, and prints a marker row ahead of each file's rows; those markers are what splits
 * the output again afterwards.
 */
#include "model/SqlcipherCli.h"

#include <QProcess>

namespace SqlcipherCli {

namespace {

// A query row that itself began with this text would be taken for the next file's heading.
const QString kMarker = QStringLiteral("--- file ");

}  // namespace

QString Literal(const QString& text) {
    // SQL doubles a quote inside a literal: O'Neil becomes 'O''Neil'.
    QString quoted = text;
    return QLatin1Char('\'') + quoted.replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

std::map<QString, QStringList> Query(const QString& folder, const QStringList& files,
                                     const QString& password, const QString& query) {
    std::map<QString, QStringList> lines;
    if (files.isEmpty())
        return lines;
    // The key has to come before any statement that reads the database, or sqlcipher cannot
    // decrypt it.
    QString script = QStringLiteral("PRAGMA key=%1;\n").arg(Literal(password));
    for (qsizetype i = 0; i < files.size(); ++i) {
        QString schema = QStringLiteral("main");
        if (i > 0) {
            schema = QStringLiteral("other");
            script += QStringLiteral("ATTACH %1 AS other KEY %2;\n")
                          .arg(Literal(files[i]), Literal(password));
        }
        script += QStringLiteral("SELECT %1;\n").arg(Literal(kMarker + files[i]));
        script += QString(query).replace(QStringLiteral("{db}"), schema) + u'\n';
        if (i > 0)
            script += QStringLiteral("DETACH other;\n");
    }
    QProcess tool;
    tool.setWorkingDirectory(folder);
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(QStringLiteral("sqlcipher"), {QStringLiteral("-batch"), files.first()});
    tool.write(script.toUtf8());
    tool.closeWriteChannel();
    if (!tool.waitForFinished(60000)) {
        tool.kill();
        tool.waitForFinished();
    }
    QStringList* current = nullptr;
    QStringList unplaced;
    for (const QString& line : QString::fromUtf8(tool.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(kMarker)) {
            // The entry is made here, so a file whose query prints nothing still gets an empty
            // list. Map entries stay put, so the pointer holds while others are added.
            current = &lines[line.mid(kMarker.size())];
            continue;
        }
        (current ? *current : unplaced) << line;
    }
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0 || !unplaced.isEmpty())
        lines[files.first()] << QStringLiteral("error: the tool exited with %1: %2")
                                    .arg(tool.exitCode())
                                    .arg(unplaced.join(u' '));
    return lines;
}

}  // namespace SqlcipherCli
