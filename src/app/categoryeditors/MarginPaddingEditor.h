#pragma once

// The margin and padding editor (category editor 4): for each group an "all" editor (the one-value
// shorthand) and one editor per side. A `margin` or `padding` declaration of two to four values is spread
// over the sides, and the group is then written as its shorthand: a change of a side writes the shorthand
// while all four sides are known (an empty side takes the "all" value when there is one), and the four
// longhands (no shorthand) once a side is unknown, so a side's value never moves to another side. A change
// of the "all" editor writes the one-value shorthand. A shorthand's "!important" is kept on what replaces it.

#include "categoryeditors/CategoryEditorForm.h"

class MarginPaddingEditor : public CategoryEditorForm
{
    Q_OBJECT
public:
    explicit MarginPaddingEditor(QWidget *parent = nullptr);

    bool MarginIsShorthand() const { return m_margin.shorthand; }
    bool PaddingIsShorthand() const { return m_padding.shorthand; }
    void SetMarginIsShorthand(bool on) { m_margin.shorthand = on; }
    void SetPaddingIsShorthand(bool on) { m_padding.shorthand = on; }

    // The editor of a property of either group (1019 margin .. 1028 padding-right).
    LengthEditor *lengthEditor(int propertyNumber) const;

protected:
    void beforeLoad() override;
    bool readDeclaration(const QString &name, const QString &value) override;
    QList<PropertyWrite> changeWrites(const QString &value, int propertyNumber) override;

private:
    struct Group {
        QString name;          // "margin" or "padding"
        int allNumber;         // the "all" editor's property number; top, left, bottom, right follow it
        bool shorthand = false;
        bool important = false;   // the group's shorthand ended in "!important"
        int valuesRead = 4;       // how many values the rule's shorthand held: a write keeps that form
        // A var() of the rule's shorthand that may stand for several values: which side each value gives cannot
        // be told, so a side's change goes into its longhand after the shorthand.
        QString undecidedPart = {};
    };
    Group &groupOf(int propertyNumber);
    void addGroup(QLayout *into, const Group &group, bool showSign);

    Group m_margin{QStringLiteral("margin"), 1019};
    Group m_padding{QStringLiteral("padding"), 1024};
};
