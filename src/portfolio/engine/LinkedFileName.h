#pragma once

// An entry of a portfolio names the bank file it posts to, or the other portfolio of a share
// transfer, in a field of 16 bytes of the portfolio file. A name that does not fit is never
// stored cut: the cut name would name another file, or none. It is refused where it is chosen,
// before anything is posted.

#include <cstddef>
#include <string>

constexpr std::size_t LinkedFileNameBytes = 16;

// The file's name without folder and extension fits the link whole.
bool FitsLinkedFileName(const std::string& name);
// True when the name of the file of the kind (bank or portfolio, without extension) fits the
// link; otherwise the user is told that it is too long and what the limit is.
bool AcceptLinkedFileName(const std::string& name, int kind);
// True when the open portfolio's own name fits the link that a transfer's counterpart keeps to
// it in the other portfolio; otherwise the user is told.
bool AcceptOwnNameForTransfer();
