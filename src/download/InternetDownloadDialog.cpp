/*
 * Joins one download run to a window: the run is given the job, this window and the HTTP transfer,
 * while the base class gets a plain pointer to the run. The constructor lays out the rows and
 * registers the labels by field. Byte counts arrive through ShowProgress; the outcome and the job
 * are read straight from the run.
 */
#include "InternetDownloadDialog.h"

#include <algorithm>
#include <cmath>

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "QtHttpTransfer.h"
#include "WindowPlace.h"

// The run takes a reference to the transfer, so http_ has to be built first; the order of the
// members in the class sees to that.
TRasDownDlg::TRasDownDlg(QWidget* parent, TDownloadJob job, TDialupPhonebook& phonebook)
    : TRunWindow(parent), http_(std::make_unique<TQtHttpTransfer>()),
      downloadRun_(std::make_unique<TDownloadRun>(std::move(job), *this, *http_, phonebook)) {
    SetRun(downloadRun_.get());
    setObjectName(QStringLiteral("TRasDownDlg"));
    setWindowTitle(QStringLiteral("Download from Internet"));
    AddField(TRunField::WebSite, "WebSite:", "LTxtWebSite");
    AddField(TRunField::WebStatus, "Status:", "LTxtWebStatus");
    AddField(TRunField::Destination, "Destination:", "LTxtDestination");
    auto* download = new QLabel(QStringLiteral("-"), this);
    download->setObjectName(QStringLiteral("LTxtDownload"));
    download->setTextFormat(Qt::PlainText);
    auto* number = new QLabel(this);
    number->setObjectName(QStringLiteral("LDownNumber"));
    auto* downloadRow = new QHBoxLayout;
    downloadRow->addWidget(download);
    downloadRow->addWidget(number);
    downloadRow->addStretch();
    Fields()->addRow(QStringLiteral("Download:"), downloadRow);
    RegisterField(TRunField::Download, download);
    RegisterField(TRunField::FileNumber, number);

    progressBar_ = new QProgressBar(this);
    progressBar_->setObjectName(QStringLiteral("ProgressBar"));
    progressBar_->setTextVisible(false);
    perCent_ = new QLabel(this);
    perCent_->setObjectName(QStringLiteral("LPerCent"));
    // Room for the widest figure is kept from the start, so the bar beside it does not shrink as
    // the digits grow.
    perCent_->setMinimumWidth(perCent_->fontMetrics().horizontalAdvance(QStringLiteral("100%")));
    auto* progress = new QHBoxLayout;
    progress->addWidget(progressBar_, 1);
    progress->addWidget(perCent_);
    Body()->addLayout(progress);
}

TRasDownDlg::~TRasDownDlg() {
    // The transfer goes first, so that no answer reaches a run that has gone.
    http_.reset();
}

TDownloadOutcome TRasDownDlg::Outcome() const {
    return downloadRun_->Outcome();
}

const TDownloadJob& TRasDownDlg::Job() const {
    return downloadRun_->Job();
}

void TRasDownDlg::ShowProgress(long long received, long long total) {
    // Without a known total the bar runs to 100, received is capped there and the percentage stays
    // blank.
    const long long maximum = total > 0 ? total : 100;
    // The bar counts in kilobytes when the file is too big for its whole numbers.
    const long long scale = std::max(1LL, maximum / 1000000000LL + 1);
    // A total of 5,000,000,000 gives a scale of 6 and a maximum of 833,333,333, which fits an int;
    // below 1,000,000,000 the scale is 1.
    progressBar_->setMaximum(static_cast<int>(maximum / scale));
    progressBar_->setValue(static_cast<int>(std::min(received, maximum) / scale));
    perCent_->setText(total > 0 ? QString::number(std::llround(100.0 * received / total)) + "%"
                                : QString());
}
