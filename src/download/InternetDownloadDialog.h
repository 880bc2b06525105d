#pragma once

// "Download from Internet": the window of one download run. It is given the run's job (the
// connection, the data source's site, login and file location, the download folder and the
// files), shown modally, and read afterwards for the outcome. It closes by itself when every
// file arrived; after a failure it stays with its log until Cancel (an automatic run closes).

#include <memory>

#include "DownloadRun.h"
#include "RunWindow.h"

class QLabel;
class QProgressBar;
class TQtHttpTransfer;

class TRasDownDlg : public TRunWindow {
    Q_OBJECT
public:
    TRasDownDlg(QWidget* parent, TDownloadJob job, TDialupPhonebook& phonebook = DialupPhonebook());
    ~TRasDownDlg() override;

    TDownloadOutcome Outcome() const;
    const TDownloadJob& Job() const;

    void ShowProgress(long long received, long long total) override;

private:
    std::unique_ptr<TQtHttpTransfer> http_;
    std::unique_ptr<TDownloadRun> downloadRun_;
    QProgressBar* progressBar_;
    QLabel* perCent_;
};
