/*
 * Builds the three settings pages, puts them in a tab widget and closes the dialog when a page
 * asks for it. The pages start without a parent; adding them as tabs puts them under the window,
 * which then destroys them.
 */
#include "settings/SettingsWindow.h"

#include "app/DialogUnits.h"
#include "app/Fonts.h"
#include "settings/GeneralPage.h"
#include "settings/ImportPage.h"
#include "settings/RosterEditorPage.h"

#include <QTabWidget>

namespace {
// These indexes must follow the order of the AddPage calls in the constructor; reordering the tabs
// without them would open the wrong page.
constexpr int kImportTab = 0;
constexpr int kGeneralTab = 2;
}  // namespace

// The pages are built before they join the window, in tab order, each reading the settings and
// the roster afresh.
SettingsWindow::SettingsWindow(ConfigFile& config, RosterStore& store, NameSpeaker& speaker,
                               const RollCallController& rollCall, QWidget* parent)
    : QDialog(parent),
      m_tabWidget(nullptr),
      m_importPage(new ImportPage(store, rollCall)),
      m_editorPage(new RosterEditorPage(config, store, rollCall)),
      m_generalPage(new GeneralPage(config, speaker)) {
    setWindowTitle(tr("设置"));
    setFont(Fonts::DialogFont());
    setFixedSize(DialogUnits::ToPixels(281, 190));

    m_tabWidget = new QTabWidget(this);
    m_tabWidget->setGeometry(DialogUnits::ToPixels(7, 2, 267, 181));
    AddPage(m_importPage, tr("导入名单"));
    AddPage(m_editorPage, tr("编辑名单"));
    AddPage(m_generalPage, tr("常规设置"));
    m_tabWidget->setCurrentIndex(kGeneralTab);
}

void SettingsWindow::ShowImportPage() {
    m_tabWidget->setCurrentIndex(kImportTab);
}

void SettingsWindow::AddPage(QWidget* page, const QString& text) {
    m_tabWidget->addTab(page, text);
    // A page that is not a SettingsPage would still get its tab, but could not close the window.
    if (auto* settingPage = qobject_cast<SettingsPage*>(page))
        connect(settingPage, &SettingsPage::CloseRequested, this, &QDialog::reject);
}
