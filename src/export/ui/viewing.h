// Shows the files of the last export in the viewer.
#pragma once

#include <filesystem>

class CScanApp;
struct ExportFiles;

bool CanView(const std::filesystem::path& file);

// When the file is not there, these ask whether the viewer is to start without one.
void ViewProtocol(CScanApp& app, const ExportFiles& files);
void ViewExportFile(CScanApp& app, const ExportFiles& files);
