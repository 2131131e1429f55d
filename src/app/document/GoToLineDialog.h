#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The small modal box in which the user types the number of the line to go to. It only collects the entry;
// the editor decides what the entry means.
class dlgGotoLine : public QDialog
{
    Q_OBJECT
public:
    explicit dlgGotoLine(QWidget *parent = nullptr);

    // Shows the box modally; the entry as typed when accepted, "-1" when cancelled.
    QString GetLineNumber();
    bool Canceled() const { return m_canceled; }
    void setCanceled(bool canceled) { m_canceled = canceled; }

    QLineEdit *lineNumberEdit() const { return m_lineNumber; }

protected:
    // The box answers Esc and Enter wherever the focus is.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool handleKey(QKeyEvent *event);

    QLabel *m_label;
    QLineEdit *m_lineNumber;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    bool m_canceled = false;
};
