#pragma once

#include <QDialog>

class QRadioButton;
class QPushButton;

// "Open HTML Document": how to open an HTML page. A new dialog for every question, so the choice always starts
// at "Edit its embedded style sheet".
class dlgOpenOption : public QDialog
{
    Q_OBJECT
public:
    explicit dlgOpenOption(QWidget *parent = nullptr);

    // Shows the dialog modally and answers the HTMLOpenOption chosen: 1, 2 or 3, or 0 for Cancel, Esc or the
    // close box.
    int GetHTMLOpenOption();
    // The choice the buttons show now.
    int selectedOption() const;

    QRadioButton *EditEmbedded;
    QRadioButton *EditLinked;
    QRadioButton *NewBasedOn;
    QPushButton *OKButton;
    QPushButton *CancelButton;

public slots:
    void reject() override;

private:
    void clearChoice();
};
