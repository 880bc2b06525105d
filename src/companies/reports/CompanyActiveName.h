#pragma once

// The main window's active name while a companies report is shown: the report's company.

// The company's name and code become the active name; none for a company outside the file.
void ShowCompanyAsActiveName(int company);
