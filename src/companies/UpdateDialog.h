#pragma once

// "Update portfolio" (retitled by its caller): the data source whose download list updates the
// prices. The caller sets the update source, shows it modally and reads the source chosen on OK.

#include <QDialog>

class QComboBox;
class QPushButton;

class TUpdateDialog : public QDialog {
    Q_OBJECT
public:
    explicit TUpdateDialog(QWidget* owner = nullptr);

    // The data source, 1 to the number of sources; 0 for none.
    int UpdateSource = 0;
    int HelpContext = 0;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OKBtnClick();

    QComboBox* sourceBox_;
    QPushButton* okBtn_;
};
