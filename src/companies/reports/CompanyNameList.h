#pragma once

// The drop-down lists of the companies dialogs that choose a company of the open file.

class QComboBox;

// The list holds the names of the open companies file, the company's chosen (none when it is
// not in the file).
void FillCompanyNames(QComboBox* list, int company);
// The company whose name is chosen; 0 for none.
int ChosenCompany(const QComboBox* list);
