/*
 * Has ProgramModule make the StatsCharts object from the charts module, handing error on to it.
 */
#include "report/StatsCharts.h"

#include "platform/ProgramModule.h"

std::unique_ptr<StatsCharts> StatsCharts::Load(QString* error) {
    // The entry point of gui/charts/ChartsModule.cpp.
    return ProgramModule::Make<StatsCharts>(QStringLiteral("charts"), "kestova_stats_charts",
                                            error);
}
