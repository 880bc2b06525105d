/*
 * Asks a yes-or-no question whose wording the caller puts into public fields after construction.
 * For that reason the constructor just builds the widgets, and showEvent fills them, sizes the
 * text box to its lines and centres the dialog. Whichever way the dialog is closed, done() turns
 * the tick box into AskAgain for the caller to read.
 */
#include "ConfirmDownloadDialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

#include "QtText.h"
#include "WindowPlace.h"

TConfirmDownloadDlg::TConfirmDownloadDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TConfirmDownloadDlg"));
    setWindowTitle(QStringLiteral("Confirmation"));
    setToolTip(QStringLiteral("Do not ask on start-up until the next set of prices is available."));
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("ConfirmPicture"));
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    picture->setPixmap(
        style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, this).pixmap(iconSize));
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("LTitle"));
    QFont bigger = title_->font();
    bigger.setBold(true);
    title_->setFont(bigger);
    contents_ = new QPlainTextEdit(this);
    contents_->setObjectName(QStringLiteral("ContentsMemo"));
    contents_->setReadOnly(true);
    contents_->setFrameShape(QFrame::NoFrame);
    contents_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    contents_->setLineWrapMode(QPlainTextEdit::NoWrap);
    askAgainBox_ = new QCheckBox(QStringLiteral("&Don't ask again"), this);
    askAgainBox_->setObjectName(QStringLiteral("AskAgainBox"));
    auto* yesBtn = new QPushButton(QStringLiteral("&Yes"), this);
    yesBtn->setObjectName(QStringLiteral("YesBtn"));
    // Enter therefore answers Yes, while Escape goes through reject() and counts as No.
    yesBtn->setDefault(true);
    auto* noBtn = new QPushButton(QStringLiteral("&No"), this);
    noBtn->setObjectName(QStringLiteral("NoBtn"));
    connect(yesBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(noBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto* text = new QVBoxLayout;
    text->addWidget(title_);
    text->addWidget(contents_);
    // Room to spare goes below the text, never between the heading and the text.
    text->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addLayout(text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(yesBtn);
    buttons->addWidget(noBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(askAgainBox_);
    layout->addLayout(buttons);
}

void TConfirmDownloadDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous event comes from the window system, as when a minimised window is restored.
    // Filling the dialog again then would clear a tick the user has already made.
    if (event->spontaneous()) return;
    title_->setText(ToQString(Title));
    QString text = ToQString(Text);
    // Both kinds of line end are brought to a single carriage return before the split: "A\r\nB\rC"
    // gives three lines and no empty one between A and B. An empty text still gives one line, so
    // the box keeps some height.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    const QStringList lines = text.split(QLatin1Char('\r'));
    contents_->setPlainText(lines.join(QLatin1Char('\n')));
    // The memo shows every line, as wide as the longest.
    const QFontMetrics metrics = contents_->fontMetrics();
    int width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    // With a document margin of 4 this is 2 * 4 + 4 = 12. Three lines with a spacing of 15, the
    // longest 200 wide, then make a box 220 by 57.
    const int margins = 2 * static_cast<int>(contents_->document()->documentMargin()) + 4;
    contents_->setFixedSize(width + margins + 8,
                            static_cast<int>(lines.size()) * metrics.lineSpacing() + margins);
    askAgainBox_->setToolTip(ToQString(AskHint));
    askAgainBox_->setVisible(AskAgain);
    askAgainBox_->setChecked(false);
    // The size the box took as it began to show was that of an empty memo.
    layout()->activate();
    adjustSize();
    // Centring uses the dialog's size, so it must follow adjustSize().
    if (QWidget* main = ApplicationMainForm()) CentreOnMainForm(*main, *this);
}

// Accept and reject both end here. AskAgain is set before the base class closes the dialog and
// sends its signals. A box that was hidden is unticked, so AskAgain comes back true: a caller that
// shows the dialog again must set it anew.
void TConfirmDownloadDlg::done(int result) {
    AskAgain = !askAgainBox_->isChecked();
    QDialog::done(result);
}
