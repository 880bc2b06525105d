// Build-time tool: puts the help pages beside the program, writes the small page of every help
// context number, and prints the manuals the program offers as PDF from the same pages.
//
//   q4_helpbook <pages folder> <help folder> <manuals folder> <edition title>

#include <cstdio>
#include <string>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QStringList>
#include <QTextDocument>

#include "HelpContexts.h"

namespace {

QString ReadText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

bool WriteText(const QString& path, const std::string& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(text.data(), qint64(text.size())) == qint64(text.size());
}

bool Fail(const QString& message) {
    std::fprintf(stderr, "q4_helpbook: %s\n", qPrintable(message));
    return false;
}

// The help folder afresh: the pages and their style sheet, then a page for each context number.
bool WriteHelpFolder(const QDir& pages, const QString& helpFolder, const THelpContextMap& map) {
    QDir out(helpFolder);
    if (out.exists() && !out.removeRecursively()) return Fail("cannot clear " + helpFolder);
    if (!QDir().mkpath(helpFolder)) return Fail("cannot make " + helpFolder);
    for (const QFileInfo& file : pages.entryInfoList(QDir::Files)) {
        if (file.suffix() == "txt") continue;
        if (!QFile::copy(file.filePath(), out.filePath(file.fileName())))
            return Fail("cannot copy " + file.filePath());
    }
    for (const THelpContext& entry : map.Entries) {
        const QString page = QString::fromStdString(PageFileOf(entry.Page));
        if (!pages.exists(page)) return Fail("the map names a missing page: " + page);
        for (int context = entry.First; context <= entry.Last; ++context) {
            const QString name = out.filePath(QString::number(context) + ".htm");
            if (!WriteText(name, HelpRedirectPage(entry.Page))) return Fail("cannot write " + name);
        }
    }
    return true;
}

// A page's body for paper: without its navigation bar, and with its links to other pages as
// plain text, since the pages do not lie beside the printed manual.
QString BodyOf(const QString& html) {
    static const QRegularExpression body("<body[^>]*>(.*)</body>",
                                         QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression nav("<div class=\"nav\">.*?</div>",
                                        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression pageLink("<a href=\"[^\":]*\">(.*?)</a>",
                                             QRegularExpression::DotMatchesEverythingOption);
    QString text = body.match(html).captured(1);
    text.remove(nav);
    return text.replace(pageLink, "\\1");
}

// The pages of the contents page, in the order it lists them.
QStringList ContentsOrder(const QDir& pages) {
    static const QRegularExpression link("href=\"([a-z0-9-]+\\.htm)[\"#]");
    QStringList order;
    auto it = link.globalMatch(ReadText(pages.filePath("index.htm")));
    while (it.hasNext()) {
        const QString page = it.next().captured(1);
        if (!order.contains(page)) order << page;
    }
    return order;
}

bool PrintManual(const QDir& pages, const QStringList& order, const QString& title,
                 const QString& path) {
    QString html = "<h1 class=\"cover\">" + title.toHtmlEscaped() + "</h1>";
    for (const QString& page : order)
        html += "<div style=\"page-break-before: always\">" +
                BodyOf(ReadText(pages.filePath(page))) + "</div>";
    QTextDocument document;
    document.setDefaultStyleSheet(ReadText(pages.filePath("print.css")));
    document.setBaseUrl(QUrl::fromLocalFile(pages.absolutePath() + "/"));
    document.setHtml(html);
    QPdfWriter writer(path);
    writer.setTitle(title);
    writer.setCreator(title);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter));
    document.print(&writer);
    if (QFileInfo(path).size() == 0) return Fail("cannot write " + path);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: q4_helpbook <pages> <help folder> <manuals folder> <title>\n");
        return 2;
    }
    // Printing needs fonts, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir pages(QString::fromLocal8Bit(argv[1]));
    const QString title = QString::fromLocal8Bit(argv[4]);
    const THelpContextMap map =
        ParseHelpContexts(ReadText(pages.filePath("contexts.txt")).toStdString());
    for (const std::string& error : map.Errors)
        Fail("contexts.txt: " + QString::fromStdString(error));
    if (!map.Errors.empty() || map.Entries.empty()) return 1;
    if (!WriteHelpFolder(pages, QString::fromLocal8Bit(argv[2]), map)) return 1;

    const QString manuals = QString::fromLocal8Bit(argv[3]);
    if (!QDir().mkpath(manuals)) return 1;
    const bool printed = PrintManual(pages, {"getting-started.htm"}, title + " Getting Started",
                                     manuals + "/" + title + " Getting Started.pdf") &&
                         PrintManual(pages, ContentsOrder(pages), title + " User Manual",
                                     manuals + "/" + title + " User Manual.pdf");
    return printed ? 0 : 1;
}
