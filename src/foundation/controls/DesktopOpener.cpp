/*
 * Hands addresses to the desktop, through Qt's services or through an xdg-open process, and
 * reports failure by callback. DesktopOpener picks the installed opener or the built-in one.
 * TXdgOpener starts a process for each address and returns at once; the process's signals later
 * decide whether failed runs.
 */
#include "DesktopOpener.h"

#include <memory>

#include <QDesktopServices>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>

namespace {

class TQtServicesOpener : public TDesktopOpener {
public:
    void Open(const QUrl& url, std::function<void()> failed) override {
        if (!QDesktopServices::openUrl(url) && failed) failed();
    }
};

// Not owned: whoever installs an opener must restore nullptr before destroying it.
TDesktopOpener* installed = nullptr;

} // namespace

TDesktopOpener& DesktopOpener() {
    static TQtServicesOpener qtServices;
    return installed != nullptr ? *installed : qtServices;
}

void SetDesktopOpener(TDesktopOpener* opener) {
    installed = opener;
}

TXdgOpener::TXdgOpener(std::chrono::milliseconds lookUpTime, QObject* parent)
    : QObject(parent), lookUpTime_(lookUpTime) {}

TXdgOpener::~TXdgOpener() {
    // Openers still running when the program ends are let go without a word; a program they
    // started keeps running.
    for (QProcess* process : findChildren<QProcess*>())
        process->disconnect(this);
}

void TXdgOpener::Open(const QUrl& url, std::function<void()> failed) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    // Without xdg-open, Qt tries the desktop's other openers.
    if (program.isEmpty()) {
        if (!QDesktopServices::openUrl(url) && failed) failed();
        return;
    }
    auto* process = new QProcess(this);
    process->setProgram(program);
    // A local file goes as a plain path, anything else as its URL text.
    process->setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString()});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    // Shared by the started and finished handlers, which both outlast this call; it stays invalid
    // until the process has started.
    auto running = std::make_shared<QElapsedTimer>();
    connect(process, &QProcess::started, this, [running] { running->start(); });
    // With a look-up time of 20000 ms, a non-zero exit after 3 seconds runs failed, and one after
    // 25 seconds does not.
    connect(process, &QProcess::finished, this,
            [this, process, failed, running](int code, QProcess::ExitStatus status) {
                process->deleteLater();
                if (status == QProcess::NormalExit && code == 0) return;
                // Past the look-up a viewer was showing the address: its end is no failure.
                if (running->isValid() && running->elapsed() >= lookUpTime_.count()) return;
                if (failed) failed();
            });
    connect(process, &QProcess::errorOccurred, this,
            [process, failed](QProcess::ProcessError error) {
                // A process that never started sends no finished signal, so it is reported and
                // deleted here. A crash sends both signals and is left to the finished handler, so
                // that failed runs once.
                if (error != QProcess::FailedToStart) return;
                process->deleteLater();
                if (failed) failed();
            });
    process->start();
}
