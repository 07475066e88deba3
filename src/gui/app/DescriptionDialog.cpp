#include "app/DescriptionDialog.h"

#include "app/DialogUnits.h"
#include "app/Fonts.h"

#include <QLabel>

#include <algorithm>

namespace {

const QColor kTextColour(55, 55, 200);

void SetTextColour(QLabel* label) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kTextColour);
    label->setPalette(palette);
}

}  // namespace

DescriptionDialog::DescriptionDialog(QWidget* parent)
    : QDialog(parent),
      m_title(new QLabel(tr("说明"), this)),
      m_description(new QLabel(DescriptionText(), this)) {
    setWindowTitle(tr("关于"));
    setFont(Fonts::DialogFont());
    // The template has only a close box: no help button, nothing to resize.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    m_title->setGeometry(DialogUnits::ToPixels(50, 9, 87, 15));
    m_title->setAlignment(Qt::AlignCenter);
    m_description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_description->setTextFormat(Qt::PlainText);
    m_description->setWordWrap(true);
    // The template was laid out for 12-pixel lines; the Chinese faces here need taller ones, so
    // the text keeps its width and gets the height it needs, and the dialog grows with it.
    QRect place = DialogUnits::ToPixels(7, 28, 173, 55);
    place.setHeight(std::max(place.height(), m_description->heightForWidth(place.width())));
    m_description->setGeometry(place);
    setFixedSize(DialogUnits::ToPixelsX(187), place.bottom() + 1 + DialogUnits::ToPixelsY(7));
    OnInitDialog();
}

bool DescriptionDialog::OnInitDialog() {
    m_font = Fonts::PointFont(QStringLiteral("黑体"), 12);
    m_title->setFont(m_font);
    SetTextColour(m_title);
    SetTextColour(m_description);
    return true;
}

QString DescriptionDialog::DescriptionText() {
    const QString indent(28, QChar(u' '));
    const QString text = tr("    为网课总不知道叫哪个学生准备的小程序。\r\n"
                            "    CTRL+ALT+A调出随机抽取学生姓名的面板。\r\n"
                            "    在一个固定的时间后，会切换成打分版。\r\n"
                            "    程序会将打分存入数据库。\r\n\r\n") +
                         indent + tr("Kestova 小组") + QStringLiteral("\r\n") + indent +
                         tr("愿课堂常有回应");
    // A label breaks lines at "\n"; a "\r" would show as a box.
    return QString(text).remove(QChar(u'\r'));
}
