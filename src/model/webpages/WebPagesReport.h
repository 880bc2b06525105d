#pragma once

// "Web Pages": the report of the web-page list, in list order: each name with its address, an
// address longer than its column continued on the lines below it, indented.

class TMyReport;
class TWebPageList;

// Builds the report into the cleared report.
void BuildWebPagesReport(TMyReport& report, const TWebPageList& list);
