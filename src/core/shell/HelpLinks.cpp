/*
 * Resolves the program's help pages and web links to local files or addresses, opens them through
 * one replaceable opener, and prepares requests to the CSS validation service. Manual and tutorial
 * pages are paths below helpFilesFolder(), and web links are built once into a static list and
 * looked up by key. ShowManualTopic, ShowTutorial and OpenWebLink all end in OpenPage, which calls
 * whatever function setPageOpener installed, so nothing opens before an opener is set. A sheet to
 * validate goes out as a GET address when that is short enough; otherwise it goes as a temporary
 * HTML page that posts it by itself.
 */
#include "shell/HelpLinks.h"

#include <QDir>
#include <QHash>

#include <utility>

#include "shell/DataFolders.h"
#include "shell/TempFiles.h"
#include "shell/TemplateText.h"

namespace {
PageOpener &opener()
{
    // As a function-local static, the opener is made on first use, starts empty and lives until
    // the program ends.
    static PageOpener o;
    return o;
}

QString helpPage(const QString &relative)
{
    // The relative path is joined onto the help folder as it is found at the time of the call.
    return QDir(helpFilesFolder()).filePath(relative);
}

QList<WebLink> makeWebLinks()
{
    // The maker's own pages ship with the program below Help_Files/Online.
    auto own = [](const char *key, const char *caption, const char *page) {
        // Links to the program's own pages carry a local file path in the address field and have
        // no group.
        return WebLink{QString::fromLatin1(key), QString::fromLatin1(caption),
                       helpPage(QStringLiteral("Online/") + QString::fromLatin1(page)), QString()};
    };
    // Other links keep their address as given; the caption is read as UTF-8, and the group stays
    // empty for links that belong to no group.
    auto web = [](const char *key, const char *caption, const char *address, const char *group = "") {
        return WebLink{QString::fromLatin1(key), QString::fromUtf8(caption), QString::fromLatin1(address),
                       QString::fromLatin1(group)};
    };
    // Entries that carry the same group text belong together, which is how the blog, resource and
    // book links are gathered.
    const char *blogs = "CSS Blogs";
    const char *resources = "CSS Resources";
    const char *books = "CSS Books";
    // The keys here are what callers pass to WebLinkAddress and OpenWebLink, and the list keeps
    // this order.
    return {
        own("Contact", "Contact", "contact.html"),
        own("Courses", "Web Development Courses", "courses.html"),
        own("Resources", "CSS Resources", "resources.html"),
        own("BetaBlog", "Beta", "beta.html"),
        own("StandardsBlog", "Standards", "standards.html"),
        own("QuenlithBlog", "Quenlith", "quenlith.html"),
        web("MailingList", "Join CSS Mailing List", "https://lists.w3.org/Archives/Public/www-style/"),
        web("NewsGroup", "CSS Newsgroup", "https://groups.google.com/g/comp.infosystems.www.authoring.stylesheets"),

        web("miHBlogCSSWG", "CSS Working Group", "https://www.w3.org/blog/CSS/", blogs),
        web("miHBlogCSSTricks", "CSS-Tricks", "https://css-tricks.com/", blogs),
        web("miHBlogSmashing", "Smashing Magazine: CSS", "https://www.smashingmagazine.com/category/css/", blogs),
        web("miHBlogWebKit", "WebKit Blog", "https://webkit.org/blog/", blogs),
        web("miHBlogMozillaHacks", "Mozilla Hacks", "https://hacks.mozilla.org/", blogs),
        web("miHBlogChrome", "Chrome for Developers", "https://developer.chrome.com/blog", blogs),
        web("miHBlogWebDev", "web.dev Blog", "https://web.dev/blog", blogs),
        web("miHBlogAListApart", "A List Apart", "https://alistapart.com/", blogs),
        web("miHBlogMeyerweb", "Eric Meyer", "https://meyerweb.com/", blogs),
        web("miHBlogQuirksmode", "QuirksMode", "https://www.quirksmode.org/blog/", blogs),

        web("miHResW3CCSS", "W3C Cascading Style Sheets", "https://www.w3.org/Style/CSS/", resources),
        web("miHResCSS21", "CSS 2.1 Recommendation", "https://www.w3.org/TR/CSS21/", resources),
        web("miHResCSSCurrentWork", "CSS Current Work", "https://www.w3.org/Style/CSS/current-work", resources),
        web("miHResMDNCSS", "MDN: CSS", "https://developer.mozilla.org/en-US/docs/Web/CSS", resources),
        web("miHResMDNReference", "MDN: CSS Reference", "https://developer.mozilla.org/en-US/docs/Web/CSS/Reference",
            resources),
        web("miHResLearnCSS", "Learn CSS", "https://web.dev/learn/css", resources),
        web("miHResCanIUse", "Can I Use", "https://caniuse.com/", resources),
        web("miHResValidator", "W3C CSS Validation Service", "https://jigsaw.w3.org/css-validator/", resources),
        web("miHResZenGarden", "CSS Zen Garden", "https://csszengarden.com/", resources),

        web("miHBookDefinitiveGuide", "CSS: The Definitive Guide",
            "https://openlibrary.org/search?q=CSS%3A+The+Definitive+Guide", books),
        web("miHBookCSSMastery", "CSS Mastery", "https://openlibrary.org/search?q=CSS+Mastery", books),
        web("miHBookBulletproof", "Bulletproof Web Design", "https://openlibrary.org/search?q=Bulletproof+Web+Design",
            books),
        web("miHBookZenOfCSS", "The Zen of CSS Design", "https://openlibrary.org/search?q=The+Zen+of+CSS+Design",
            books),
        web("miHBookWebStandards", "Designing with Web Standards",
            "https://openlibrary.org/search?q=Designing+with+Web+Standards", books),
    };
}
} // namespace

PageOpener setPageOpener(PageOpener newOpener)
{
    // Installs the new opener and hands back the previous one, so it can be put back later.
    return std::exchange(opener(), std::move(newOpener));
}

bool OpenPage(const QString &fileOrAddress)
{
    // An empty target and an unset opener both answer false without calling anything; otherwise
    // the answer is whatever the opener returns.
    if (fileOrAddress.isEmpty() || !opener())
        return false;
    return opener()(fileOrAddress);
}

QString ManualTopicPage(const QString &topic)
{
    // An unknown topic, an empty one included, falls back to the manual's index.html, while
    // "Index" maps to real_index.html instead.
    static const QHash<QString, QString> pages = {
        {QStringLiteral("File"), QStringLiteral("file.html")},
        {QStringLiteral("Edit"), QStringLiteral("edit.html")},
        {QStringLiteral("Style"), QStringLiteral("style.html")},
        {QStringLiteral("Statement"), QStringLiteral("statement.html")},
        {QStringLiteral("Preview"), QStringLiteral("preview.html")},
        {QStringLiteral("Window"), QStringLiteral("window.html")},
        {QStringLiteral("HandCoding"), QStringLiteral("hand_coding.html")},
        {QStringLiteral("Properties"), QStringLiteral("properties.html")},
        {QStringLiteral("Palettes"), QStringLiteral("palettes.html")},
        {QStringLiteral("WorkSpace"), QStringLiteral("workspace.html")},
        {QStringLiteral("Options"), QStringLiteral("options.html")},
        {QStringLiteral("Index"), QStringLiteral("real_index.html")},
    };
    return helpPage(QStringLiteral("manual/") + pages.value(topic, QStringLiteral("index.html")));
}

QString TutorialPage()
{
    return helpPage(QStringLiteral("tutorial/index.html"));
}

void ShowManualTopic(const QString &topic)
{
    OpenPage(ManualTopicPage(topic));
}

void ShowTutorial()
{
    OpenPage(TutorialPage());
}

const QList<WebLink> &WebLinks()
{
    // The list is built on the first call, so helpFilesFolder() is read once and the paths of the
    // program's own pages stay fixed after that.
    static const QList<WebLink> links = makeWebLinks();
    return links;
}

QString WebLinkAddress(const QString &key)
{
    // This is a linear search; an unknown key gives an empty address, which OpenPage then turns
    // down.
    for (const WebLink &link : WebLinks())
        if (link.key == key)
            return link.address;
    return QString();
}

void OpenWebLink(const QString &key)
{
    OpenPage(WebLinkAddress(key));
}

QString URLEncode(const QString &text)
{
    // The text is percent-encoded from its UTF-8 bytes with only unreserved characters left as
    // they are, so a space becomes %20 and "&" becomes %26 and cannot end the text field.
    return QString::fromLatin1(text.toUtf8().toPercentEncoding());
}

QString ValidationServiceAddress()
{
    return QStringLiteral("https://jigsaw.w3.org/css-validator/validator");
}

namespace {
// The request's fields besides the text, in the order the service documents them.
const std::pair<const char *, const char *> kValidationFields[] = {
    {"warning", "1"}, {"profile", "css2"}, {"usermedium", "all"}};
} // namespace

QString BuildValidationURL(const QString &styleSheetText)
{
    // The text comes first, then the three fixed fields: "a{}" gives
    // ...?text=a%7B%7D&warning=1&profile=css2&usermedium=all.
    QString url = ValidationServiceAddress() + QStringLiteral("?text=") + URLEncode(styleSheetText);
    for (const auto &[name, value] : kValidationFields)
        url += QLatin1Char('&') + QLatin1String(name) + QLatin1Char('=') + QLatin1String(value);
    return url;
}

QString BuildValidationPostPage(const QString &styleSheetText)
{
    // The page submits its only form as soon as it loads, and the sheet passes through HtmlEscape
    // before it goes into the page.
    QString page = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>CSS validation</title>"
                                  "</head>\n<body onload=\"document.forms[0].submit()\">\n"
                                  "<form method=\"post\" enctype=\"multipart/form-data\" action=\"")
                   + HtmlEscape(ValidationServiceAddress()) + QStringLiteral("\">\n");
    // The parser drops one line break right after the start tag: this one, not the sheet's own.
    page += QStringLiteral("<textarea name=\"text\" hidden>\n") + HtmlEscape(styleSheetText)
            + QStringLiteral("</textarea>\n");
    // The same three fields as the GET address go in as hidden inputs, so both ways ask the
    // service for the same check.
    for (const auto &[name, value] : kValidationFields)
        page += QStringLiteral("<input type=\"hidden\" name=\"%1\" value=\"%2\">\n")
                    .arg(QLatin1String(name), QLatin1String(value));
    // Without scripts the onload submit cannot run, so a visible submit button is offered instead.
    page += QStringLiteral("<noscript><input type=\"submit\" value=\"OK\"></noscript>\n</form>\n</body></html>\n");
    return page;
}

QString PrepareValidationRequest(const QString &styleSheetText)
{
    const QString url = BuildValidationURL(styleSheetText);
    // kMaxValidationUrlLength is compared with the length of the whole encoded address, not with
    // the length of the sheet.
    if (url.size() <= kMaxValidationUrlLength)
        return url;
    // A longer sheet is written to an HTML page in the private temp folder; when that write fails,
    // the empty path is returned as it is.
    const QString page = MakeTempFileInFolder(PrivateTempFolder(), QStringLiteral("html"),
                                              BuildValidationPostPage(styleSheetText).toUtf8());
    if (!page.isEmpty())
        QueueFileToDelete(page); // the browser may still read it for a while: it goes at shutdown
    return page;
}
