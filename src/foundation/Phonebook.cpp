#include "Phonebook.h"

namespace {

TDialupPhonebook NoPhonebook;
TDialupPhonebook* Installed = nullptr;

} // namespace

void SetDialupPhonebook(TDialupPhonebook* phonebook) {
    Installed = phonebook;
}

TDialupPhonebook& DialupPhonebook() {
    return Installed ? *Installed : NoPhonebook;
}
