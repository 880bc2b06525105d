/*
 * Registers a maker for each of four dialog pages; a page is built only when its maker is called,
 * with the caller's widget as owner.
 */
#include "ChartOptionPages.h"

#include "ChartDefaultsPage.h"

void AddChartDefaultPages(TPresDlgHooks& hooks) {
    hooks.Pages[PresPageBasicCharts] = [](QWidget* owner) { return new TOptionsPlot5(owner); };
    hooks.Pages[PresPageIndicators] = [](QWidget* owner) { return new TOptionsPlot6(owner); };
    hooks.Pages[PresPageDiagrams] = [](QWidget* owner) { return new TOptionsPlot7(owner); };
    hooks.Pages[PresPageChartScales] = [](QWidget* owner) { return new TOptionsPlot8(owner); };
}
