#pragma once

// Short names for the command switches inside the main window's files.

#include "BankSwitch.h"
#include "CompanySwitch.h"
#include "GeneralSwitch.h"
#include "PortfolioSwitch.h"

inline TGenSwitch& Gen() {
    return TGenSwitch::Instance();
}
inline TPortSwitch& Port() {
    return TPortSwitch::Instance();
}
inline TCompSwitch& Comp() {
    return TCompSwitch::Instance();
}
inline TBankSwitch& Bank() {
    return TBankSwitch::Instance();
}
