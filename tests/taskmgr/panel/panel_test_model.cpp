// Objects made by a class factory in these tests record what they are asked.
#include "recording_model.h"

std::unique_ptr<TaskPanelModel> MakeTaskManagerModel() { return std::make_unique<RecordingModel>(); }
