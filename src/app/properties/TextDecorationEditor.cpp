/*
 * Edits a text-decoration value through five check boxes in a captioned group box. SetValue reads
 * the value with ReadTextDecoration, ticks the keywords it names and stores the words no box
 * covers. GetValue rebuilds the value from the current ticks plus those stored words. Each toggle
 * reports the new value to the host and then applies the rule that a ticked "none" disables the
 * other four. SetValue only adds ticks and kept words, so Clear has to come before it to load a
 * fresh value.
 */
#include "properties/TextDecorationEditor.h"

#include <QEvent>
#include <QStyle>
#include <QVBoxLayout>

#include "model/CssTokens.h"
#include "properties/DeclarationValue.h"
#include "properties/ShorthandParts.h"

TextDecorationEditor::TextDecorationEditor(QWidget *parent)
    : QWidget(parent),
      m_frame(new QGroupBox(QStringLiteral("text-decoration"), this)),
      m_none(new QCheckBox(QStringLiteral("none"), m_frame)),
      m_underline(new QCheckBox(QStringLiteral("underline"), m_frame)),
      m_overline(new QCheckBox(QStringLiteral("overline"), m_frame)),
      m_lineThrough(new QCheckBox(QStringLiteral("line-through"), m_frame)),
      m_blink(new QCheckBox(QStringLiteral("blink"), m_frame))
{
    m_frame->setObjectName(QStringLiteral("Frame1"));
    m_none->setObjectName(QStringLiteral("TextDecorationNoneValue"));
    m_underline->setObjectName(QStringLiteral("TextDecorationUnderlineValue"));
    m_overline->setObjectName(QStringLiteral("TextDecorationOverlineValue"));
    m_lineThrough->setObjectName(QStringLiteral("TextDecorationLinethroughValue"));
    m_blink->setObjectName(QStringLiteral("TextDecorationBlinkValue"));

    // "none" stands to the left; the four keywords are indented beneath it.
    auto *rows = new QVBoxLayout(m_frame);
    // Close-set, so the box beside the size, weight and style rows makes them no taller than a palette on a
    // small screen can show.
    const int gap = m_none->style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing, nullptr, m_none) / 3;
    // A third of the style's vertical spacing: for example, 6 px gives 2 px between rows.
    rows->setSpacing(gap);
    // Top and bottom margins are twice the gap (4 px for a 2 px gap), while left and right keep
    // the layout's defaults.
    rows->setContentsMargins(rows->contentsMargins().left(), gap * 2, rows->contentsMargins().right(), gap * 2);
    // Each box as wide as its caption: a click beside a caption is no click on the box.
    rows->addWidget(m_none, 0, Qt::AlignLeft);
    auto *indented = new QVBoxLayout;
    indented->setSpacing(gap);
    // Indents the four boxes by the indicator width plus 4 px, so they begin past the "none" box's
    // indicator; for example, 13 px gives 17 px.
    indented->setContentsMargins(m_none->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, m_none) + 4, 0,
                                 0, 0);
    for (QCheckBox *box : {m_underline, m_overline, m_lineThrough, m_blink})
        indented->addWidget(box, 0, Qt::AlignLeft);
    rows->addLayout(indented);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFocusProxy(m_none);
    // Laid out, and at its size hint from the start, for hosts that place it by hand as well.
    resize(sizeHint());
    QWidget::setTabOrder(m_none, m_underline);
    QWidget::setTabOrder(m_underline, m_overline);
    QWidget::setTabOrder(m_overline, m_lineThrough);
    QWidget::setTabOrder(m_lineThrough, m_blink);

    // Any toggle, whether by the user or by SetValue or Clear, first reports the whole value and
    // then reapplies the "none" rule. The filter lets eventFilter see each box gain focus.
    for (QCheckBox *box : boxes()) {
        box->installEventFilter(this);
        connect(box, &QCheckBox::toggled, this, [this] {
            PropertyHasChanged();
            UpdateEditor();
        });
    }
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
    const TextDecorationTicks ticked = ticks();
    QStringList kept = m_kept;
    // Unless the ticks equal a default-constructed TextDecorationTicks, the replaced word is
    // dropped from a copy only. If every box is unticked again, m_kept still holds the word and
    // writes it back.
    if (!(ticked == TextDecorationTicks()))
        kept.removeOne(m_replacedByTicks);
    return TextDecorationValueKeeping(ticked, kept);
}

QString TextDecorationEditor::changeRefusal() const
{
    // Empty when the loaded value had no undecided part; otherwise a message naming the property
    // and that part.
    return m_undecided.isEmpty() ? QString() : undecidedPartMessage(QStringLiteral("text-decoration"), m_undecided);
}

void TextDecorationEditor::SetValue(const QString &value)
{
    const TextDecorationReading reading = ReadTextDecoration(value);
    const TextDecorationTicks named = reading.ticks;
    // Kept words pile up across SetValue calls, with duplicates skipped, and only Clear empties
    // them. The replaced word and the undecided part are overwritten on each call.
    for (const QString &word : reading.kept) {
        if (!m_kept.contains(word))
            m_kept << word;
    }
    m_replacedByTicks = reading.replacedByTicks;
    m_undecided = reading.undecidedPart;
    // What no box can say shows in the caption: a CSS-wide keyword (short), or the value holding a var().
    const QString text = splitImportant(value, nullptr);
    // The caption changes only for a CSS-wide keyword, and the tooltip only when words are kept.
    // Neither is reset here, so both last until Clear.
    if (isCssWideKeyword(text))
        m_frame->setTitle(QStringLiteral("text-decoration: ") + text);
    if (!m_kept.isEmpty())
        m_frame->setToolTip(QStringLiteral("text-decoration: ") + text);
    // The array follows the order of boxes(), so entry i ticks the box at index i; boxes that are
    // already ticked stay ticked.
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
    // Disabling leaves the four ticks as they are, so unticking "none" brings the earlier choice
    // back.
    const bool others = !m_none->isChecked();
    for (QCheckBox *box : {m_underline, m_overline, m_lineThrough, m_blink})
        box->setEnabled(others);
}

void TextDecorationEditor::Enable()
{
    // Enables all five boxes whatever "none" holds; only UpdateEditor disables the four again.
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
    m_kept.clear();
    m_replacedByTicks.clear();
    m_undecided.clear();
    // Restores the plain caption and removes the tooltip that SetValue may have set.
    m_frame->setTitle(QStringLiteral("text-decoration"));
    m_frame->setToolTip(QString());
    for (QCheckBox *box : boxes())
        box->setChecked(false);
}

void TextDecorationEditor::EditProperty()
{
    // Skipped while the editor is disabled.
    if (m_none->isEnabled())
        m_none->setFocus(Qt::OtherFocusReason);
}

bool TextDecorationEditor::eventFilter(QObject *watched, QEvent *event)
{
    // Any box gaining focus tells the host. The event still passes on, so the box takes focus as
    // usual.
    if (event->type() == QEvent::FocusIn)
        PropertyHasFocus();
    return QWidget::eventFilter(watched, event);
}
