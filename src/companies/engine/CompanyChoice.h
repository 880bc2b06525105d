#pragma once

// The lists of company names in the companies dialogs hold the names of the open file in the
// order of its choice list; these turn a place in such a list into the company's record slot
// and back.

class TCompanies;

// The record slot of the name at the place (from 0); 0 for a place outside the list.
int CompanyAtChoice(const TCompanies& companies, int index);
// The place (from 0) of the company's name; -1 when it is not listed.
int ChoiceOfCompany(const TCompanies& companies, int company);
