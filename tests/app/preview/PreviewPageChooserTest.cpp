// The preview palette's page chooser names the current preview page however it was set: the wizards that
// link the sheet into pages change the stored pages behind the palette's back, and the chooser follows at once,
// not at the next start.

#include "PreviewFixture.h"

#include <QComboBox>

namespace {

using previewtest::PreviewFixture;

class PreviewPageChooser : public PreviewFixture
{
protected:
    QStringList chooserPages() const
    {
        QStringList pages;
        for (int i = 0; i < palette()->previewDocumentChooser()->count(); ++i)
            pages << palette()->previewDocumentChooser()->itemText(i);
        return pages;
    }
    QString chosen() const { return palette()->previewDocumentChooser()->currentText(); }
    QString newPage(const char *name)
    {
        return writeFile(QString::fromLatin1(name) + QStringLiteral(".html"),
                         "<html><head><title>t</title></head><body>x</body></html>");
    }
};

} // namespace

TEST_F(PreviewPageChooser, FollowsTheWizardsThatSetThePreviewPages)
{
    ASSERT_NE(palette(), nullptr);
    ASSERT_EQ(chosen(), page);
    const struct {
        const char *tool;
        std::function<QString(QStringList &)> FrameDialogs::*wizard;
        bool becomesCurrent;
    } cases[] = {
        // The breadcrumb trail's first page is the one to preview; the navigation bar's pages only join the list.
        {"miWizBreadCrumb", &FrameDialogs::BreadcrumbWizard, true},
        {"miWizNavbar", &FrameDialogs::NavbarWizard, false},
    };
    QStringList expected = {page};
    QString current = page;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tool);
        const QString target = newPage(c.tool);
        frameDialogs().*c.wizard = [target](QStringList &files) {
            files = {target};
            return QStringLiteral("ul.trail { margin: 0; }");
        };
        trigger(c.tool);
        expected << target;
        if (c.becomesCurrent)
            current = target;
        EXPECT_TRUE(readFile(target).contains("main.css"));
        EXPECT_EQ(GetPreviewFile(), current);
        EXPECT_TRUE(QTest::qWaitFor([&] { return chooserPages() == expected && chosen() == current; }, 10000))
            << chooserPages().join(u',').toStdString() << " / " << chosen().toStdString();
    }
}
