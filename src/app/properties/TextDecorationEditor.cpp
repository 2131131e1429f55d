#include "properties/TextDecorationEditor.h"

#include <QEvent>
#include <QFont>
#include <QResizeEvent>

TextDecorationEditor::TextDecorationEditor(QWidget *parent)
    : QWidget(parent),
      m_frame(new QGroupBox(QStringLiteral("text-decoration"), this)),
      m_none(new QCheckBox(QStringLiteral("none"), m_frame)),
      m_underline(new QCheckBox(QStringLiteral("underline"), m_frame)),
      m_overline(new QCheckBox(QStringLiteral("overline"), m_frame)),
      m_lineThrough(new QCheckBox(QStringLiteral("line-through"), m_frame)),
      m_blink(new QCheckBox(QStringLiteral("blink"), m_frame))
{
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    m_frame->setObjectName(QStringLiteral("Frame1"));
    m_none->setObjectName(QStringLiteral("TextDecorationNoneValue"));
    m_underline->setObjectName(QStringLiteral("TextDecorationUnderlineValue"));
    m_overline->setObjectName(QStringLiteral("TextDecorationOverlineValue"));
    m_lineThrough->setObjectName(QStringLiteral("TextDecorationLinethroughValue"));
    m_blink->setObjectName(QStringLiteral("TextDecorationBlinkValue"));

    // "none" stands to the left; the four keywords are indented beneath it. The boxes keep the design's
    // rows but take the height their text needs.
    const int rowHeight = qMax(twips(300), m_none->sizeHint().height());
    const int rowStep = qMax(twips(250), rowHeight);
    const int top = qMax(twips(180), m_frame->fontMetrics().height() + twips(30));
    m_none->setGeometry(twips(240), top, qMax(twips(735), m_none->sizeHint().width()), rowHeight);
    int y = top + rowStep;
    for (QCheckBox *box : {m_underline, m_overline, m_lineThrough, m_blink}) {
        box->setGeometry(twips(495), y, qMax(twips(1215), box->sizeHint().width()), rowHeight);
        y += rowStep;
    }
    m_frame->move(twips(15), 0);
    resize(qMax(twips(1905), twips(495) + m_lineThrough->width() + twips(120)), y + twips(90));
    setMinimumSize(size());
    setFocusProxy(m_none);
    QWidget::setTabOrder(m_none, m_underline);
    QWidget::setTabOrder(m_underline, m_overline);
    QWidget::setTabOrder(m_overline, m_lineThrough);
    QWidget::setTabOrder(m_lineThrough, m_blink);

    for (QCheckBox *box : boxes()) {
        box->installEventFilter(this);
        connect(box, &QCheckBox::toggled, this, [this] {
            PropertyHasChanged();
            UpdateEditor();
        });
    }
}

int TextDecorationEditor::twips(int t) const
{
    return t * logicalDpiX() / 1440;
}

QList<QCheckBox *> TextDecorationEditor::boxes() const
{
    return {m_none, m_underline, m_overline, m_lineThrough, m_blink};
}

TextDecorationTicks TextDecorationEditor::ticks() const
{
    return {m_none->isChecked(), m_underline->isChecked(), m_overline->isChecked(), m_lineThrough->isChecked(),
            m_blink->isChecked()};
}

QString TextDecorationEditor::GetValue()
{
    return TextDecorationValue(ticks());
}

void TextDecorationEditor::SetValue(const QString &value)
{
    const TextDecorationTicks named = TextDecorationTicksFor(value);
    const bool tick[] = {named.none, named.underline, named.overline, named.lineThrough, named.blink};
    const QList<QCheckBox *> all = boxes();
    for (int i = 0; i < all.size(); ++i) {
        if (tick[i])
            all[i]->setChecked(true);
    }
    UpdateEditor();
}

void TextDecorationEditor::PropertyHasChanged()
{
    notifyHostOfChange(GetValue());
}

void TextDecorationEditor::UpdateEditor()
{
    const bool others = !m_none->isChecked();
    for (QCheckBox *box : {m_underline, m_overline, m_lineThrough, m_blink})
        box->setEnabled(others);
}

void TextDecorationEditor::Enable()
{
    for (QCheckBox *box : boxes())
        box->setEnabled(true);
}

void TextDecorationEditor::Disable()
{
    for (QCheckBox *box : boxes())
        box->setEnabled(false);
}

void TextDecorationEditor::Clear()
{
    for (QCheckBox *box : boxes())
        box->setChecked(false);
}

void TextDecorationEditor::EditProperty()
{
    if (m_none->isEnabled())
        m_none->setFocus(Qt::OtherFocusReason);
}

bool TextDecorationEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn)
        PropertyHasFocus();
    return QWidget::eventFilter(watched, event);
}

void TextDecorationEditor::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_frame->resize(qMax(0, width() - twips(10)), qMax(0, height() - twips(10)));
}
