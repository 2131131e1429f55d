#include "categoryeditors/AdvancedPageLayoutEditor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "categoryeditors/ClipEditor.h"
#include "properties/KeywordEditor.h"

AdvancedPageLayoutEditor::AdvancedPageLayoutEditor(QWidget *parent) : CategoryEditorForm(parent)
{
    auto *row = new QHBoxLayout(this);
    auto *column = new QVBoxLayout;
    auto *keywords = new QGridLayout;
    keywords->setColumnStretch(1, 1);
    column->addLayout(keywords);
    column->addStretch(1);
    row->addLayout(column);

    // Bound in the order the editor clears, enables and disables them: clip, overflow, float, clear.
    m_clip = new ClipEditor(this);
    m_clip->setObjectName(QStringLiteral("ClipEditor"));
    auto *clipColumn = new QVBoxLayout;
    clipColumn->addWidget(m_clip);
    clipColumn->addStretch(1);
    row->addLayout(clipColumn);
    bindValueEditor(m_clip, 1048);

    m_overflow = addKeywordRow(keywords, QStringLiteral("overflow"), "OverflowEditor", 1049);
    m_float = addKeywordRow(keywords, QStringLiteral("float"), "FloatEditor", 1050);
    m_clear = addKeywordRow(keywords, QStringLiteral("clear"), "ClearEditor", 1051);
}
