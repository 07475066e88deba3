/*
 * Keeps a name question open until the command accepts the name or the teacher cancels. Pressing
 * OK runs the command while the dialog is still up, and an empty answer closes it. Other text is
 * shown in a label under the field, and the name stays there for another try.
 */
#include "app/ClassNameDialog.h"

#include "app/Fonts.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <utility>

namespace {
constexpr int kMinimumWidth = 300;
}

ClassNameDialog::ClassNameDialog(const QString& title, const QString& initial, Command command,
                                 QWidget* parent)
    : QDialog(parent),
      m_command(std::move(command)),
      m_name(new QLineEdit(initial, this)),
      m_refusal(new QLabel(this)) {
    setWindowTitle(title);
    setFont(Fonts::DialogFont());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("班级名称（最多 20 个字）："), this));
    layout->addWidget(m_name);
    m_refusal->setObjectName(QStringLiteral("refusal"));
    m_refusal->setWordWrap(true);
    m_refusal->setStyleSheet(QStringLiteral("color: rgb(200, 55, 55);"));
    // Hidden, the label takes no room in the layout, and its being hidden is also how Refusal()
    // knows there is no reason to give.
    m_refusal->hide();
    layout->addWidget(m_refusal);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &ClassNameDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    m_name->selectAll();
    // Room for a reason of a few words a line.
    setMinimumWidth(kMinimumWidth);
}

QString ClassNameDialog::Name() const {
    return m_name->text().trimmed();
}

QString ClassNameDialog::Refusal() const {
    // Asks about visibility relative to the dialog, so a reason still counts when the dialog
    // itself is not on screen; isVisible() would then be false.
    return m_refusal->isVisibleTo(this) ? m_refusal->text() : QString();
}

void ClassNameDialog::accept() {
    // The reason was for the name before.
    m_refusal->hide();
    const QString refusal = m_command(Name());
    if (refusal.isEmpty()) {
        QDialog::accept();
        return;
    }
    m_refusal->setText(refusal);
    m_refusal->show();
    // A wrapped reason is as tall as its lines at the dialog's width.
    resize(width(), sizeHint().height());
    m_name->setFocus();
    m_name->selectAll();
}
