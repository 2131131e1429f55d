#pragma once

// The link and embed dialogs: modal, step by step, over one page list (Add Page, Add Site, files and folders
// dropped on the list, Remove) and one media list. They write nothing: GetOptions hands back the pages and the
// options, and the caller writes. All of their state is a PublishTargets; the widgets only show it.

#include <QDialog>
#include <QString>
#include <QStringList>

#include "publishing/PublishTargets.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTreeWidget;

class PublishDialog : public QDialog
{
    Q_OBJECT
public:
    bool Canceled() const { return m_canceled; }
    QStringList TargetPaths() const { return m_targets.paths(); }
    const PublishTargets &targets() const { return m_targets; }

    // The page list's procedures, as its buttons and a drop run them.
    void AddOnePage(const QString &path);
    void AddPage();
    void AddSite();
    void DropFiles(const QStringList &paths);
    void RemovePage();
    void AddMedia();
    void RemoveMedia();
    void NextStep();
    void PreviousStep();
    void CancelWindow();

    QTreeWidget *LinkTargets = nullptr;
    QPushButton *AddPageButton = nullptr;
    QPushButton *AddSiteButton = nullptr;
    QPushButton *RemovePageButton = nullptr;
    QListWidget *MediaTypes = nullptr;
    QListWidget *CurrentMedia = nullptr;
    QPushButton *AddMediaButton = nullptr;
    QPushButton *RemoveMediaButton = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *Previous = nullptr;
    QPushButton *Cancel = nullptr;
    QStackedWidget *Steps = nullptr;

protected:
    // `steps` panels: the page list first (with its explanation), the media last (with its explanation);
    // addStep fills the ones between.
    PublishDialog(QWidget *parent, const QString &caption, const QString &styleSheetPath, int steps,
                  const QString &pagesText, const QString &mediaText, const QString &mediaCaption);
    QGroupBox *addStep(const QString &caption);
    void finishSteps();
    // Shows the dialog modally from its first panel with no media chosen; false, and `cancelled` set, when the
    // user cancelled.
    bool runModal(bool &cancelled);

    bool eventFilter(QObject *watched, QEvent *event) override;

public:
    // Cancel, Esc and the close box: cancelled, with the pages and media emptied.
    void reject() override;

private:
    void refreshPages();
    void UpdateControls();
    void showStep();
    void finish();

    PublishTargets m_targets;
    bool m_canceled = false;
    QString m_mediaText;
    QString m_mediaCaption;
};

// "Link Wizard...": pages, then rel and title, then media.
class dlgLinkStyleSheet : public PublishDialog
{
    Q_OBJECT
public:
    explicit dlgLinkStyleSheet(const QString &styleSheetPath, QWidget *parent = nullptr);
    // Shows the dialog; on cancel only `cancelled` is set.
    void GetOptions(bool &cancelled, QString &rel, QString &title, QString &media, QStringList &targets);

    QComboBox *rel = nullptr;
    QLineEdit *Title = nullptr;
};

// "Embed in Page...": pages, then media.
class dlgEmbedStyleSheet : public PublishDialog
{
    Q_OBJECT
public:
    explicit dlgEmbedStyleSheet(const QString &styleSheetPath, QWidget *parent = nullptr);
    void GetOptions(bool &cancelled, QString &media, QStringList &targets);
};
