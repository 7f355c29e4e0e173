#pragma once
// The task manager's model behind the panel's contract, on the processor meter's readings from
// `meterSources` (MakeTaskManagerModel() takes the system's; tests give their own).
#include <memory>

#include "cpu_meter.h"
#include "task_panel_model.h"

std::unique_ptr<TaskPanelModel> MakeTaskManagerModel(CpuMeterSources meterSources);
