#include "selectors/StatementEditorDialogBase.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineView>

#include "model/HelpPages.h"
#include "model/SelectorExplanations.h"
#include "model/SelectorValidity.h"
#include "platform/DockStudio.h"
#include "selectors/DialogKeyPreview.h"
#include "selectors/ElementList.h"
#include "document/SheetDocument.h"
#include "shell/ObjectLookup.h"
#include "shell/StyleSheetDocument.h"
#include "shell/SupportWatcher.h"

namespace {
// The pane opens in this many steps, so that the user sees the dialog open downwards.
constexpr int kGrowSteps = 20;
constexpr int kGrowInterval = 12;   // ms

int twipsToPixels(const QWidget *widget, int twips)
{
    return twips * widget->logicalDpiY() / 1440;
}

QToolButton *pictureButton(QWidget *parent, const char *name, QStyle::StandardPixmap pixmap, const char *theme,
                           const QString &tip)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(QIcon::fromTheme(QLatin1String(theme), parent->style()->standardIcon(pixmap)));
    button->setIconSize(QSize(16, 16));
    button->setAutoRaise(true);
    button->setToolTip(tip);
    return button;
}
} // namespace

StatementEditorDialogBase::StatementEditorDialogBase(const StatementDialogSpec &spec, QWidget *parent)
    : QDialog(parent), m_spec(spec)
{
    setObjectName(QLatin1String(spec.name));
    setWindowTitle(QLatin1String(spec.caption));
    setModal(true);

    m_layout = new QVBoxLayout(this);
    if (spec.selectorBox != SelectorBoxMode::None) {
        m_selectorValue = new QLineEdit(this);
        m_selectorValue->setObjectName(QStringLiteral("SelectorValue"));
        m_selectorValue->setReadOnly(spec.selectorBox == SelectorBoxMode::ReadOnly);
        m_layout->addWidget(m_selectorValue);
        m_explanation = new QLabel(QStringLiteral("This selector"), this);
        m_explanation->setObjectName(QStringLiteral("SelectorExplanation"));
        // Explanations name elements as "<p>": text, never markup.
        m_explanation->setTextFormat(Qt::PlainText);
        m_explanation->setWordWrap(true);
        m_explanation->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_explanation->setMinimumHeight(m_explanation->fontMetrics().lineSpacing() * 3);
        // A head of hundreds of characters without a blank cannot wrap: the line is cut at the dialog's edge
        // (the tip holds it whole) instead of widening the dialog past the screen.
        m_explanation->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        m_explanation->setMinimumWidth(1);
        m_layout->addWidget(m_explanation);
        // Whatever changes the selector box, by typing or by the dialog, the line explains it.
        connect(m_selectorValue, &QLineEdit::textChanged, this, [this] { SetUpExplanation(); });
    }

    auto *buttons = new QHBoxLayout;
    m_infoButton = pictureButton(this, "InfoButton", QStyle::SP_MessageBoxInformation, "dialog-information",
                                 QStringLiteral("About this kind of statement"));
    m_compatibilityButton = pictureButton(this, "CompatabilityButton", QStyle::SP_DriveNetIcon,
                                          "applications-internet", QStringLiteral("Browser compatibility"));
    connect(m_infoButton, &QToolButton::clicked, this, [this] { ShowInfo(); });
    connect(m_compatibilityButton, &QToolButton::clicked, this, [this] { ShowCompatabilityInfo(); });
    buttons->addWidget(m_infoButton);
    buttons->addWidget(m_compatibilityButton);
    // A dialog about no feature (the comment editor) has no pages to show.
    if (spec.featureCode == kNoFeature) {
        m_infoButton->hide();
        m_compatibilityButton->hide();
    }
    buttons->addStretch(1);
    if (m_selectorValue) {
        m_headProblem = new QLabel(this);
        m_headProblem->setObjectName(QStringLiteral("SelectorProblem"));
        m_headProblem->setTextFormat(Qt::PlainText);
        m_headProblem->setWordWrap(true);
        m_headProblem->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // However long the reason, it wraps in the room beside the buttons and never widens the dialog.
        m_headProblem->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        buttons->addWidget(m_headProblem, 4);
    }
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("OK"));
    m_ok->setDefault(true);
    m_ok->setEnabled(false);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("Cancel"));
    m_cancel->setAutoDefault(false);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    m_layout->addLayout(buttons);

    m_growTimer = new QTimer(this);
    m_growTimer->setInterval(kGrowInterval);
    connect(m_growTimer, &QTimer::timeout, this, [this] { growStep(); });

    new DialogKeyPreview(this, [this] { reject(); }, [this] { acceptIfAllowed(); });
}

StatementEditorDialogBase::~StatementEditorDialogBase() = default;

void StatementEditorDialogBase::setBody(QLayout *body)
{
    m_layout->insertLayout(0, body, 1);
}

QLineEdit *StatementEditorDialogBase::takeSelectorValue()
{
    m_layout->removeWidget(m_selectorValue);
    return m_selectorValue;
}

void StatementEditorDialogBase::ensureLoaded()
{
    if (m_loaded)
        return;
    m_loaded = true;
    if (SheetDocument *document = frontSheetDocument())
        m_namespacePrefixes = declaredNamespacePrefixes(document->text());
    load();
}

void StatementEditorDialogBase::load()
{
    SetUpExplanation();
    SetUpInfoBar();
    UpdateControls();
}

void StatementEditorDialogBase::SetSelectorValue(const QString &text)
{
    ensureLoaded();
    preload(text);
    m_preloaded = true;
    m_preloadText = text;
    m_builtAtPreload = head();
    checkHead();
}

QString StatementEditorDialogBase::GetSelectorValue()
{
    ensureLoaded();
    if (exec() != QDialog::Accepted)
        return QString();
    const QString built = head();
    if (m_preloaded && built == m_builtAtPreload)
        return m_preloadText;
    return built;
}

void StatementEditorDialogBase::acceptIfAllowed()
{
    if (m_ok->isEnabled())
        accept();
}

void StatementEditorDialogBase::SetUpExplanation()
{
    if (m_explanation) {
        // A group written over several lines is explained as the one line its box shows.
        m_explanation->setText(DescribeNewRule(oneLineHead(head())));
        m_explanation->setToolTip(m_explanation->text());
    }
    // Whatever changed the head, OK follows what it now is.
    checkHead();
}

void StatementEditorDialogBase::allowOK(bool complete)
{
    m_complete = complete;
    if (m_headProblem)
        checkHead();
    else
        m_ok->setEnabled(complete);
}

void StatementEditorDialogBase::checkHead()
{
    if (!m_headProblem)
        return;   // no selector: the dialog sets OK itself
    // Every field whose text goes into the head is read with it, as a browser reads the rule: a brace, a ";" or
    // a bracket left open would end the rule early or take in the rules after it.
    // A head the sheet holds already and the user has not changed is no write (OK gives it back as written), so
    // it is never held back: the check is for what the dialog would write.
    const QString built = head();
    const QString problem = m_preloaded && built == m_builtAtPreload ? QString()
                                                                      : selectorHeadProblem(built, m_namespacePrefixes);
    m_headProblem->setText(problem);
    m_headProblem->setToolTip(problem);
    m_ok->setEnabled(m_complete && problem.isEmpty());
}

void StatementEditorDialogBase::SetUpInfoBar()
{
    ShowSupportWarnings(GetWhichFeature());
}

void StatementEditorDialogBase::ShowInfo()
{
    showPage(GetInfoPagePath(GetWhichFeature()));
}

void StatementEditorDialogBase::ShowCompatabilityInfo()
{
    showPage(GetCompatibilityPagePath(GetWhichFeature()));
}

int StatementEditorDialogBase::infoPaneGrowth() const
{
    // A pane of two and a half inches, and the margin below it.
    return twipsToPixels(this, 3600) + twipsToPixels(this, 600);
}

bool StatementEditorDialogBase::isGrowing() const
{
    return m_growTimer->isActive();
}

void StatementEditorDialogBase::showPage(const QString &path)
{
    m_infoPage = path;
    const bool first = !m_info;
    if (first) {
        m_info = new QWebEngineView(this);
        m_info->setObjectName(QStringLiteral("Info"));
        m_info->setMinimumHeight(0);
        m_layout->addWidget(m_info, 0);
    }
    m_info->setUrl(QUrl::fromLocalFile(path));
    if (!first)
        return;
    // The pane opens below what the dialog showed, and the dialog grows down to hold it, in equal steps.
    m_info->show();
    m_growFrom = height();
    m_growSteps = 0;
    m_growStep = infoPaneGrowth() / kGrowSteps;
    m_info->setMinimumHeight(0);
    m_growTimer->start();
}

void StatementEditorDialogBase::growStep()
{
    ++m_growSteps;
    // The room the dialog gains goes to the pane, less the margin kept below it.
    const int grown = m_growStep * m_growSteps;
    m_info->setMinimumHeight(std::max(0, grown - twipsToPixels(this, 600)));
    resize(width(), m_growFrom + grown);
    repaint();
    if (m_growSteps >= kGrowSteps)
        m_growTimer->stop();
}
