#include "charts/ChartsModule.h"

#include "charts/StatsChartViews.h"

#include <type_traits>

extern "C" Q_DECL_EXPORT StatsCharts* kestova_stats_charts() {
    static_assert(std::is_same_v<decltype(&kestova_stats_charts), ChartsModule::Create>);
    return new StatsChartViews;
}
