#include "app/AppIcon.h"

QIcon AppIcon() {
    return QIcon(QStringLiteral(":/app/icon128.png"));
}
