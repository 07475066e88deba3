#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QLineEdit;

// Asks for a class's name. 确定 hands the name (trimmed) to the command it is for, which either
// carries it out or says why not; a refusal is shown in the dialog, with the name as typed, so
// that the teacher can correct it.
class ClassNameDialog : public QDialog {
    Q_OBJECT

public:
    // The command: the reason, for the teacher, when the name was refused; empty ends the dialog
    // (carried out, or failed in a way that no other name mends and that the command has shown).
    using Command = std::function<QString(const QString& name)>;

    ClassNameDialog(const QString& title, const QString& initial, Command command,
                    QWidget* parent = nullptr);

    QString Name() const;
    // The reason shown for the last refusal; empty when there was none.
    QString Refusal() const;

    void accept() override;

private:
    Command m_command;
    QLineEdit* m_name;
    QLabel* m_refusal;
};
