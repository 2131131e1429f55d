#pragma once

#include <QDialog>

class QLabel;

// The About box: the program's picture with its version. A key that types a character (Enter and Esc among
// them) or a mouse click on the picture closes it; a click on the version label does not.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget *parent = nullptr);

    // Shows the box modally over the parent and returns when it closes.
    static void About(QWidget *parent);

    QLabel *versionLabel() const { return m_label1; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_label1;
};
