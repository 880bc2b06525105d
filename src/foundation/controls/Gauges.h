#pragma once

// The progress windows of long operations. Each is shown without being modal by the operation
// that uses it, which lets the message loop run after every item; a window with a Cancel
// button only records the request (ModalResult becomes mrCancel) and stays up until the
// operation, finding the request, closes it.

#include <string>

#include <QDialog>

class QLabel;
class QProgressBar;

// On while a merge or a sorting window is shown: the download-list window leaves its
// deactivation work undone meanwhile.
extern bool MergeGaugeShowing;
extern bool SortingGaugeShowing;

// What the windows share: no border icons, a modal result that Cancel and Escape only set.
class TGaugeWindow : public QDialog {
    Q_OBJECT
public:
    TGaugeWindow(QWidget* owner, const char* className, const char* caption);

    int ModalResult() const { return result_; }
    void SetModalResult(int result) { result_ = result; }

protected:
    // Escape or the window manager asking to close: a request to cancel, the window stays.
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    void CentreOverMainForm();

private:
    int result_ = 0;
};

// A bar with its percentage beside it.
struct TGaugeRow {
    QProgressBar* Bar = nullptr;
    QLabel* Percent = nullptr;
};

class TMergeGauge : public TGaugeWindow {
    Q_OBJECT
public:
    explicit TMergeGauge(QWidget* owner = nullptr);
    ~TMergeGauge() override;

    void SetLetterPosition(int n);
    void SetFilePosition(int n);
    void SetNamePosition(int n);
    void SetLetter(const std::string& text);
    void SetFileName(const std::string& text);
    void SetCompanyName(const std::string& text);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QLabel* letterText_;
    TGaugeRow letter_;
    QLabel* fileText_;
    TGaugeRow file_;
    QLabel* nameText_;
    TGaugeRow name_;
};

class TSortingGauge : public TGaugeWindow {
    Q_OBJECT
public:
    explicit TSortingGauge(QWidget* owner = nullptr);
    ~TSortingGauge() override;

    void SetPosition(int n);
    void SetFileName(const std::string& text);
    void SetOrderName(const std::string& text);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QLabel* fileText_;
    QLabel* orderText_;
    TGaugeRow row_;
};

class TCheckGauge : public TGaugeWindow {
    Q_OBJECT
public:
    explicit TCheckGauge(QWidget* owner = nullptr);

    // The number of steps the bar counts to; 1 until set.
    void SetMax(int steps);
    // The bar to n, and n / steps as a whole percentage (0 with no steps).
    void SetPosition(int n);
    void StepIt();
    void SetFileName(const std::string& text);

protected:
    void showEvent(QShowEvent* event) override;

private:
    int steps_ = 1;
    int position_ = 0;
    QLabel* fileText_;
    TGaugeRow row_;
};
