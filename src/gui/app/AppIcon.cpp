/*
 * Builds the icon from the embedded PNG anew on each call.
 */
#include "app/AppIcon.h"

#include "app/ResourcePng.h"

#include <QPixmap>

QIcon AppIcon() {
    return QIcon(QPixmap::fromImage(ReadResourcePng(QStringLiteral(":/app/icon128.png"))));
}
