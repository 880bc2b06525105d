#pragma once

// "Connect to Internet": brings the computer on line through the configured dial-up connection
// and leaves the connection up when it closes, with "connect.log" in the log folder.

#include <memory>

#include "ConnectRun.h"
#include "RunWindow.h"

class TRasConnDlg : public TRunWindow {
    Q_OBJECT
public:
    TRasConnDlg(QWidget* parent, TDialSettings settings, std::string logFolder,
                TDialupPhonebook& phonebook = DialupPhonebook());
    ~TRasConnDlg() override;

    TConnectRun& Run() { return *connectRun_; }

private:
    std::unique_ptr<TConnectRun> connectRun_;
};
