#pragma once

#include "app/ClassNameDialog.h"

#include <QObject>
#include <QString>

class ConfigFile;
class RollCallController;
class RosterStore;

// The classes of the working folder as the teacher works with them: which one is open, and the
// commands of the submenu 班级 (new, rename, delete, switch). None of them replaces the roster
// while a roll call scores into it.
class ClassCommands : public QObject {
    Q_OBJECT

public:
    ClassCommands(ConfigFile& config, RosterStore& store, RollCallController& rollCall,
                  QObject* parent = nullptr);

    // The class whose roster is open.
    QString Current() const { return m_class; }
    // title, naming the class unless it is the default one.
    QString WindowTitle(const QString& title) const;

    // Opens startClass's roster, or the class Config.ini names when startClass is empty
    // (creating student.mdb when missing), and clears the today marks of every class. When that
    // fails the teacher is told once, and the roster stays closed.
    void OpenAtStart(const QString& startClass);
    // Opens the class's roster and remembers the class in Config.ini. An unknown class, or a
    // roll call on screen, is refused with a message.
    void Switch(const QString& name);
    // Asks for a new class's name, creates the class and switches to it.
    void CreateClass();
    // Asks for the current class's new name and renames its folder and roster.
    void RenameCurrent();
    // After asking, moves the current class to the backups and opens the default class.
    void DeleteCurrent();

Q_SIGNALS:
    // The windows that show the roster must close: the roster is about to change or close.
    void RosterWindowsMustClose();
    // The class open, or still open after a refused switch: where the teacher sees the class
    // (tool tips, the menu's check) must show it.
    void CurrentClassChanged();

private:
    void ResetOtherClasses();
    void OpenRoster(bool startUp = false);
    // Runs the class name dialog for command until the command ends it or the teacher cancels.
    void AskClassName(const QString& title, const QString& initial,
                      ClassNameDialog::Command command);

    ConfigFile& m_config;
    RosterStore& m_store;
    RollCallController& m_rollCall;
    QString m_class;
};
