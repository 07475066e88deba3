#include "report/StatsCharts.h"

#include "charts/ChartsModule.h"
#include "platform/ProgramModule.h"

std::unique_ptr<StatsCharts> StatsCharts::Load(QString* error) {
    const auto create = reinterpret_cast<ChartsModule::Create>(ProgramModule::Resolve(
        ProgramModule::Folders(), QStringLiteral("charts"), ChartsModule::kEntry, error));
    return std::unique_ptr<StatsCharts>(create ? create() : nullptr);
}
