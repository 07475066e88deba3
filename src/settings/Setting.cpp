/*
 * Builds the settings window from three tabbed pages and opens it on the general one. A page that
 * emits CloseRequested closes the whole window through reject().
 */
#include "settings/Setting.h"

#include "app/DialogUnits.h"
#include "app/WinFonts.h"
#include "settings/TabInclude.h"
#include "settings/TabModify.h"
#include "settings/TabNomarl.h"

#include <QTabWidget>

namespace {
// Tabs count from 0 in the order of the AddPage() calls, so this changes with them.
constexpr int kGeneralTab = 2;
}

// The pages are built before they join the window, in tab order, each reading the settings and
// the roster afresh.
CSetting::CSetting(QWidget* parent)
    : QDialog(parent),
      m_tabWidget(nullptr),
      m_tabInclude(new CTabInclude),
      m_tabModify(new CTabModify),
      m_tabNomarl(new CTabNomarl) {
    setWindowTitle(QStringLiteral("设置"));
    setFont(WinFonts::DialogFont());
    setFixedSize(DialogUnits::ToPixels(281, 190));

    m_tabWidget = new QTabWidget(this);
    m_tabWidget->setGeometry(DialogUnits::ToPixels(7, 2, 267, 181));
    AddPage(m_tabInclude, QStringLiteral("导入名单"));
    AddPage(m_tabModify, QStringLiteral("编辑名单"));
    AddPage(m_tabNomarl, QStringLiteral("常规设置"));
    m_tabWidget->setCurrentIndex(kGeneralTab);
}

// addTab() makes the tab widget the owner of the page, which was created without a parent. A page
// that is not a CSettingPage is added without the connection.
void CSetting::AddPage(QWidget* page, const QString& text) {
    m_tabWidget->addTab(page, text);
    if (auto* settingPage = qobject_cast<CSettingPage*>(page))
        connect(settingPage, &CSettingPage::CloseRequested, this, &QDialog::reject);
}
