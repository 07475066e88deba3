#pragma once

#include <QString>
#include <QStringList>

#include <map>

// Reads roster files with the sqlcipher command-line tool, the way another program would open
// them: the first line keys the database, and nothing of Kestova's code is involved.
namespace SqlcipherCli {

// For each file (relative to folder), the lines query prints from it, one row a line with "|"
// between the values; a line starting "error" when the tool failed. The first file is opened
// as the tool's main database, the others attached with the same key.
std::map<QString, QStringList> Query(const QString& folder, const QStringList& files,
                                     const QString& password, const QString& query);

// text as an SQL literal.
QString Literal(const QString& text);

}  // namespace SqlcipherCli
