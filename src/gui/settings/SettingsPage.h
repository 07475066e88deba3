#pragma once

#include "app/DialogUnits.h"

#include <QWidget>

#include <algorithm>

struct RosterError;
class QPushButton;

// A page of the settings window. Enter runs the page's action and leaves the window open;
// Escape runs the page's Cancel handler, which closes the whole settings window.
class SettingsPage : public QWidget {
    Q_OBJECT

public:
    explicit SettingsPage(QWidget* parent = nullptr);

Q_SIGNALS:
    // Asks the settings window to close.
    void CloseRequested();

protected:
    // The page's default action ("导入", "保存" or "确定").
    virtual void OnOK() = 0;
    virtual void OnCancel();

    // widget, a child of the page, placed at a rectangle given in dialog units.
    template <typename Widget>
    static Widget* Place(Widget* widget, int x, int y, int width, int height) {
        widget->setGeometry(DialogUnits::ToPixels(x, y, width, height));
        return widget;
    }
    // Widens a widget placed with free room on its right to show its whole text: the pages were
    // laid out for the Chinese texts, and an English one can be longer. A text that fits keeps
    // the place it was given.
    static void WidenToText(QWidget* widget) {
        widget->resize(std::max(widget->width(), widget->sizeHint().width()), widget->height());
    }
    // A push button of the page at a place given in dialog units.
    QPushButton* AddButton(const QString& text, int x, int y, int width, int height);
    // The default button runs OnOK, the cancel button OnCancel.
    void SetDefaultButton(QPushButton* button);
    void SetCancelButton(QPushButton* button);

    // Tells the teacher that writing the roster failed ("<failed>：<error>") and what became of
    // the tables: the text unchanged when the transaction was undone, otherwise where the last
    // backup is (the engine's reason goes to the details and standard error).
    static void ShowWriteFailure(const QString& failed, const RosterError& error,
                                 const QString& unchanged);

    void keyPressEvent(QKeyEvent* event) override;
};
