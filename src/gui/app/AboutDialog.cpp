/*
 * Lays out the about box at fixed places given in dialog units, in a window that cannot be
 * resized; the widgets are children of the dialog, which deletes them, and the button closes it
 * through accept.
 */
#include "app/AboutDialog.h"

#include "app/AppIcon.h"
#include "app/AppVersion.h"
#include "app/DialogUnits.h"
#include "app/Fonts.h"

#include <QLabel>
#include <QPushButton>

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("关于 Kestova"));
    setFont(Fonts::PointFont(QStringLiteral("宋体"), 9));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setFixedSize(DialogUnits::ToPixels(235, 55));

    auto* icon = new QLabel(this);
    // Edges are rounded before the size is taken: x runs from 17 to 47 and y from 26 to 56, so the
    // icon gets 30 by 30 pixels.
    const QRect iconPlace = DialogUnits::ToPixels(11, 17, 20, 20);
    icon->setGeometry(iconPlace);
    icon->setPixmap(AppIcon().pixmap(iconPlace.size().boundedTo(QSize(32, 32))));

    auto* name = new QLabel(tr("Kestova %1 版").arg(AppVersion::Short()), this);
    name->setTextFormat(Qt::PlainText);
    name->setGeometry(DialogUnits::ToPixels(40, 10, 119, 8));
    auto* note = new QLabel(tr("随机点名与课堂打分的小工具"), this);
    note->setTextFormat(Qt::PlainText);
    note->setGeometry(DialogUnits::ToPixels(40, 25, 119, 8));

    auto* ok = new QPushButton(tr("确定"), this);
    ok->setGeometry(DialogUnits::ToPixels(178, 7, 50, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}
