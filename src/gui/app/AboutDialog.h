#pragma once

#include <QDialog>

// The about box (template 100): the program's icon, name and version, and "确定".
class AboutDialog : public QDialog {
    Q_OBJECT

public:
    explicit AboutDialog(QWidget* parent = nullptr);
};
