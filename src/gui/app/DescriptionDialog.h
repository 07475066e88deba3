#pragma once

#include <QDialog>
#include <QFont>

class QLabel;

// The description dialog (template 133), opened by "关于" in the context menu: what the program
// is for, in blue type, with a signature.
class DescriptionDialog : public QDialog {
    Q_OBJECT

public:
    explicit DescriptionDialog(QWidget* parent = nullptr);

    // Creates the title font ("黑体", 12 points) and colours both texts. Returns true.
    bool OnInitDialog();

    // The text of control 1003: four lines about the program, a blank line and the signature,
    // each of its two lines indented by 28 blanks.
    static QString DescriptionText();

    QLabel* TitleLabel() const { return m_title; }
    QLabel* DescriptionLabel() const { return m_description; }

private:
    QFont m_font;
    QLabel* m_title;
    QLabel* m_description;
};
