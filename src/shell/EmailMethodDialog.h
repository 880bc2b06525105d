#pragma once

// "Send email": how the active report or chart goes by e-mail (sent without saving it, saved
// then sent, or reports and charts saved before chosen) and whether it is the message itself
// or an attachment.

#include <QDialog>

class QRadioButton;

class TEmailMethodDlg : public QDialog {
    Q_OBJECT
public:
    explicit TEmailMethodDlg(QWidget* owner);

    // A mode other than 0 starts on the files already saved.
    void SetMode(int mode);
    // The active window holds nothing that can be saved: only saved files can be sent.
    void SetNothingToSave();
    // After OK: 1 without saving, 2 save then send, 3 already saved.
    int Method() const { return method_; }
    bool AsAttachment() const { return asAttachment_; }
    int HelpContext() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void MethodChosen();
    void OKBtnClick();

    QRadioButton* withoutSaving_;
    QRadioButton* saveThenSend_;
    QRadioButton* alreadySaved_;
    QRadioButton* mainMessage_;
    QRadioButton* attachment_;
    int method_ = 1;
    bool asAttachment_ = true;
};
