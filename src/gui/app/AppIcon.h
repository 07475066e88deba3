#pragma once

#include <QIcon>

// The program's icon (resource 128): a yellow folder with an orange pen.
QIcon AppIcon();
