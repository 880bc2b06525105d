/*
 * Fills a combo box from the choice list kept in Companies, and converts between positions in the
 * box and company numbers.
 */
#include "CompanyNameList.h"

#include <QComboBox>

#include "Companies.h"
#include "CompanyChoice.h"
#include "DialogParts.h"

void FillCompanyNames(QComboBox* list, int company) {
    Companies.BuildChoiceList(2);
    FillList(list, Companies.ChoiceList);
    list->setCurrentIndex(ChoiceOfCompany(Companies, company));
}

int ChosenCompany(const QComboBox* list) {
    return CompanyAtChoice(Companies, list->currentIndex());
}
