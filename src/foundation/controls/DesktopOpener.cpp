#include "DesktopOpener.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

namespace {

class TQtServicesOpener : public TDesktopOpener {
public:
    void Open(const QUrl& url, std::function<void()> failed) override {
        if (!QDesktopServices::openUrl(url) && failed) failed();
    }
};

TDesktopOpener* installed = nullptr;

} // namespace

TDesktopOpener& DesktopOpener() {
    static TQtServicesOpener qtServices;
    return installed != nullptr ? *installed : qtServices;
}

void SetDesktopOpener(TDesktopOpener* opener) {
    installed = opener;
}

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
    process->setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString()});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    connect(process, &QProcess::finished, this,
            [process, failed](int code, QProcess::ExitStatus status) {
                process->deleteLater();
                if ((status != QProcess::NormalExit || code != 0) && failed) failed();
            });
    connect(process, &QProcess::errorOccurred, this,
            [process, failed](QProcess::ProcessError error) {
                if (error != QProcess::FailedToStart) return;
                process->deleteLater();
                if (failed) failed();
            });
    process->start();
}
