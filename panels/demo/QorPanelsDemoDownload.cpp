// QorPanelsDemoDownload.cpp - the download of the demonstration.
#include "QorPanelsDemoDownload.h"

#include "KyEdUi.h"
#include "QorInetDownload.h"
#include "QorPanelsDemoText.h"
#include "QorResourceManager.h"
#include "QorUiPrompt.h"

namespace {

enum DownloadDemoText : unsigned {
  kSourcePrompt = 171,
  kDestinationPrompt = 172,
  kDownloadEnded = 173,
  kNothingToDownload = 174,
};

/// The next answer of a text prompt; false when the user gave none.
bool askText(unsigned promptId, std::string& answer)
{
  QorUiPrString ask(qorDemoText(promptId).c_str(), 1);
  if (ask.acquire() != kQorPromptValue || ask.value().empty())
    return false;
  answer = ask.value();
  return true;
}

} // namespace

void qorDemoDownload()
{
  QorInetDownload download;
  std::string source, destination;
  // Pairs until an empty source; a source without a destination is dropped.
  while (askText(kSourcePrompt, source) && askText(kDestinationPrompt, destination))
    download.addFile(source.c_str(), destination.c_str());
  if (download.fileCount() == 0) {
    kyutPrintf("%s", qorDemoText(kNothingToDownload).c_str());
    return;
  }
  download.run();
  CString message;
  kyutPrintf(qorDemoText(kDownloadEnded).c_str(), download.getMessage(message));
}
