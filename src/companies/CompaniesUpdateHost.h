#pragma once

// The program's side of the updates of companies files: the message loop, the automatic mode
// and the update progress box (the same as the portfolio updates use), the companies windows,
// and the window a run came from.

class TCompaniesUpdateHost;

TCompaniesUpdateHost& ProgramCompaniesUpdateHost();
