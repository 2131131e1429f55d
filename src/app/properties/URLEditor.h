#pragma once

// The value editor of a property whose value names a file (background-image, list-style-image, the address
// of an @import rule). One editable field holds the address without its "url(" and ")"; its list offers the
// addresses the front style sheet already uses and the property's keywords. A file chosen in the dialog or
// dropped on the field becomes an address relative to the style sheet's own file, quoted where CSS needs it.
// Every change of the field is reported to the host at once.

#include <QComboBox>
#include <QWidget>

#include <functional>

#include "properties/ValueEditor.h"

class QLabel;
class QToolBar;
class QToolButton;

class URLEditor : public QWidget, public ValueEditor
{
    Q_OBJECT
public:
    explicit URLEditor(QWidget *parent = nullptr);

    QWidget *asWidget() override { return this; }

    // The property as its decimal number text; "1" marks the @import address, whose list stays empty.
    QString PropertyNameText() const { return QString::number(PropertyName()); }
    void SetPropertyNameText(const QString &number) { SetPropertyName(number.trimmed().toInt()); }

    // The file types of the dialog ("Description|pattern|..."); dropped files are taken by it too.
    QString Filter() const { return m_filter; }
    void SetFilter(const QString &filter) { m_filter = filter; }

    QString GetValue() override;
    void SetValue(const QString &value) override;
    // A text that is CSS of its own but no value of the property (a var() shown whole, with a letter typed after
    // it) is not written: why.
    QString changeRefusal() const override;
    // Why the field shows its value whole rather than as an address ("" while it shows an address).
    QString note() const;
    // Reports the value to the host; this editor never marks itself dirty.
    void PropertyHasChanged() override;
    void Enable() override;
    void Disable() override;
    void Clear() override;
    void EditProperty() override;
    void Paste() override;
    void Cut() override;
    void Copy() override;

    // The open-file dialog; a chosen file becomes the field's address.
    void LocateURL();
    // A file dropped on the field: taken when the filter names its extension.
    void DropFile(const QString &path);
    // The file of the front style sheet; "" without one or when it was never saved.
    QString GetParentURL();
    // Adds the front sheet's addresses and the property's keywords to the field's list.
    void AddCurrentURLs();

    // What stands in for the open-file dialog (tests); the default shows QFileDialog. Gets the title and the
    // filter in Qt's form, answers the chosen path or "" for a cancel.
    // The dialog's stand-in: asked with the folder it opens in (the sheet's own; "" without a saved sheet).
    using FileChooser =
        std::function<QString(QWidget *owner, const QString &title, const QString &folder, const QString &filter)>;
    static void setFileChooser(FileChooser chooser);

    QComboBox *URLField() const { return m_field; }
    QLabel *Note() const { return m_note; }
    QToolButton *LocateButton() const { return m_locate; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QStringList keywords() const;
    QString propertyText() const;
    void setFieldText(const QString &text);
    void showNote(const QString &note);

    QComboBox *m_field;
    QToolBar *m_toolbar;
    QToolButton *m_locate;
    QLabel *m_note;
    QString m_filter;
    // What follows the address inside the url() shown (`format("png")`): a new address keeps it.
    QString m_modifiers;
};
