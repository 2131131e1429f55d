#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
struct DefaultEditorCheck;

// The start-up question whether to become the desktop's editor for style sheets: OK registers the program,
// "Ask me later" (and the close box and Esc) changes nothing, "Don't Ask me again" turns the question off for
// good. When the desktop could not be asked, the cause is shown below the question.
class dlgDefaultCSSEditor : public QDialog
{
    Q_OBJECT
public:
    explicit dlgDefaultCSSEditor(QWidget *parent = nullptr);

    // Shows the question modally.
    void AskDefault(const DefaultEditorCheck &check);

    QPushButton *OKButton = nullptr;
    QPushButton *Later = nullptr;
    QPushButton *DontAskAgain = nullptr;
    QLabel *Problem = nullptr;

private:
    void MakeDefault();
    void DontAskMeAgain();
};

// Installs the start-up question as the frame's last start-up step.
void installDefaultEditorQuestion();
