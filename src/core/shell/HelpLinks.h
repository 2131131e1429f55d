#pragma once

#include <QList>
#include <QString>

#include <functional>

// Help pages, web links, URL encoding and the validation request.
//
// Pages open in the user's fixed browser: the application installs the opener (the browser path the user set,
// else the system's default browser); core code only names the page or address.

using PageOpener = std::function<bool(const QString &fileOrAddress)>;
// Installs the opener and gives back the previous one.
PageOpener setPageOpener(PageOpener opener);
// Opens a local file or a web address; false when there is nothing to open, no opener, or it failed.
bool OpenPage(const QString &fileOrAddress);

// The manual page of a topic ("File", "Edit", ..., "Index"; compared exactly, anything else gives the contents
// page) below Help_Files/manual, and the tutorial's first page below Help_Files/tutorial.
QString ManualTopicPage(const QString &topic);
QString TutorialPage();
void ShowManualTopic(const QString &topic);
void ShowTutorial();

// The help menu's web links. `group` is "" for the fixed items of the help menu and "CSS Blogs",
// "CSS Resources" or "CSS Books" for the items of those submenus, whose key is their tool name.
struct WebLink {
    QString key;
    QString caption;
    QString address;
    QString group;
};
const QList<WebLink> &WebLinks();
// The address of a key (exact comparison); "" for an unknown key.
QString WebLinkAddress(const QString &key);
// Opens the key's address; an unknown key opens nothing.
void OpenWebLink(const QString &key);

// Percent-encodes every UTF-8 byte outside the unreserved characters (letters, digits, "-", ".", "_", "~"),
// so "&", "=", "+", quotes and line breaks cannot change or cut a query.
QString URLEncode(const QString &text);

// The validation request for a style sheet text: the GET address of the validation service, or, when that
// would be longer than kMaxValidationUrlLength, a local page that posts the same fields to the service.
constexpr int kMaxValidationUrlLength = 8000;
QString ValidationServiceAddress();
QString BuildValidationURL(const QString &styleSheetText);
QString BuildValidationPostPage(const QString &styleSheetText);
// What to open: the GET address, or the path of the posting page (written to the private temporary folder
// and queued for deletion at shutdown). "" when the page cannot be written.
QString PrepareValidationRequest(const QString &styleSheetText);
