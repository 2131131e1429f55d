#pragma once

#include <functional>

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
    // A located file for which this gives a message is refused with it, and not listed.
    void setRefusal(std::function<QString(const QString &path)> refusal) { m_refusal = std::move(refusal); }

private:
    std::function<QString(const QString &path)> m_refusal;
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

// The boxes of the named browser slots, each with a button that asks the user to locate the program. load()
// fills each box with the stored program when that file exists, else the installed one, else nothing; save()
// stores the boxes as they stand (an empty box stores an empty location).
class PreviewBrowserBoxes : public QWidget
{
    Q_OBJECT
public:
    enum Slot { IE, Netscape, Mozilla, Opera, SlotCount };
    explicit PreviewBrowserBoxes(const QList<Slot> &shown, QWidget *parent = nullptr);
    void load();
    void save() const;
    // nullptr for a slot that is not shown.
    QLineEdit *location(int slot) const { return m_locations[slot]; }
    QPushButton *finder(int slot) const { return m_finders[slot]; }

private:
    QLineEdit *m_locations[SlotCount] = {};
    QPushButton *m_finders[SlotCount] = {};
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
    QLineEdit *location(int slot) const { return m_boxes->location(slot); }
    QPushButton *finder(int slot) const { return m_boxes->finder(slot); }

    using enum PreviewBrowserBoxes::Slot;

private:
    PreviewBrowserBoxes *m_boxes;
    PreviewPathList *m_browsers;
};

// Installs the two dialogs as the frame's Manage Preview Documents and Manage Preview Browsers.
void installPreviewDialogs();
