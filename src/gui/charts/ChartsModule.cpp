// The charts module's one entry point, which StatsCharts::Load finds by this name.
#include "charts/StatsChartViews.h"

extern "C" Q_DECL_EXPORT StatsCharts* kestova_stats_charts() {
    return new StatsChartViews;
}
