/*
 * Finds the data folder from the environment and makes it the working directory, so that relative
 * file names resolve there.
 */
#include "platform/DataHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace DataHome {

QString Path() {
    // Relative values are invalid by the base-directory rules and are ignored.
    const QString configured = qEnvironmentVariable("XDG_DATA_HOME");
    const QString base = !configured.isEmpty() && QDir::isAbsolutePath(configured)
                             ? configured
                             : QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(base + QStringLiteral("/kestova"));
}

bool Enter(QString* error) {
    const QString path = Path();
    const QFileInfo folder(path);
    if (!folder.exists()) {
        // Only the last folder gets these permissions: mkpath makes missing parents with the
        // default ones, and a folder that already exists keeps its own.
        const QFileDevice::Permissions ownerOnly =
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
        if (!QDir().mkpath(folder.path()) || !QDir().mkdir(path, ownerOnly)) {
            *error = QCoreApplication::translate("DataHome", "无法创建数据文件夹 %1。").arg(path);
            return false;
        }
    }
    // A plain file at this path counts as existing above, so this is the step that fails then.
    if (!QDir::setCurrent(path)) {
        *error = QCoreApplication::translate("DataHome", "无法进入数据文件夹 %1。").arg(path);
        return false;
    }
    return true;
}

}  // namespace DataHome
