#pragma once

#include <QDialog>

class ConfigFile;
class NameSpeaker;
class QTabWidget;
class RollCallController;
class RosterStore;
class ImportPage;
class RosterEditorPage;
class GeneralPage;

// The settings window: tabs "导入名单", "编辑名单" and "常规设置", opening on the last. Its pages
// live as long as the window, so unsaved edits survive a change of tab; a page's "取消" or
// Escape closes the whole window.
class SettingsWindow : public QDialog {
    Q_OBJECT

public:
    // rollCall: the roll call whose panel and board the roster's replacements wait for.
    SettingsWindow(ConfigFile& config, RosterStore& store, NameSpeaker& speaker,
                   const RollCallController& rollCall, QWidget* parent = nullptr);

    QTabWidget* TabWidget() const { return m_tabWidget; }
    // Brings "导入名单" to the front, for a teacher who came to import a class list.
    void ShowImportPage();

private:
    void AddPage(QWidget* page, const QString& text);

    QTabWidget* m_tabWidget;
    ImportPage* m_importPage;
    RosterEditorPage* m_editorPage;
    GeneralPage* m_generalPage;
};
