#pragma once

// The quotes editor (category editor 12): the kind of the `quotes` value ("inherit", "none" or a list) and,
// for a list, one row per pair of quotation marks. Pairs are added, changed and removed through two text
// boxes that hold the marks as plain text; every change writes the whole value.

#include "categoryeditors/CategoryEditorForm.h"

class QLineEdit;
class QListWidget;
class QPushButton;

class QuotesPropertyEditor : public CategoryEditorForm
{
    Q_OBJECT
public:
    explicit QuotesPropertyEditor(QWidget *parent = nullptr);

    // The kind selector, the list and the text boxes; the buttons follow UpdateEditors.
    void Enable() override;
    void Disable() override;
    // The mode word "list" is judged by the value its rows make.
    std::optional<bool> judgesPart(ValueEditor *part, const QString &value) override;

    // Adds the pairs of a list value as rows.
    void SetUpQuotesList(const QString &value);
    // The list and its inputs are enabled only for the kind "list"; Remove with a row selected, Add with both
    // marks typed, Change with both.
    void UpdateEditors();
    // A mark as the CSS string a row holds.
    static QString QuoteString(const QString &text);

    KeywordEditor *QuotesTypeSelector() const { return m_kind; }
    QLineEdit *OpeningQuote() const { return m_opening; }
    QLineEdit *ClosingQuote() const { return m_closing; }
    QListWidget *CurrentQuoteList() const { return m_rows; }
    QPushButton *ChangeButton() const { return m_change; }
    QPushButton *AddButton() const { return m_add; }
    QPushButton *RemoveButton() const { return m_remove; }
    QStringList rows() const { return rowTexts(CurrentQuoteList()); }

protected:
    void beforeLoad() override;
    void afterLoad() override;
    bool readDeclaration(const QString &name, const QString &value) override;
    QList<PropertyWrite> changeWrites(const QString &value, int propertyNumber) override;
    void afterWrite() override { UpdateEditors(); }

private:
    void setInputsEnabled(bool on);
    void rowSelected();
    void addPair();
    void changePair();
    void removePair();
    void writeRows();

    KeywordEditor *m_kind;
    QLineEdit *m_opening;
    QLineEdit *m_closing;
    QListWidget *m_rows;
    QPushButton *m_change;
    QPushButton *m_add;
    QPushButton *m_remove;
    // The row selected when a load began (-1: none).
    int m_selectedRow = -1;
};
