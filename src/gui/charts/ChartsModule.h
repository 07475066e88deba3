#pragma once

class StatsCharts;

// How the program reaches the charts module: one C entry point, so that nothing else of the
// module's needs to be found by name.
namespace ChartsModule {

inline constexpr char kEntry[] = "kestova_stats_charts";
using Create = StatsCharts* (*)();

}  // namespace ChartsModule
