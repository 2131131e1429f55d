#include "categoryeditors/AdvancedPageLayoutEditor.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "categoryeditors/ClipEditor.h"
#include "properties/KeywordEditor.h"

AdvancedPageLayoutEditor::AdvancedPageLayoutEditor(QWidget *parent) : CategoryEditorForm(parent)
{
    // The palette is narrow: the clip frame goes below the three lists rather than beside them.
    auto *column = new QVBoxLayout(this);
    auto *keywords = new QGridLayout;
    keywords->setColumnStretch(1, 1);
    column->addLayout(keywords);

    // Bound in the order the editor clears, enables and disables them: clip, overflow, float, clear.
    m_clip = new ClipEditor(this);
    m_clip->setObjectName(QStringLiteral("ClipEditor"));
    column->addWidget(m_clip);
    column->addStretch(1);
    bindValueEditor(m_clip, 1048);

    m_overflow = addKeywordRow(keywords, QStringLiteral("overflow"), "OverflowEditor", 1049);
    m_float = addKeywordRow(keywords, QStringLiteral("float"), "FloatEditor", 1050);
    m_clear = addKeywordRow(keywords, QStringLiteral("clear"), "ClearEditor", 1051);
}
