/*
 * Derives both texts from one build-time macro, so they cannot disagree: "1.0.0" is shortened to
 * "1.0".
 */
#include "app/AppVersion.h"

#include <QVersionNumber>

namespace AppVersion {

QString Full() {
    return QStringLiteral(KESTOVA_VERSION);
}

QString Short() {
    const QVersionNumber version = QVersionNumber::fromString(Full());
    return QStringLiteral("%1.%2").arg(version.majorVersion()).arg(version.minorVersion());
}

}  // namespace AppVersion
