#pragma once

// "Merge Files": the letter whose series of companies files is merged, or "All". Two rows of
// self-checking buttons: "All" and "A" to "M", then "0-9" and "N" to "Z".

#include <QDialog>

class QButtonGroup;

class TMergeFilesDlg : public QDialog {
    Q_OBJECT
public:
    explicit TMergeFilesDlg(QWidget* parent = nullptr);

    // -1 for "All", 0 for "0-9", else 1 to 26 for "A" to "Z".
    int Letter() const;

private:
    QButtonGroup* letters_;
};
