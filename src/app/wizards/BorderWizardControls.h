#pragma once

#include <QWidget>

#include "wizards/NavigationBar.h"

class QComboBox;
class QTabWidget;
class WizardSwatch;

// Selects the entry equal to value (exact, case-sensitive), appending it first when the list lacks it.
void SelectComboValue(QComboBox *list, const QString &value);

// The border of one side: a style, a width and a colour swatch. It writes no CSS; its host reads the values.
// Its colour dialog starts from the colour last chosen in it.
class BorderValuesWizardEditor : public QWidget
{
    Q_OBJECT
public:
    explicit BorderValuesWizardEditor(QWidget *parent = nullptr);

    void Clear();
    QString GetWidthValue() const;
    QString GetStyleValue() const;
    QString GetColorValue() const;   // six hex digits, red first; "" for no colour
    void SetStyleValue(const QString &value);
    void SetWidthValue(const QString &value);
    void SetColorValue(int colour);
    int colour() const;

    // Opens the colour dialog; a confirmed colour goes into the swatch.
    bool GetColor();

    BorderSideValues values() const;

    QComboBox *StyleEditor = nullptr;
    QComboBox *WidthEditor = nullptr;
    WizardSwatch *ColorEditor = nullptr;

signals:
    // The user chose a style, a width or a colour (values set from outside raise nothing).
    void changed();

private:
    int m_lastChosenColour = 0;
};

// A border of all sides and of each side: five side editors behind the tabs "all", "top", "left", "bottom" and
// "right"; a tab reads "*top" once its side was given a value from outside since the last Clear.
class BorderPropertiesWizardCtl : public QWidget
{
    Q_OBJECT
public:
    explicit BorderPropertiesWizardCtl(QWidget *parent = nullptr);

    void Clear();
    // The value first, the side second; an unknown side changes nothing.
    void SetColorValue(int colour, const QString &side);
    void SetWidthValue(const QString &value, const QString &side);
    void SetStyleValue(const QString &value, const QString &side);
    // "" for an unknown side.
    QString GetStyleValue(const QString &side) const;
    QString GetColorValue(const QString &side) const;
    QString GetWidthValue(const QString &side) const;

    // All five sides at once (the marks are those of the tab captions).
    BorderSet values() const;
    void setValues(const BorderSet &values);

    BorderValuesWizardEditor *editor(const QString &side) const;
    QTabWidget *BorderTab = nullptr;

signals:
    // The user changed a side's style, width or colour.
    void changed();

private:
    void mark(int side);
    BorderValuesWizardEditor *m_editors[5] = {};
};
