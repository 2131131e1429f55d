#include "shell/FrameQuestions.h"

#include <QFileDialog>

#include "document/StyleSheetPrinting.h"
#include "shell/TextFiles.h"
#include "shell/dlgOpenOption.h"

namespace {
FrameQuestions *g_questions = nullptr;
} // namespace

FrameQuestions::~FrameQuestions() = default;

QString FrameQuestions::GetOpenFileName(QWidget *parent, const QString &title, const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, title, QString(), ConvertFileFilter(filter));
}

int FrameQuestions::GetHTMLOpenOption(QWidget *parent)
{
    dlgOpenOption dialog(parent);
    return dialog.GetHTMLOpenOption();
}

bool FrameQuestions::PageSetup(QWidget *parent)
{
    return pageSetup(parent);
}

FrameQuestions &frameQuestions()
{
    static FrameQuestions real;
    return g_questions ? *g_questions : real;
}

FrameQuestions *setFrameQuestions(FrameQuestions *questions)
{
    FrameQuestions *previous = g_questions;
    g_questions = questions;
    return previous;
}

FrameDialogs &frameDialogs()
{
    static FrameDialogs dialogs;
    return dialogs;
}
