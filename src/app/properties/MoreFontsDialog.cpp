#include "properties/MoreFontsDialog.h"

#include <QAction>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "properties/DeclarationValue.h"
#include "properties/FontFamilyList.h"
#include "properties/ValueEditor.h"

namespace {
QString installedFamilyName(const QString &listed)
{
    const qsizetype bracket = listed.lastIndexOf(QLatin1String(" ["));
    if (bracket > 0 && listed.endsWith(u']'))
        return listed.left(bracket);
    return listed;
}
} // namespace

MoreFontsDialog::MoreFontsDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MoreFontsDialog"));
    setWindowTitle(QStringLiteral("Edit font-family"));
    setModal(true);

    auto *instruction = new QLabel(QStringLiteral("Add fonts to the list of current fonts in your preferred order"), this);
    instruction->setObjectName(QStringLiteral("Label2"));

    m_setChooser = new QTabBar(this);
    m_setChooser->setObjectName(QStringLiteral("FontSetChooser"));
    for (const char *tab : {"Current", "Families", "Web", "Windows", "Mac"})
        m_setChooser->addTab(QString::fromLatin1(tab));
    m_setChooser->setExpanding(false);
    m_setChooser->setUsesScrollButtons(false);

    m_fontList = new QListWidget(this);
    m_fontList->setObjectName(QStringLiteral("FontSelectorList"));
    m_fontList->setSelectionMode(QAbstractItemView::SingleSelection);

    m_add = new QPushButton(QStringLiteral("Add"), this);
    m_add->setObjectName(QStringLiteral("AddFonts"));
    m_add->setAutoDefault(false);

    auto *currentLabel = new QLabel(QStringLiteral("Current Fonts"), this);
    currentLabel->setObjectName(QStringLiteral("Label1"));

    m_currentList = new QListWidget(this);
    m_currentList->setObjectName(QStringLiteral("CurrentFontList"));
    m_currentList->setSelectionMode(QAbstractItemView::SingleSelection);

    m_currentText = new QLineEdit(this);
    m_currentText->setObjectName(QStringLiteral("CurrentFontText"));
    m_currentText->setReadOnly(true);

    m_remove = new QPushButton(QStringLiteral("Remove"), this);
    m_remove->setObjectName(QStringLiteral("RemoveFonts"));
    m_remove->setAutoDefault(false);

    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName(QStringLiteral("Toolbar"));
    m_up = m_toolbar->addAction(style()->standardIcon(QStyle::SP_ArrowUp), QStringLiteral("Up"));
    m_up->setObjectName(QStringLiteral("Up"));
    m_down = m_toolbar->addAction(style()->standardIcon(QStyle::SP_ArrowDown), QStringLiteral("Down"));
    m_down->setObjectName(QStringLiteral("Down"));

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("OKButton"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("CancelButton"));
    m_cancel->setAutoDefault(false);

    auto *left = new QVBoxLayout;
    left->addWidget(m_setChooser);
    left->addWidget(m_fontList, 1);
    left->addWidget(m_add, 0, Qt::AlignLeft);

    auto *underField = new QHBoxLayout;
    underField->addWidget(m_remove);
    underField->addWidget(m_toolbar);
    underField->addStretch(1);

    auto *closeButtons = new QHBoxLayout;
    closeButtons->addStretch(1);
    closeButtons->addWidget(m_ok);
    closeButtons->addWidget(m_cancel);

    auto *right = new QVBoxLayout;
    right->addWidget(currentLabel);
    right->addWidget(m_currentList, 1);
    right->addWidget(m_currentText);
    right->addLayout(underField);
    right->addLayout(closeButtons);

    auto *halves = new QHBoxLayout;
    halves->addLayout(left, 1);
    halves->addLayout(right, 1);

    auto *whole = new QVBoxLayout(this);
    whole->addWidget(instruction);
    whole->addLayout(halves, 1);
    resize(640, 400);

    connect(m_setChooser, &QTabBar::currentChanged, this, [this] {
        SetUpFontSelectorList();
        UpdateControls();
    });
    connect(m_fontList, &QListWidget::itemSelectionChanged, this, &MoreFontsDialog::UpdateControls);
    connect(m_currentList, &QListWidget::itemSelectionChanged, this, &MoreFontsDialog::UpdateControls);
    connect(m_fontList, &QListWidget::itemDoubleClicked, this, &MoreFontsDialog::AddOneFont);
    connect(m_currentList, &QListWidget::itemDoubleClicked, this, &MoreFontsDialog::RemoveOneFont);
    connect(m_add, &QPushButton::clicked, this, &MoreFontsDialog::AddOneFont);
    connect(m_remove, &QPushButton::clicked, this, &MoreFontsDialog::RemoveOneFont);
    connect(m_up, &QAction::triggered, this, &MoreFontsDialog::Up);
    connect(m_down, &QAction::triggered, this, &MoreFontsDialog::Down);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &MoreFontsDialog::reject);

    SetUpFontSelectorList();
    UpdateControls();
}

void MoreFontsDialog::LoadFonts(const QString &fonts)
{
    for (const QString &row : splitFontFamilyValue(fonts))
        m_currentList->addItem(row);
    m_currentList->clearSelection();
    m_currentText->setText(fonts);
    UpdateControls();
}

std::optional<QString> MoreFontsDialog::EditFonts(const QString &fonts)
{
    LoadFonts(fonts);
    exec();
    if (m_wasCanceled)
        return std::nullopt;
    return m_currentText->text();
}

void MoreFontsDialog::reject()
{
    // Esc, Cancel and the close box all end here.
    m_wasCanceled = true;
    QDialog::reject();
}

void MoreFontsDialog::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        // Enter accepts wherever the focus is, as long as OK may be pressed.
        if (m_ok->isEnabled())
            accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void MoreFontsDialog::SetUpFontSelectorList()
{
    m_fontList->clear();
    const int set = m_setChooser->currentIndex();
    const QStringList fonts = set == 0 ? QFontDatabase::families() : fixedFontSet(set);
    QStringList seen;
    for (QString font : fonts) {
        if (set == 0) {
            // A family that several foundries make is listed as "Name [foundry]", once per foundry; CSS
            // knows only the name, so it is offered once, bare.
            font = installedFamilyName(font);
            if (font.isEmpty() || seen.contains(font))
                continue;
            seen << font;
        }
        m_fontList->addItem(font);
    }
    m_fontList->clearSelection();
    m_fontList->setCurrentRow(-1);
}

void MoreFontsDialog::UpdateControls()
{
    const int row = m_currentList->selectedItems().isEmpty() ? -1 : m_currentList->currentRow();
    m_add->setEnabled(!m_fontList->selectedItems().isEmpty());
    m_remove->setEnabled(row >= 0);
    m_up->setEnabled(row >= 1);
    m_down->setEnabled(row >= 0 && row < m_currentList->count() - 1);
    // A list that could not be written into the sheet (an unclosed var( or string) is shown as such, and OK,
    // which would write nothing, is off until the list is mended.
    const bool writable = IsSafeDeclarationValue(m_currentText->text());
    setValueTextBad(m_currentText, !writable);
    m_currentText->setToolTip(writable ? QString()
                                       : QStringLiteral("This font list cannot be written into the style sheet: "
                                                        "a bracket or a quote in it is not closed."));
    m_ok->setEnabled(writable);
    m_cancel->setEnabled(true);
}

void MoreFontsDialog::AddOneFont()
{
    const QList<QListWidgetItem *> chosen = m_fontList->selectedItems();
    if (chosen.isEmpty())
        return;
    m_currentList->addItem(fontListEntry(chosen.first()->text()));
    SetUpCurrentFonts();
}

void MoreFontsDialog::RemoveOneFont()
{
    if (m_currentList->selectedItems().isEmpty())
        return;
    const int row = m_currentList->currentRow();
    delete m_currentList->takeItem(row);
    if (row < m_currentList->count()) {
        m_currentList->setCurrentRow(row);
    } else {
        m_currentList->clearSelection();
        m_currentList->setCurrentRow(-1);
    }
    SetUpCurrentFonts();
    UpdateControls();
}

void MoreFontsDialog::moveSelectedRow(int step)
{
    if (m_currentList->selectedItems().isEmpty())
        return;
    const int row = m_currentList->currentRow();
    const int target = row + step;
    if (target < 0 || target >= m_currentList->count())
        return;
    QListWidgetItem *item = m_currentList->takeItem(row);
    m_currentList->insertItem(target, item);
    m_currentList->setCurrentRow(target);
    SetUpCurrentFonts();
    UpdateControls();
}

void MoreFontsDialog::Up()
{
    moveSelectedRow(-1);
}

void MoreFontsDialog::Down()
{
    moveSelectedRow(1);
}

void MoreFontsDialog::SetUpCurrentFonts()
{
    QStringList rows;
    for (int i = 0; i < m_currentList->count(); ++i)
        rows << m_currentList->item(i)->text();
    m_currentText->setText(joinFontFamilyRows(rows));
    UpdateControls();
}

bool EditFontsInDialog(QString &fonts, QWidget *parent)
{
    MoreFontsDialog dialog(parent);
    const std::optional<QString> answer = dialog.EditFonts(fonts);
    if (!answer)
        return false;
    fonts = *answer;
    return true;
}
