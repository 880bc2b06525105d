#pragma once

// "Specify": one of the bar and pie window's lists offered in a dialog, under a caption the
// caller gives.

#include <QDialog>

class QComboBox;
class QGroupBox;

class TSpecifyBarDlg : public QDialog {
    Q_OBJECT
public:
    // The list's entries and the chosen one are copied from the window's list.
    TSpecifyBarDlg(const QComboBox& from, const QString& caption, int helpContext,
                   QWidget* parent = nullptr);
    int Chosen() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QGroupBox* box_;
    QComboBox* list_;
    int helpContext_;
};
