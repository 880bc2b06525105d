#pragma once

// What the price update engine of the portfolio windows asks of the program: the message loop,
// the automatic mode, the other windows disabled during a batch, the update progress box, the
// question to save the open portfolio, and the windows a batch came from. The main window
// installs it, with the one progress box of the run, when it is made.

class QWidget;

void InstallPriceUpdateHost(QWidget* mainWindow);
void RemovePriceUpdateHost();
