#pragma once

// The dialogs of the statements that are no selectors: the @import rule (an address and optional media),
// the @media rule head (its media) and the comment editor.

#include "properties/ValueEditor.h"
#include "selectors/RuleHeadForms.h"
#include "selectors/StatementEditorDialogBase.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;
class URLEditor;

// The media both rule dialogs choose: the offered types on the left, the chosen ones (in the order added,
// repeats allowed) on the right, Add and Remove between them.
class MediaRuleEditorBase : public StatementEditorDialogBase
{
    Q_OBJECT
public:
    MediaRuleEditorBase(int selectorType, QWidget *parent = nullptr);

    void AddMedia();
    void RemoveMedia();
    void UpdateControls() override;
    QStringList chosenMedia() const;

    QListWidget *mediaTypes() const { return m_mediaTypes; }
    QListWidget *currentMedia() const { return m_currentMedia; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *removeButton() const { return m_remove; }

protected:
    // The lists under a caption, with what the dialog puts above them.
    void setUpBody(QWidget *above, const QString &caption);
    void setChosenMedia(const QStringList &media);
    virtual bool okAllowed() const = 0;

private:
    QListWidget *m_mediaTypes;
    QListWidget *m_currentMedia;
    QPushButton *m_add;
    QPushButton *m_remove;
};

class ImportRuleEditor : public MediaRuleEditorBase, private ValueEditorHost
{
    Q_OBJECT
public:
    explicit ImportRuleEditor(QWidget *parent = nullptr);

    // Reads the whole rule; one it cannot read is kept as written while the dialog is left unchanged.
    void preload(const QString &text) override;
    URLEditor *urlEditor() const { return m_url; }

protected:
    QString head() const override;
    bool okAllowed() const override;

private:
    void PropertyHasChanged(const QString &, int) override { UpdateControls(); }
    void PropertyHasFocus(int) override {}
    QString composed() const;

    URLEditor *m_url;
    QLabel *m_conditions;                    // the layer and support condition of the preloaded rule
    std::optional<ImportRuleParts> m_read;   // the rule as preloaded, when it could be read
    QString m_readField;                     // what the address field showed for it
};

class MediaRuleEditor : public MediaRuleEditorBase
{
    Q_OBJECT
public:
    explicit MediaRuleEditor(QWidget *parent = nullptr);
    void preload(const QString &text) override;

protected:
    QString head() const override;
    bool okAllowed() const override;
};

class CommentEditor : public StatementEditorDialogBase
{
    Q_OBJECT
public:
    explicit CommentEditor(QWidget *parent = nullptr);
    void preload(const QString &text) override;
    QPlainTextEdit *comment() const { return m_comment; }

protected:
    QString head() const override;
    void UpdateControls() override;

private:
    QPlainTextEdit *m_comment;
};
