/*
 * Keeps the current dial-up phonebook in one file-local holder, behind install and get.
 */
#include "Phonebook.h"

#include "InstalledService.h"

namespace {

TInstalledService<TDialupPhonebook> phonebooks;

} // namespace

void SetDialupPhonebook(TDialupPhonebook* phonebook) {
    phonebooks.Install(phonebook);
}

TDialupPhonebook& DialupPhonebook() {
    return phonebooks.Get();
}
