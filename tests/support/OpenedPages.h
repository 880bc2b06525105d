#pragma once

// Stands in for the desktop's browser: takes the addresses the program asks it to open, for as
// long as it lives.

#include <vector>

#include <QObject>
#include <QUrl>

class TOpenedPages : public QObject {
    Q_OBJECT
public:
    // Takes the addresses of one scheme ("file" for the help pages).
    explicit TOpenedPages(const QString& scheme = QStringLiteral("file"));
    ~TOpenedPages() override;
    TOpenedPages(const TOpenedPages&) = delete;
    TOpenedPages& operator=(const TOpenedPages&) = delete;

    std::vector<QUrl> Pages;
public slots:
    void Open(const QUrl& url);

private:
    QString scheme_;
};
