/*
 * Exercises a URLEditor hosted by a RecordingValueHost, with a cached style sheet served as the
 * front sheet. The choice list is built from that sheet's url() addresses and the keywords. `use`
 * sets the property number text and file filter, and `load` fills the editor under a
 * SettingUpGuard so the fill is not reported. Each later change reaches the host as a written
 * value, checked through host.last, host.changes and host.numbers. The tests cover list contents,
 * parsing of loaded values, typing, locating through a file chooser, dropped files, clipboard and
 * enabling.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include "model/PropertyCodes.h"
#include "model/SheetValueLists.h"
#include "model/ValueLists.h"
#include "model/qnStyleSheet.h"
#include "properties/URLEditor.h"
#include "properties/URLValue.h"
#include "RecordingValueHost.h"

namespace {
struct URLFixture : ::testing::Test {
    URLFixture()
    {
        // The value lists are set up before the sheet and editor that use them.
        InitValueLists();
        sheet.setStyleSheetText(QStringLiteral("body { background-image: url(\"bg.gif\") }\n"
                                               "ul { list-style-image: url(dot.png) }"));
        // The sheet's statements are cached so its two addresses, bg.gif and dot.png, can be
        // listed.
        sheet.CacheStatements();
        setFrontStyleSheetProvider([this] { return &sheet; });
        editor = new URLEditor(&host);
        host.show();
    }
    // The provider and the file chooser are process-wide; they are reset so later tests do not
    // reach this fixture's sheet or a chooser lambda that is gone.
    ~URLFixture() override
    {
        setFrontStyleSheetProvider({});
        URLEditor::setFileChooser({});
    }
    void use(const char *number, const char *filter = kImageFileFilter)
    {
        editor->SetPropertyNameText(QString::fromLatin1(number));
        editor->SetFilter(QString::fromLatin1(filter));
    }
    void load(const QString &value)
    {
        // The guard keeps Clear and SetValue from reaching the host, so a load leaves host.changes
        // empty.
        SettingUpGuard loading;
        editor->Clear();
        editor->SetValue(value);
    }
    QStringList entries() const
    {
        QStringList out;
        for (int i = 0; i < editor->URLField()->count(); ++i)
            out << editor->URLField()->itemText(i);
        return out;
    }
    QString field() const { return editor->URLField()->currentText(); }
    // Drops data on the field's text box as a drag from a file manager would.
    bool drop(QMimeData *data)
    {
        // Events go to the combo box's text box, which is where a drag would land.
        QWidget *target = editor->URLField()->lineEdit();
        const QPointF at(5, 5);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        // The result is whether the enter event was accepted; the drop is sent even when it was
        // refused.
        const bool accepted = enter.isAccepted();
        QDropEvent dropped(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
        // The events do not own the mime data, so it is freed here; every caller hands drop a new
        // object.
        delete data;
        return accepted;
    }
    static QMimeData *files(const QStringList &paths)
    {
        auto *data = new QMimeData;
        QList<QUrl> urls;
        for (const QString &p : paths)
            urls << QUrl::fromLocalFile(p);
        data->setUrls(urls);
        return data;
    }

    qnStyleSheet sheet;
    RecordingValueHost host;
    URLEditor *editor;
};
} // namespace

TEST_F(URLFixture, ListAfterClear)
{
    // A new editor's property name text is "0".
    EXPECT_EQ(editor->PropertyNameText(), "0");
    use("1003");
    editor->Clear();
    // The list is an empty entry, none, the sheet's addresses in sheet order, then inherit.
    EXPECT_EQ(entries(), (QStringList{"", "none", "bg.gif", "dot.png", "inherit"}));
    EXPECT_EQ(field(), "");
    use("1093");
    editor->Clear();
    // The keyword the sheet uses too is listed once.
    EXPECT_EQ(entries(), (QStringList{"", "none", "bg.gif", "dot.png", "inherit"}));
    use("1", kStyleSheetFileFilter);
    editor->Clear();
    // With property number "1" and the style sheet filter, Clear leaves no entries at all.
    EXPECT_TRUE(entries().isEmpty());
}

TEST_F(URLFixture, LoadingValues)
{
    use("1003");
    const struct {
        const char *value, *field, *result;
    } cases[] = {
        {"url(pics/a.gif)", "pics/a.gif", "url(pics/a.gif)"},
        {"url(\"pics/a.gif\")", "pics/a.gif", "url(pics/a.gif)"},
        {"url('a.gif')", "a.gif", "url(a.gif)"},   // a string in either quote is the address it holds
        {"URL(a.gif)", "a.gif", "url(a.gif)"},
        {"url( a.gif )", " a.gif ", "url(a.gif)"},   // the blanks around an address are no part of it
        {"none", "none", "none"},
        {"inherit", "inherit", "inherit"},
        {"url(a.gif) !important", "a.gif", "url(a.gif)"},
        {"url(\"my pic.gif\")", "my pic.gif", "url(\"my pic.gif\")"},   // the address itself, quoted back
    };
    // The field shows the bare address, while GetValue wraps it in url() again and quotes it only
    // when it holds a blank; case, outer quotes and !important are dropped.
    for (const auto &c : cases) {
        load(QString::fromLatin1(c.value));
        EXPECT_EQ(field(), QString::fromLatin1(c.field)) << c.value;
        EXPECT_EQ(editor->GetValue(), QString::fromLatin1(c.result)) << c.value;
    }
    EXPECT_TRUE(host.changes.isEmpty());
    EXPECT_FALSE(editor->Dirty());
}

TEST_F(URLFixture, TypingReportsAtOnce)
{
    use("1093");
    load(QString());
    QLineEdit *text = editor->URLField()->lineEdit();
    text->setFocus();
    // "NONE" is reported as the keyword none, yet "Inherit" becomes an address, and only lowercase
    // inherit is reported as the keyword.
    QTest::keyClicks(text, QStringLiteral("NONE"));
    EXPECT_EQ(host.last(), "none");
    text->clear();
    EXPECT_EQ(host.last(), "");   // the host removes the declaration
    QTest::keyClicks(text, QStringLiteral("Inherit"));
    EXPECT_EQ(host.last(), "url(Inherit)");
    text->clear();
    QTest::keyClicks(text, QStringLiteral("inherit"));
    EXPECT_EQ(host.last(), "inherit");
    EXPECT_EQ(host.numbers.last(), 1093);
    EXPECT_FALSE(editor->Dirty());   // this editor never marks itself dirty

    // Index 2 is bg.gif, following the list order checked in ListAfterClear.
    editor->URLField()->setCurrentIndex(2);   // an address the sheet uses
    EXPECT_EQ(host.last(), "url(bg.gif)");

    use("1", kStyleSheetFileFilter);
    load(QString());
    QTest::keyClicks(text, QStringLiteral("none"));
    EXPECT_EQ(host.last(), "none");
}

TEST_F(URLFixture, EachKeyIsOneReportOfWhatWasTypedNothingCompleted)
{
    use("1093");
    load(QString());
    QLineEdit *text = editor->URLField()->lineEdit();
    text->setFocus();
    host.changes.clear();
    // Two keys give two reports, url(n) then url(no): the partial text is reported as an address.
    QTest::keyClicks(text, QStringLiteral("no"));
    EXPECT_EQ(text->text(), QStringLiteral("no"));   // "none" is in the list, and is not filled in
    EXPECT_EQ(host.changes, (QStringList{QStringLiteral("url(n)"), QStringLiteral("url(no)")}));
    // A pick from the list is one report too.
    host.changes.clear();
    editor->URLField()->setCurrentIndex(2);
    EXPECT_EQ(host.changes, QStringList{QStringLiteral("url(bg.gif)")});
}

TEST_F(URLFixture, LocatingAFileWithoutASavedSheet)
{
    use("1003");
    load(QString());
    QString askedTitle, askedFilter;
    URLEditor::setFileChooser([&](QWidget *, const QString &title, const QString &, const QString &filter) {
        askedTitle = title;
        askedFilter = filter;
        return QStringLiteral("/home/ann/my pics/bg.gif");
    });
    // The chooser is asked with the title "Locate" and a filter holding the image patterns.
    editor->LocateButton()->click();
    EXPECT_EQ(askedTitle, "Locate");
    EXPECT_TRUE(askedFilter.contains(QStringLiteral("*.gif")));
    // No sheet file: the path stays whole, quoted because of its blank.
    EXPECT_EQ(field(), "\"/home/ann/my pics/bg.gif\"");
    EXPECT_EQ(host.last(), "url(\"/home/ann/my pics/bg.gif\")");
    // Locating the same file a second time reports again but adds no second list entry.
    const qsizetype count = entries().size();
    editor->LocateURL();   // the same file again: one entry
    EXPECT_EQ(entries().size(), count);
    EXPECT_EQ(entries().count(QStringLiteral("\"/home/ann/my pics/bg.gif\"")), 1);

    // An empty path from the chooser is a cancel and leaves the field as it was.
    URLEditor::setFileChooser([](QWidget *, const QString &, const QString &, const QString &) { return QString(); });
    editor->LocateURL();   // cancelled
    EXPECT_EQ(field(), "\"/home/ann/my pics/bg.gif\"");
}

TEST_F(URLFixture, DroppingFiles)
{
    use("1003");
    load(QString());
    // The drop is accepted; with two files only the first is used, and the upper-case extension
    // still passes the image filter.
    EXPECT_TRUE(drop(files({QStringLiteral("/site/photo.GIF"), QStringLiteral("/site/other.png")})));
    EXPECT_EQ(field(), "/site/photo.GIF");   // the first file; no saved sheet, so the whole path
    EXPECT_EQ(host.last(), "url(/site/photo.GIF)");
    EXPECT_FALSE(entries().contains(QStringLiteral("/site/photo.GIF")));   // the list is rebuilt, not extended

    // A file whose name holds ")" arrives whole, quoted, not cut.
    drop(files({QStringLiteral("/site/a)b.gif")}));
    EXPECT_EQ(field(), "\"/site/a)b.gif\"");
    EXPECT_EQ(host.last(), "url(\"/site/a)b.gif\")");

    const qsizetype before = host.changes.size();
    // Neither file is taken, and refused text neither adds a report nor changes the field.
    drop(files({QStringLiteral("/site/photo.Jpg")}));   // not in the filter
    drop(files({QStringLiteral("/site/README")}));      // no extension
    auto *text = new QMimeData;
    text->setText(QStringLiteral("dropped text"));
    EXPECT_FALSE(drop(text));
    EXPECT_EQ(host.changes.size(), before);
    EXPECT_EQ(field(), "\"/site/a)b.gif\"");

    use("1", kStyleSheetFileFilter);
    drop(files({QStringLiteral("/site/more.css")}));
    // With the style sheet filter a .css file is accepted and reported as an address.
    EXPECT_EQ(host.last(), "url(/site/more.css)");
}

TEST_F(URLFixture, ClipboardAndState)
{
    use("1003");
    load(QStringLiteral("url(a.gif)"));
    editor->URLField()->lineEdit()->selectAll();
    // Cut puts the bare address on the clipboard and reports the value as empty; Paste reports it
    // back as url(a.gif).
    editor->Cut();
    EXPECT_EQ(QApplication::clipboard()->text(), "a.gif");
    EXPECT_EQ(host.last(), "");
    editor->Paste();
    EXPECT_EQ(host.last(), "url(a.gif)");
    editor->Disable();
    EXPECT_FALSE(editor->URLField()->isEnabled());
    EXPECT_FALSE(editor->LocateButton()->isEnabled());
    editor->Enable();
    EXPECT_TRUE(editor->LocateButton()->isEnabled());
}
