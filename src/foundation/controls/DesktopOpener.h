#pragma once

// Opening a page, a document or a web address in the program the desktop keeps for its kind.
// A desktop may tell only after a while that it has none (xdg-open ends with a failure once it
// has looked), so the caller hears of a failure through a callback, at once or later.

#include <chrono>
#include <functional>

#include <QObject>
#include <QUrl>

class TDesktopOpener {
public:
    virtual ~TDesktopOpener() = default;
    // Hands the address to the desktop; failed runs once when nothing could show it.
    virtual void Open(const QUrl& url, std::function<void()> failed) = 0;
};

// The opener in use: the installed one, else Qt's desktop services (whose URL handlers tests
// use to take the addresses).
TDesktopOpener& DesktopOpener();
// Installs an opener; nullptr restores Qt's.
void SetDesktopOpener(TDesktopOpener* opener);

// The freedesktop opener: xdg-open, whose exit status says whether a program took the address.
// xdg-open may stay as long as the program it started, so it is watched, never waited for.
// Where it runs the viewer itself it ends with the viewer's failure, even one that comes after
// the page was shown (a browser killed or crashed). So a failure counts only when xdg-open ends
// within the time it needs to find that no program can be started for the address: one that
// stayed longer had a viewer showing the address.
class TXdgOpener : public QObject, public TDesktopOpener {
    Q_OBJECT
public:
    // Looking through every opener and browser it knows takes xdg-open a few seconds, more than
    // ten on a busy machine.
    static constexpr std::chrono::milliseconds LookUpTime{20000};

    explicit TXdgOpener(std::chrono::milliseconds lookUpTime = LookUpTime,
                        QObject* parent = nullptr);
    ~TXdgOpener() override;
    void Open(const QUrl& url, std::function<void()> failed) override;

private:
    std::chrono::milliseconds lookUpTime_;
};
