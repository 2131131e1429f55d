#pragma once

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

// The two dialogs behind the preview palette's lists. Each is modal and edits a list of paths: OK stores it,
// Cancel, Escape and the close box drop every change.

// A list of paths with Add and Remove (the part both dialogs share).
class PreviewPathList : public QWidget
{
    Q_OBJECT
public:
    PreviewPathList(const QString &caption, const QString &addCaption, const QString &removeCaption,
                    const QString &locateTitle, const QString &locateFilter, QWidget *parent = nullptr);
    void setPaths(const QStringList &paths);
    QStringList paths() const;
    QListWidget *list() const { return m_list; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *removeButton() const { return m_remove; }
    void AddOne();
    void RemoveOne();
    void UpdateControls();

private:
    QListWidget *m_list;
    QPushButton *m_add;
    QPushButton *m_remove;
    QString m_locateTitle;
    QString m_locateFilter;
};

class dlgPreviewDocuments : public QDialog
{
    Q_OBJECT
public:
    explicit dlgPreviewDocuments(QWidget *parent = nullptr);
    // Shows the stored preview pages for editing and stores them unless cancelled.
    void ManagePreviewDocuments();
    bool Canceled() const { return result() != QDialog::Accepted; }
    PreviewPathList *documents() const { return m_documents; }

private:
    PreviewPathList *m_documents;
};

class dlgPreviewBrowsers : public QDialog
{
    Q_OBJECT
public:
    explicit dlgPreviewBrowsers(QWidget *parent = nullptr);
    // Shows the browser locations and the further browsers for editing, stores them unless cancelled and
    // rebuilds the preview palette's browser menu.
    void ManagePreviewBrowsers();
    bool Canceled() const { return result() != QDialog::Accepted; }
    PreviewPathList *browsers() const { return m_browsers; }
    QLineEdit *location(int slot) const { return m_locations[slot]; }
    QPushButton *finder(int slot) const { return m_finders[slot]; }

    enum Slot { IE, Netscape, Mozilla, Opera, SlotCount };

private:
    QLineEdit *m_locations[SlotCount] = {};
    QPushButton *m_finders[SlotCount] = {};
    PreviewPathList *m_browsers;
};

// Installs the two dialogs as the frame's Manage Preview Documents and Manage Preview Browsers.
void installPreviewDialogs();
